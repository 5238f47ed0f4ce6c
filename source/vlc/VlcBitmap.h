#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/Bitmap.h"
#include "math/FlxRect.h"
#include "vlc/LibVlcPlayer.h"

namespace flixel {
class Stage;
}

// A bitmap on the display list that shows a video decoded by a LibVlcPlayer. The player is
// made when the bitmap reaches the stage; every frame the bitmap polls the player's status
// words into callbacks and copies the newest picture, at most once per 28 ms. All of it runs
// on the main thread. The stage listeners hold the bitmap weakly.
class VlcBitmap : public flixel::Bitmap {
public:
    using Callback = std::function<void()>;

    VlcBitmap();
    // A bitmap dropped without dispose (a quit mid-video) stops and releases its player, so
    // no libvlc thread outlives it.
    ~VlcBitmap() override;

    // The decoded size, known once playback has started.
    int videoWidth = 0;
    int videoHeight = 0;
    // Handed to the player as its input repeat count (-1 to loop).
    int repeat = 0;
    // Milliseconds.
    double duration = 0;
    double length = 0;
    // Plays in libvlc's own window instead of the bitmap.
    bool inWindow = false;
    bool initComplete = false;
    bool fullscreen = false;
    bool isDisposed = false;
    bool isPlaying = false;
    // The last playback time the player reported, in milliseconds.
    int time = 0;
    Callback onVideoReady, onPlay, onStop, onPause, onResume, onSeek, onBuffer, onProgress, onOpening, onComplete,
        onError;
    // The decoder's buffer while a picture is copied; empty otherwise (libvlc may free it as
    // soon as the frame mutex is released).
    std::span<const uint8_t> bufferMem;
    // Null before the bitmap is on the stage and after dispose.
    std::unique_ptr<LibVlcPlayer> libvlc;
    int frameSize = 0;
    // The display size asked for; unset reads 0.
    std::optional<double> _width;
    std::optional<double> _height;
    // Lib::getTimer at the last copy check.
    int oldTime = 0;
    flixel::FlxRect frameRect;

    // The requested size, not the shown one.
    double width() const override { return _width.value_or(0); }
    double height() const override { return _height.value_or(0); }
    // Stores the size, then scales the bitmap data to it (kept while there is none).
    void setWidth(double value) override;
    void setHeight(double value) override;

    // A fraction; applied to the player as percent once playback has started.
    double get_volume() const { return volume; }
    double set_volume(double value);

    void onAddedToStage();
    // 16:9 at the stage's height.
    void onResize();
    // checkFlags, then render.
    void vLoop();

    // A location plays into the bitmap (or the window); none plays what is open.
    void play(const std::optional<std::string>& location = std::nullopt);
    void pause();
    void resume();
    // A fraction of the media, 0 to 1.
    void seek(double position);
    void stop();
    // A fraction; reaches the player only after playback has started. The stored volume stays.
    void setVolume(double value);
    // 0 until playback has started, and after dispose.
    double getVolume() const;
    double getFPS() const;
    int getTime() const;

    // The player's status words to callbacks, in a fixed order; each flag is handled once.
    void checkFlags();
    // Copies the newest picture into the bitmap data when more than 28 ms have passed.
    void render();
    using flixel::Bitmap::render;
    // The first playing status: size, bitmap data, volume, onVideoReady.
    void videoInitComplete();
    // Stops, stops polling, drops the callbacks and releases the player. Safe to call twice.
    void dispose();

private:
    // Sets a flag word that reads 1 to -1; true when it did.
    bool takeFlag(LibVlcPlayer::Word word);
    void stopPolling();

    double volume = 1.0;
    flixel::Stage* listenedStage = nullptr;
    int addedListener = 0;
    int enterFrameListener = 0;
};
