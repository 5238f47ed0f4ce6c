/*
 * Checks the scoring arithmetic: the rating of a hit by its distance in milliseconds, the points
 * for it, the letter rank, the score line shown to the player, and the wife3 weight curve with its
 * error function. Rating windows follow Conductor::timeScale unless a zone is passed in, so the
 * fixture sets the scale to 1 around each test. The remaining functions are tested through their
 * arguments alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Conductor.h"
#include "ConvertScore.h"
#include "EtternaFunctions.h"
#include "Ratings.h"

namespace {

class RatingsTest : public ::testing::Test {
protected:
    void SetUp() override { Conductor::timeScale = 1; }
    void TearDown() override { Conductor::timeScale = 1; }
};

TEST_F(RatingsTest, WindowBoundariesAtTwoTimeScales) {
    struct Case {
        double scale;
        double d;
        const char* rating;
    };
    // Each limit belongs to the better rating: 45 is still "sick" and 45.5 is "good". The limits
    // 45, 90, 135 and 166 are multiplied by the scale, so at 0.5 "sick" ends at 22.5 and a miss
    // starts past 83.
    const Case cases[] = {
        {1, 0, "sick"},      {1, 45, "sick"},     {1, 45.5, "good"},   {1, 90, "good"},
        {1, 90.5, "bad"},    {1, 135, "bad"},     {1, 135.5, "shit"},  {1, 166, "shit"},
        {1, 166.5, "miss"},  {0.5, 22.5, "sick"}, {0.5, 23, "good"},   {0.5, 45, "good"},
        {0.5, 46, "bad"},    {0.5, 67.5, "bad"},  {0.5, 68, "shit"},   {0.5, 83, "shit"},
        {0.5, 83.5, "miss"}, {0.5, 120, "miss"},
    };
    for (const Case& c : cases) {
        Conductor::timeScale = c.scale;
        EXPECT_EQ(Ratings::CalculateRating(c.d), c.rating) << c.d << " ms at scale " << c.scale;
        // The explicit window gives the same scale whatever the song clock says.
        Conductor::timeScale = 3;
        EXPECT_EQ(Ratings::CalculateRating(c.d, 166 * c.scale), c.rating) << c.d << " ms, zone " << 166 * c.scale;
    }
}

TEST_F(RatingsTest, ConvertScoreKeepsTheDefaultWindows) {
    // At half scale 60 ms is "bad", since "good" ends at 45. convertScore still pays the 200
    // points of a "good" hit, because it works with the unscaled windows.
    Conductor::timeScale = 0.5;
    EXPECT_EQ(Ratings::CalculateRating(60), "bad");
    struct Case {
        double d;
        int points;
    };
    const Case cases[] = {{0, 350}, {45, 350}, {60, 200}, {90, 200}, {100, 0}, {150, -300}, {166, -300}, {200, 0}};
    for (const Case& c : cases) EXPECT_EQ(ConvertScore::convertScore(c.d), c.points) << c.d;
}

TEST_F(RatingsTest, LetterRanks) {
    using C = Ratings::Counts;
    struct Case {
        double accuracy;
        C counts;
        const char* rank;
    };
    // An accuracy of 0 gives "N/A" whatever the counts. The last count is the misses: 1 to 9 give
    // "SD Misses" and 10 or more "Clear". The letter depends on accuracy alone, with each limit
    // included, so 96.5 is an S and 96.49 an A+.
    const Case cases[] = {
        {0, {3, 2, 1, 12}, "N/A"},
        {100, {}, "(SS) SS+++"},
        {99.9935, {}, "(SS) SS+++"},
        {99.99, {1, 0, 0, 0}, "(S+ FC) SS++"},
        {99.97, {}, "(SS) SS+"},
        {99.96, {}, "(SS) SS"},
        {99.95, {1, 0, 0, 0}, "(S+ FC) SS-"},
        {99.85, {0, 1, 0, 0}, "(FC) S+++"},
        {99.75, {0, 0, 1, 0}, "(FC) S++"},
        {99, {}, "(SS) S+"},
        {96.5, {0, 0, 0, 1}, "(SD Misses) S"},
        {96.49, {0, 0, 0, 9}, "(SD Misses) A+"},
        {90, {0, 0, 0, 10}, "(Clear) A"},
        {85, {}, "(SS) B"},
        {80, {}, "(SS) C"},
        {79.99, {0, 0, 0, 12}, "(Clear) D"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ratings::GenerateLetterRank(c.accuracy, c.counts), c.rank) << c.accuracy;
}

TEST_F(RatingsTest, ScoreLine) {
    // The flag true adds the NPS part. The second score in brackets appears with 12 frames but not
    // with 10, even in the next call, where the two scores differ.
    EXPECT_EQ(Ratings::CalculateRanking(1200, 1150, 4, 97.5, true, 12, {0, 0, 0, 3}),
              "NPS: 4 | Score:1200 (1150) | Misses:3 | Accuracy:97.5% | (SD Misses) S");
    EXPECT_EQ(Ratings::CalculateRanking(-300, 0, 9, 0, false, 10, {}), "Score:-300 | Misses:0 | Accuracy:0% | N/A");
    // The accuracy is rounded half up to two decimals, written without trailing zeros.
    EXPECT_EQ(Ratings::CalculateRanking(350, 350, 1, 99.996, false, 10, {}),
              "Score:350 | Misses:0 | Accuracy:100% | (SS) SS+++");
    EXPECT_EQ(Ratings::CalculateRanking(350, 350, 1, 66.666, false, 10, {0, 1, 0, 0}),
              "Score:350 | Misses:0 | Accuracy:66.67% | (FC) D");
    // Written in place, the line replaces all of a longer one.
    std::string line = "NPS: 12 | Score:123456 (123456) | Misses:12 | Accuracy:12.34% | (Clear) D";
    Ratings::CalculateRanking(line, 350, 350, 1, 66.666, false, 10, {0, 1, 0, 0});
    EXPECT_EQ(line, "Score:350 | Misses:0 | Accuracy:66.67% | (FC) D");
}

TEST(EtternaFunctions, Wife3Curve) {
    struct Case {
        double d;
        double s;
        double weight;
    };
    // At s = 1 the weight is 1 up to 5 ms, 0 at 65 and -5.5 from 180 on. Between 65 and 180 it
    // falls in a straight line: 90 ms gives -5.5 x 25 / 115 = -1.19565. The limits grow with s, so
    // 10 ms at s = 2 still has full weight and the floor is reached by 360.
    const Case cases[] = {
        {0, 1, 1},         {5, 1, 1},           {5.001, 1, 0.99981}, {10, 1, 0.99939},    {20, 1, 0.99494},
        {30, 1, 0.97078},  {45, 1, 0.78724},    {65, 1, 0},          {90, 1, -1.19565},   {122.5, 1, -2.75},
        {135, 1, -3.34783}, {166, 1, -4.83043}, {180, 1, -5.5},      {500, 1, -5.5},      {10, 2, 1},
        // The zero point at s = 2 is 65 x 2^0.75.
        {65 * 1.6817928305074290, 2, 0},         {360, 2, -5.5},      {1000, 2, -5.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EtternaFunctions::wife3(c.d, c.s), c.weight, 5e-6) << c.d << " ms, s " << c.s;
    // Just past the full-weight limit the curve has already left 1.
    EXPECT_LT(EtternaFunctions::wife3(5.001, 1), 1);
}

TEST(EtternaFunctions, ErfApproximation) {
    EXPECT_EQ(EtternaFunctions::erf(6), 1.0);
    // The approximation need not be exactly 0 here; anything from 0 to 2e-9 passes.
    EXPECT_NEAR(EtternaFunctions::erf(0), 1e-9, 1e-9);
    const double xs[] = {0.1, 0.5, 1, 2, 3.5};
    for (double x : xs) {
        // The symmetry is exact, with no tolerance, while the distance to std::erf may be up to
        // 1.5e-7.
        EXPECT_EQ(EtternaFunctions::erf(-x), -EtternaFunctions::erf(x)) << x;
        EXPECT_NEAR(EtternaFunctions::erf(x), std::erf(x), 1.5e-7) << x;
    }
}

} // namespace
