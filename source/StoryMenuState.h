#pragma once

#include <vector>

#include "MusicBeatState.h"

// Stand-in for the story-week menu: it shows its name and does nothing else yet.
class StoryMenuState : public MusicBeatState {
public:
    // One entry per story week; both weeks are open when the program starts.
    static std::vector<bool> weekUnlocked;

    void create() override;
};
