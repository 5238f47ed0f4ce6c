#pragma once

#include "TempoMap.h"

#include <string>
#include <vector>

namespace assetgen {

// One sung note of the score; the chart's notes are taken from these.
struct ScoreNote {
    int step = 0;     // start, in steps from the song start
    int length = 1;   // in steps
    int midi = 60;
    int lane = 0;     // 0 left, 1 down, 2 up, 3 right
    bool player = false;
    int tier = 0;     // 0 in every chart, 1 normal and hard, 2 hard only
    bool inAlt = true;
};

struct ScoreSection {
    bool mustHit = false;
    bool altAnim = false;
    int intensity = 1; // 0 silent .. 3 full
    bool sung = true;
};

struct ScoreChord {
    int step = 0;
    int length = 16;
    int root = 48; // midi
    bool minor = false;
};

enum class SongStyle { Church, Bright, Dark, Chip, Funk, Soft };

// Everything the music and the charts of one song are made from.
struct SongScore {
    std::string name;       // display case
    std::string player1 = "bf";
    std::string player2 = "gf";
    double speed = 2.0;
    SongStyle style = SongStyle::Bright;
    TempoMap tempo;
    std::vector<int> sectionBpm;
    std::vector<ScoreSection> sections;
    std::vector<ScoreChord> chords;
    std::vector<ScoreNote> notes;
    std::vector<int> accents;       // steps with a crash
    std::vector<int> risersTo;      // steps a noise riser leads into
    std::vector<std::pair<int, int>> longRisers; // from step, to step
    double outroSeconds = 2.5;
    int opponentVoice = 0;
    int playerVoice = 0;

    int totalSteps() const { return static_cast<int>(sections.size()) * TempoMap::SECTION_STEPS; }
    double lengthSeconds() const { return tempo.totalMs() / 1000.0 + outroSeconds; }
};

} // namespace assetgen
