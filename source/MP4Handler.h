#pragma once

#include <memory>
#include <string>

#include "app/FlxState.h"
#include "display/FlxSprite.h"
#include "util/FlxTimer.h"

namespace flixel {
class DisplayObject;
}
class VlcBitmap;

// Plays one cut-scene video over the game: a video bitmap 16:9 at the window's height, laid
// over every camera; ENTER or SPACE skips it; its volume follows the master volume. When it
// ends it is stopped at once and removed 0.3 s later, switching to a given screen if any.
//
// Make it shared (std::make_shared): until that clean-up the video's callbacks hold the
// handler, so it outlives the screen that started it; its stage listener holds it weakly.
class MP4Handler : public std::enable_shared_from_this<MP4Handler> {
public:
    // Turns the focus auto-pause off (for good) and stops the current music.
    MP4Handler();

    // The sprite that shows the video, when one was given.
    std::shared_ptr<flixel::FlxSprite> sprite;
    // The bitmap of the video started last; the display list owns it.
    static std::weak_ptr<VlcBitmap> vlcBitmap;
    // The screen to switch to once the video has finished.
    static std::shared_ptr<flixel::FlxState> finishCallback;
    // Never set.
    static std::shared_ptr<flixel::DisplayObject> video;
    static std::shared_ptr<void> netStream;

    // With a sprite, the video shows in it and the bitmap stays on the display, invisible.
    // loop repeats it; isWindow plays in libvlc's own window (full screen with isFullscreen).
    void playMP4(const std::string& path, std::shared_ptr<flixel::FlxState> callback = nullptr,
                 std::shared_ptr<flixel::FlxSprite> outputTo = nullptr, bool repeat = false, bool isWindow = false,
                 bool isFullscreen = false);

    // The location libvlc opens for a path: a relative path under the working folder as a
    // file address, "%", "#" and "?" percent-encoded so they stay part of the file name.
    static std::string checkFile(const std::string& path);

    void onVLCVideoReady();
    // The end of the video, or a skip.
    void onVLCComplete();
    void onVLCError();
    // Every stage frame from playMP4 on: skip keys, volume, the clean-up timer.
    void update();

private:
    // The clean-up's timer: a screen switch does not end it.
    flixel::FlxTimerManager timers{false};
    bool cleanupStarted = false;
};
