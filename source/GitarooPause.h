#pragma once

#include <memory>

#include "MusicBeatState.h"

namespace flixel {
class FlxSprite;
}

// The rare pause screen that replaces the song: replay it or go to the main menu.
class GitarooPause : public MusicBeatState {
public:
    GitarooPause();

    std::shared_ptr<flixel::FlxSprite> replayButton;
    std::shared_ptr<flixel::FlxSprite> cancelButton;
    bool replaySelect = false;

    void create() override;
    void update(double elapsed) override;
    // Swaps the selection between the two buttons.
    void changeThing();
};
