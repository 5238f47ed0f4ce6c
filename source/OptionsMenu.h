#pragma once

#include "MusicBeatState.h"

// Stand-in for the options screen until it is built: it says so, writes the settings to
// disk every frame as the real screen does (others leave their writes to it), and goes back
// to the main menu on BACK.
class OptionsMenu : public MusicBeatState {
public:
    void create() override;
    void update(double elapsed) override;

private:
    bool leaving = false;
};
