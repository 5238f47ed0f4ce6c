#pragma once

#include <optional>
#include <string>

// Timing windows, letter ranks and the score line.
class Ratings {
public:
    // The song's judgement counters that the rank label reads.
    struct Counts {
        int goods = 0;
        int bads = 0;
        int shits = 0;
        int misses = 0;
    };
    // The counters of the current song (kept in PlayHandover).
    static Counts currentCounts();

    // "sick", "good", "bad", "shit" or "miss" for an absolute timing difference in ms. The
    // windows scale by zoneMs / 166 when given, else by Conductor::timeScale.
    static std::string CalculateRating(double d, std::optional<double> zoneMs = std::nullopt);

    // Combo label and accuracy grade, e.g. "(FC) S+"; "N/A" at accuracy 0.
    static std::string GenerateLetterRank(double accuracy);
    static std::string GenerateLetterRank(double accuracy, const Counts& counts);

    // The score line. The first form reads the "npsDisplay" setting, Conductor::safeFrames and
    // the current counters.
    static std::string CalculateRanking(int score, int fixedScore, int nps, double accuracy);
    static std::string CalculateRanking(int score, int fixedScore, int nps, double accuracy, bool npsDisplay,
                                        int safeFrames, const Counts& counts);
    // The same lines written into `line` in place of what it held: its storage is kept, so the
    // play screen's score line allocates nothing once it has been as long.
    static void CalculateRanking(std::string& line, int score, int fixedScore, int nps, double accuracy);
    static void CalculateRanking(std::string& line, int score, int fixedScore, int nps, double accuracy,
                                 bool npsDisplay, int safeFrames, const Counts& counts);
};
