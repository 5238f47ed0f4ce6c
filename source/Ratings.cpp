/*
 * Turns timing differences into judgement names, and accuracy with the judgement counters into a
 * rank label and the score line. The short overloads fill in the current settings and counters and
 * pass them to the full ones, which work from their arguments. Both the rank string and the score
 * line get their label and grade from one appending helper, so they agree for the same input.
 */
#include "Ratings.h"

#include <array>

#include "Conductor.h"
#include "HelperFunctions.h"
#include "PlayHandover.h"
#include "Settings.h"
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

// Combo label and grade, appended to out.
void appendLetterRank(std::string& out, double accuracy, const Ratings::Counts& c) {
    // Exactly zero returns early, so "N/A" stands without a combo label or grade.
    if (accuracy == 0) {
        out.append("N/A");
        return;
    }

    // Tested from strictest to loosest, each branch relying on the ones before it having failed.
    // One bad and no misses gives "(FC)", 9 misses "(SD Misses)" and 10 "(Clear)".
    if (c.misses == 0 && c.bads == 0 && c.shits == 0 && c.goods == 0)
        out.append("(SS)");
    else if (c.misses == 0 && c.bads == 0 && c.shits == 0)
        out.append("(S+ FC)");
    else if (c.misses == 0)
        out.append("(FC)");
    else if (c.misses < 10)
        out.append("(SD Misses)");
    else
        out.append("(Clear)");

    for (const Grade& grade : GRADES) {
        if (accuracy >= grade.atLeast) {
            out.append(grade.text);
            return;
        }
    }
    out.append(" D");
}

} // namespace

Ratings::Counts Ratings::currentCounts() {
    // Filled by position, so the order must match the fields of Counts.
    return {PlayHandover::current.goods, PlayHandover::current.bads, PlayHandover::current.shits, PlayHandover::current.misses};
}

std::string Ratings::CalculateRating(double d, std::optional<double> zoneMs) {
    // A zone of 83 ms gives a scale of 0.5, which halves the windows to 83, 67.5, 45 and 22.5 ms.
    const double s = zoneMs ? *zoneMs / 166 : Conductor::timeScale;
    // Tested from the widest window inwards with strict comparisons, so a difference exactly on a
    // limit gets the better judgement: 45 ms at scale 1 is "sick".
    if (d > 166 * s) return "miss";
    if (d > 135 * s) return "shit";
    if (d > 90 * s) return "bad";
    if (d > 45 * s) return "good";
    return "sick";
}

std::string Ratings::GenerateLetterRank(double accuracy) { return GenerateLetterRank(accuracy, currentCounts()); }

std::string Ratings::GenerateLetterRank(double accuracy, const Counts& c) {
    std::string rank;
    appendLetterRank(rank, accuracy, c);
    return rank;
}

std::string Ratings::CalculateRanking(int score, int fixedScore, int nps, double accuracy) {
    std::string line;
    CalculateRanking(line, score, fixedScore, nps, accuracy);
    return line;
}

std::string Ratings::CalculateRanking(int score, int fixedScore, int nps, double accuracy, bool npsDisplay,
                                      int safeFrames, const Counts& counts) {
    std::string line;
    CalculateRanking(line, score, fixedScore, nps, accuracy, npsDisplay, safeFrames, counts);
    return line;
}

void Ratings::CalculateRanking(std::string& line, int score, int fixedScore, int nps, double accuracy) {
    CalculateRanking(line, score, fixedScore, nps, accuracy, Settings::npsDisplay.get(), Conductor::safeFrames,
                     currentCounts());
}

void Ratings::CalculateRanking(std::string& line, int score, int fixedScore, int nps, double accuracy,
                               bool npsDisplay, int safeFrames, const Counts& counts) {
    line.clear();
    // Numbers are short enough to need no heap of their own.
    if (npsDisplay) line.append("NPS: ").append(Std::string(nps)).append(" | ");
    line.append("Score:").append(Std::string(score));
    // The second score appears in brackets only when safeFrames differs from 10.
    if (safeFrames != 10) line.append(" (").append(Std::string(fixedScore)).append(")");
    line.append(" | Misses:").append(Std::string(counts.misses));
    line.append(" | Accuracy:").append(Std::string(HelperFunctions::truncateFloat(accuracy, 2))).append("% | ");
    // The grade is taken from the accuracy as passed in, not from the two-decimal value shown
    // before it.
    appendLetterRank(line, accuracy, counts);
}
