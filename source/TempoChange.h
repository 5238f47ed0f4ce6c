#pragma once

// One entry of the tempo map: from stepTime (songTime ms) on, the song plays at bpm.
struct TempoChange {
    int stepTime = 0;
    double songTime = 0;
    int bpm = 0;
};
