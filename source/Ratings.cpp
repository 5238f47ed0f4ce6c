#include "Ratings.h"

#include <array>

#include "Conductor.h"
#include "HelperFunctions.h"
#include "PlayState.h"
#include "SaveData.h"
#include "util/Std.h"

using flixel::Std;

namespace {

struct Grade {
    double atLeast;
    const char* text;
};

constexpr std::array<Grade, 13> GRADES{{
    {99.9935, " SS+++"},
    {99.98, " SS++"},
    {99.97, " SS+"},
    {99.955, " SS"},
    {99.9, " SS-"},
    {99.8, " S+++"},
    {99.7, " S++"},
    {99, " S+"},
    {96.5, " S"},
    {93, " A+"},
    {90, " A"},
    {85, " B"},
    {80, " C"},
}};

} // namespace

Ratings::Counts Ratings::currentCounts() {
    return {PlayState::goods, PlayState::bads, PlayState::shits, PlayState::misses};
}

std::string Ratings::CalculateRating(double d, std::optional<double> zoneMs) {
    const double s = zoneMs ? *zoneMs / 166 : Conductor::timeScale;
    if (d > 166 * s) return "miss";
    if (d > 135 * s) return "shit";
    if (d > 90 * s) return "bad";
    if (d > 45 * s) return "good";
    return "sick";
}

std::string Ratings::GenerateLetterRank(double accuracy) { return GenerateLetterRank(accuracy, currentCounts()); }

std::string Ratings::GenerateLetterRank(double accuracy, const Counts& c) {
    if (accuracy == 0) return "N/A";

    std::string label;
    if (c.misses == 0 && c.bads == 0 && c.shits == 0 && c.goods == 0)
        label = "(SS)";
    else if (c.misses == 0 && c.bads == 0 && c.shits == 0)
        label = "(S+ FC)";
    else if (c.misses == 0)
        label = "(FC)";
    else if (c.misses < 10)
        label = "(SD Misses)";
    else
        label = "(Clear)";

    for (const Grade& grade : GRADES)
        if (accuracy >= grade.atLeast) return label + grade.text;
    return label + " D";
}

std::string Ratings::CalculateRanking(int score, int fixedScore, int nps, double accuracy) {
    return CalculateRanking(score, fixedScore, nps, accuracy, SaveData::getBool("npsDisplay"), Conductor::safeFrames,
                            currentCounts());
}

std::string Ratings::CalculateRanking(int score, int fixedScore, int nps, double accuracy, bool npsDisplay,
                                      int safeFrames, const Counts& counts) {
    std::string line;
    if (npsDisplay) line += "NPS: " + Std::string(nps) + " | ";
    line += "Score:" + Std::string(score);
    if (safeFrames != 10) line += " (" + Std::string(fixedScore) + ")";
    line += " | Misses:" + Std::string(counts.misses);
    line += " | Accuracy:" + Std::string(HelperFunctions::truncateFloat(accuracy, 2)) + "% | ";
    line += GenerateLetterRank(accuracy, counts);
    return line;
}
