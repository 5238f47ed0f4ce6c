#pragma once

#include "SongScore.h"

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// The plan a song is composed from: tempo, key, form and the steps where the game scripts events.
struct SongPlan {
    std::string name;  // display case
    std::string player2;
    int bpm = 120;
    std::vector<std::pair<int, int>> tempoChanges; // section, new bpm
    int sections = 32;
    int keyRoot = 57;  // midi of the tonic
    bool minor = true;
    std::vector<int> progression{0, 5, 3, 4}; // scale degrees, one chord per 8 steps
    std::vector<std::pair<int, int>> intensity; // from section, level 0..3
    std::vector<int> silentSections;             // instrumental sections, nobody sings
    std::vector<std::pair<int, int>> altSections; // opponent uses alternate poses (from, to)
    std::vector<int> accents;
    std::vector<int> risersTo;
    std::vector<std::pair<int, int>> longRisers;
    double speed = 2.0;
    SongStyle style = SongStyle::Bright;
    int opponentVoice = 0;
    int playerVoice = 1;
    unsigned seed = 1;
    bool leadInInst = false;  // menu music: the melody is part of the one track
};

} // namespace assetgen
