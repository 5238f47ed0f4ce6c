#pragma once

#include "MusicBeatState.h"

// Stand-in for the options menu: it shows its name and, like the real screen, writes the
// settings to disk every frame (the offset test leaves its result unsaved for it).
class OptionsMenu : public MusicBeatState {
public:
    void create() override;
    void update(double elapsed) override;
};
