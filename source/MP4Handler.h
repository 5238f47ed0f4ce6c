#pragma once

#include <memory>
#include <string>

#include "app/FlxState.h"
#include "display/FlxSprite.h"

// The cut-scene video player. No video is decoded yet: playMP4 logs the video it was asked
// for, shows nothing, and counts the video as finished at once.
class MP4Handler {
public:
    // Turns the focus auto-pause off (for good) and stops the current music.
    MP4Handler();

    // The sprite that would show the video, when one was given.
    std::shared_ptr<flixel::FlxSprite> sprite;
    // The screen to switch to once the video has finished.
    static std::shared_ptr<flixel::FlxState> finishCallback;

    // With a screen given, the game switches to it 0.3 s later, as after any finished video;
    // without one nothing more happens and the caller goes on by itself.
    void playMP4(const std::string& path, std::shared_ptr<flixel::FlxState> callback = nullptr,
                 std::shared_ptr<flixel::FlxSprite> outputTo = nullptr, bool repeat = false, bool isWindow = false,
                 bool isFullscreen = false);
};
