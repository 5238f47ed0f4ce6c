/*
 * Checks the random generator in two ways: seeded runs are long enough for statistical limits, and
 * setSequence replaces the draws with known fractions where an exact result is needed. Each test
 * builds its own generator from a fixed seed, so a run repeats exactly and no test depends on
 * another.
 */
#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "math/FlxRandom.h"

using namespace flixel;

TEST(FlxRandom, IntBoundsAreInclusive) {
    FlxRandom r(1234);
    struct Row {
        int min, max;
    };
    const Row rows[] = {{1, 4}, {140, 175}, {-5, 5}, {0, 0}, {10, 1}};
    for (const auto& row : rows) {
        // The bounds may come in either order: the row {10, 1} is checked as 1 to 10.
        int lo = std::min(row.min, row.max), hi = std::max(row.min, row.max);
        bool sawLo = false, sawHi = false;
        for (int i = 0; i < 20000; ++i) {
            int v = r.int_(row.min, row.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            sawLo |= v == lo;
            sawHi |= v == hi;
        }
        EXPECT_TRUE(sawLo && sawHi) << row.min << ".." << row.max;
    }
    // This range holds 2^32 values, a width that does not fit in an int. Any int is a valid
    // result, so the loop only has to run through.
    for (int i = 0; i < 1000; ++i) {
        int v = r.int_(-2147483647 - 1, 2147483647);
        (void)v;
    }
}

TEST(FlxRandom, FloatBoundsAreInclusive) {
    FlxRandom r(99);
    for (int i = 0; i < 20000; ++i) {
        double v = r.float_(0.1, 0.2);
        ASSERT_GE(v, 0.1);
        ASSERT_LE(v, 0.2);
    }
    // The extreme fractions reach both bounds exactly.
    r.setSequence({0, 1});
    // The draws take the fractions in turn and start over at the end, so these four see 0, 1, 0,
    // 1.
    EXPECT_EQ(r.float_(0.04, 0.09), 0.04);
    EXPECT_EQ(r.float_(0.04, 0.09), 0.09);
    EXPECT_EQ(r.int_(1, 4), 1);
    EXPECT_EQ(r.int_(1, 4), 4);
}

TEST(FlxRandom, SeedGivesTheSameRun) {
    FlxRandom a(42), b(7);
    // Reseeding must reset the state as well as the stored seed, or b would go on with the run of
    // 7.
    b.setInitialSeed(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.int_(0, 1000000), b.int_(0, 1000000));
    // Taken after 100 draws, so the replay below resumes in the middle of a run.
    auto mark = a.currentSeed();
    std::vector<double> first, again;
    for (int i = 0; i < 10; ++i) first.push_back(a.float_());
    a.setCurrentSeed(mark);
    for (int i = 0; i < 10; ++i) again.push_back(a.float_());
    EXPECT_EQ(first, again);
    // Setting the current seed leaves the initial one as it was.
    EXPECT_EQ(a.initialSeed(), 42u);
    FlxRandom c(43);
    a.setInitialSeed(42);
    int same = 0;
    // Neighbouring seeds must give unrelated runs. With 1000001 possible values a chance match is
    // rare, so fewer than 5 in 100 is a wide limit.
    for (int i = 0; i < 100; ++i) same += a.int_(0, 1000000) == c.int_(0, 1000000);
    EXPECT_LT(same, 5);
}

TEST(FlxRandom, ChanceAndSign) {
    FlxRandom r(5);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(r.bool_(0));
        ASSERT_TRUE(r.bool_(100));
        // The chance is a percentage: 40 should hit about 4000 times in 10000.
        hits += r.bool_(40);
        int s = r.sign();
        ASSERT_TRUE(s == 1 || s == -1);
    }
    EXPECT_NEAR(hits / 10000.0, 0.4, 0.03);
    // The rare alternate pause: a draw below 0.1 of 0..100.
    r.setSequence({0.0005});
    // The fraction 0.0005 of 0 to 100 is 0.05.
    EXPECT_LT(r.float_(0, 100), 0.1);
    r.clearSequence();
}

TEST(FlxRandom, GetObjectIsUniformAndShuffleKeepsElements) {
    FlxRandom r(11);
    std::vector<int> items{0, 1, 2, 3};
    std::vector<int> counts(4);
    // The items equal their own indexes, so the drawn value picks its counter.
    for (int i = 0; i < 40000; ++i) ++counts[static_cast<size_t>(*r.getObject(items))];
    for (int c : counts) EXPECT_NEAR(c / 40000.0, 0.25, 0.02);
    std::vector<int> empty;
    EXPECT_EQ(r.getObject(empty), nullptr);

    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    auto shuffled = deck;
    r.shuffle(shuffled);
    EXPECT_NE(shuffled, deck);
    // Sorting undoes the shuffle, so equality proves that no card was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, deck);
}
