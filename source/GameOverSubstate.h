#pragma once

#include "MusicBeatSubstate.h"

// Stand-in for the game-over overlay: it shows its name and records that it was opened,
// and where, and does nothing else yet.
class GameOverSubstate : public MusicBeatSubstate {
public:
    GameOverSubstate(double x, double y);

    // Game-over overlays opened since the program started.
    static int timesOpened;
    // The player character's screen position handed to the latest one.
    static double lastX;
    static double lastY;

    void create() override;
};
