#pragma once

#include "MusicBeatState.h"

// The first screen. For now it does the start-up work and says it is the title screen.
class TitleState : public MusicBeatState {
public:
    static bool initialized;

    void create() override;
};
