#pragma once

#include "MusicBeatSubstate.h"

// Stand-in for the pause overlay: pausing is not built yet, so it logs that and closes
// again at once, and the song goes on.
class PauseSubState : public MusicBeatSubstate {
public:
    PauseSubState(double x, double y);

    void create() override;
};
