#pragma once

#include <vector>

#include "TempoChange.h"

class Song;

// The song clock, shared by every screen.
class Conductor {
public:
    static int bpm;
    // Milliseconds per beat and per step.
    static double crochet;
    static double stepCrochet;
    // Milliseconds from the song start; negative during the count-in.
    static double songPosition;
    // Hit window in 60 Hz frames, in milliseconds, and as a factor of the default 166 ms.
    static int safeFrames;
    static double safeZoneOffset;
    static double timeScale;
    static std::vector<TempoChange> bpmChangeMap;

    // The music's clock may stray this far from songPosition before the play screen puts both
    // back on the music's time.
    static constexpr double RESYNC_MS = 20;
    static bool strayed(double musicTime) {
        return musicTime > songPosition + RESYNC_MS || musicTime < songPosition - RESYNC_MS;
    }

    // A tempo that is not above 0 is ignored.
    static void changeBPM(int newBpm);
    static void recalculateTimings();
    // Returns the song time at which the chart's last section ends.
    static double mapBPMChanges(const Song& song);

    // The last tempo change at or before the position (strictly before when `strict`),
    // or the zero entry {0, 0, 0} when there is none.
    static TempoChange lastChangeAt(double position, bool strict = false);
    // curStep for a position: stepTime + floor((position - songTime) / stepCrochet).
    static int stepAt(double position, bool strict = false);

private:
    // Whether bpmChangeMap is in time order (then lookups search it by halves).
    static bool mapSorted;
};
