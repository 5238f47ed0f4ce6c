#pragma once

#include "MusicBeatState.h"

// Stand-in for the free-play menu: it shows its name and does nothing else yet.
class FreeplayState : public MusicBeatState {
public:
    void create() override;
};
