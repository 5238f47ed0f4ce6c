/*
 * Plays a cut-scene video through a VlcBitmap laid on the stage. playMP4 builds the bitmap, ties
 * its callbacks to this handler, hooks update to the stage's frame event and starts playback. The
 * end of the video or a skip key leads to onVLCComplete, which stops the bitmap and arms the timer
 * that switches the screen and disposes of it. The current bitmap and the target screen are
 * static, so a later playMP4 replaces them for every handler.
 */
#include "MP4Handler.h"

#include <filesystem>
#include <system_error>

#include "LoadingState.h"
#include "app/Event.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "app/Lib.h"
#include "app/Stage.h"
#include "sound/FlxSound.h"
#include "util/FlxTimer.h"
#include "util/Log.h"
#include "util/Std.h"
#include "vlc/VlcBitmap.h"

using flixel::FlxG;
using flixel::FlxKey;

std::weak_ptr<VlcBitmap> MP4Handler::vlcBitmap;
std::shared_ptr<flixel::FlxState> MP4Handler::finishCallback;
std::shared_ptr<flixel::DisplayObject> MP4Handler::video;
std::shared_ptr<void> MP4Handler::netStream;

namespace {

// libvlc reads "#" and "?" in a location as the end of the file name and "%" as an escape.
std::string encodeLocation(const std::string& location) {
    // One pass over the input, so the "%" of an escape just written is not escaped again:
    // "a#1%.mp4" becomes "a%231%25.mp4".
    std::string out;
    out.reserve(location.size());
    for (char c : location) {
        if (c == '%') out += "%25";
        else if (c == '#') out += "%23";
        else if (c == '?') out += "%3F";
        else out += c;
    }
    return out;
}

} // namespace

MP4Handler::MP4Handler() {
    FlxG::autoPause = false;
    if (FlxG::sound.music) FlxG::sound.music->stop();
}

void MP4Handler::playMP4(const std::string& path, std::shared_ptr<flixel::FlxState> callback,
                         std::shared_ptr<flixel::FlxSprite> outputTo, bool repeat, bool isWindow, bool isFullscreen) {
    finishCallback = std::move(callback);

    auto bitmap = std::make_shared<VlcBitmap>();
    vlcBitmap = bitmap;
    const double stageHeight = flixel::Lib::stage().stageHeight();
    bitmap->setHeight(stageHeight);
    bitmap->setWidth(stageHeight * 16 / 9);
    FLX_TRACE("Setting width to " + flixel::Std::string(bitmap->width()));
    FLX_TRACE("Setting height to " + flixel::Std::string(bitmap->height()));

    // Needs a handler already owned by a shared_ptr; otherwise this throws std::bad_weak_ptr.
    auto self = shared_from_this();
    bitmap->onVideoReady = [self] { self->onVLCVideoReady(); };
    bitmap->onComplete = [self] { self->onVLCComplete(); };
    bitmap->onError = [self] { self->onVLCError(); };

    // Never removed: it goes on serving whichever video is the current one.
    std::weak_ptr<MP4Handler> weak = self;
    // The locked pointer also keeps the handler alive through update when the clean-up inside it
    // releases the bitmap, whose callbacks hold the handler.
    flixel::Lib::stage().addEventListener(flixel::Event::ENTER_FRAME, [weak](flixel::Event&) {
        if (auto handler = weak.lock()) handler->update();
    });

    bitmap->repeat = repeat ? -1 : 0;
    bitmap->inWindow = isWindow;
    bitmap->fullscreen = isFullscreen;

    // Reaching the stage makes the bitmap's native player.
    FlxG::addChildBelowMouse(bitmap);
    bitmap->play(checkFile(path));

    if (outputTo) {
        bitmap->alpha = 0;
        sprite = std::move(outputTo);
    }
}

std::string MP4Handler::checkFile(const std::string& path) {
    // With an error code, current_path returns an empty path on failure instead of throwing.
    std::error_code ec;
    const std::string base = "file:///" + std::filesystem::current_path(ec).string() + "/";
    if (path.find(':') == std::string::npos) return encodeLocation(base + path);
    if (path.find("file://") != std::string::npos && path.find("http") != std::string::npos) return path;
    return encodeLocation("file:///" + path);
}

void MP4Handler::onVLCVideoReady() {
    FLX_TRACE("video loaded!");
    auto bitmap = vlcBitmap.lock();
    // The sprite shares the bitmap data, so it shows every picture copied into it.
    if (sprite && bitmap) sprite->loadGraphic(bitmap->bitmapData);
}

void MP4Handler::onVLCComplete() {
    auto bitmap = vlcBitmap.lock();
    if (bitmap) bitmap->stop();
    FLX_TRACE("Video Finished");
    // A skip in the frame the end arrives completes twice; the clean-up runs once.
    if (cleanupStarted) return;
    // The flag is not cleared again, so one handler cleans up after one video.
    cleanupStarted = true;
    // The timer holds this very bitmap, not the static pointer, which may name a newer video by
    // the time it fires.
    std::weak_ptr<VlcBitmap> finished = bitmap;
    flixel::FlxTimer::create(&timers)->start(0.3, [finished](flixel::FlxTimer&) {
        if (finishCallback) FlxG::switchState(LoadingState::getNextState(finishCallback, false));
        auto done = finished.lock();
        if (!done) return;
        done->dispose();
        if (FlxG::game && FlxG::game->contains(done.get())) FlxG::game->removeChild(done);
    });
}

void MP4Handler::onVLCError() {
    if (finishCallback) FlxG::switchState(LoadingState::getNextState(finishCallback, false));
}

void MP4Handler::update() {
    // Runs ahead of the bitmap check, so a pending clean-up still counts down, and its screen
    // switch still happens, when the bitmap is already gone.
    timers.update(FlxG::elapsed);
    auto bitmap = vlcBitmap.lock();
    if (!bitmap) return;
    if (FlxG::keys.justPressed(FlxKey::ENTER)) {
        if (bitmap->isPlaying) onVLCComplete();
    } else if (FlxG::keys.justPressed(FlxKey::SPACE) && bitmap->isPlaying) {
        onVLCComplete();
    }
    // Plays 0.3 above the master volume, so 0.5 gives 0.8; the next line overrides this with
    // silence at 0.1 or below.
    bitmap->set_volume(FlxG::sound.volume() + 0.3);
    if (FlxG::sound.volume() <= 0.1) bitmap->set_volume(0);
}
