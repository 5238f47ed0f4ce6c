/*
 * Turns a libvlc player's state into callbacks and pixels on the display list. Reaching the stage
 * creates the player and hooks the stage's frame event; from then on every frame runs checkFlags,
 * which consumes the status words, and render, which copies a picture. The first PLAYING flag sets
 * up the size, the bitmap data and the volume, and the volume, frame rate and time getters return
 * 0 until then. A callback may call dispose, which resets libvlc, so code that goes on after a
 * callback has to test libvlc again.
 */
#include "vlc/VlcBitmap.h"

#include <algorithm>
#include <exception>

#include "app/Event.h"
#include "app/Lib.h"
#include "app/Stage.h"
#include "display/BitmapData.h"
#include "util/Log.h"

using flixel::Event;

namespace {
// A copy runs, so a callback that disposes the bitmap does not free itself mid-call.
void fire(const VlcBitmap::Callback& callback) {
    if (!callback) return;
    VlcBitmap::Callback running = callback;
    running();
}
} // namespace

VlcBitmap::VlcBitmap() : flixel::Bitmap(nullptr, true) {
    addedListener = addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { onAddedToStage(); });
}

VlcBitmap::~VlcBitmap() {
    if (libvlc) libvlc->release();
}

void VlcBitmap::setWidth(double value) {
    _width = value;
    flixel::Bitmap::setWidth(value);
}

void VlcBitmap::setHeight(double value) {
    _height = value;
    flixel::Bitmap::setHeight(value);
}

double VlcBitmap::set_volume(double value) {
    // Before playback has started this call does nothing; the value stored below is what
    // videoInitComplete applies later.
    setVolume(value);
    volume = value;
    return value;
}

void VlcBitmap::onAddedToStage() {
    // Taken off first so that setup runs once: a bitmap removed and added again keeps its player
    // and is not polled twice per frame.
    removeEventListener(Event::ADDED_TO_STAGE, addedListener);
    libvlc = std::make_unique<LibVlcPlayer>();
    listenedStage = stage();
    if (!listenedStage) return;
    // shared_from_this needs a shared_ptr that already owns the object, so this could not be done
    // in the constructor.
    std::weak_ptr<VlcBitmap> weak = std::static_pointer_cast<VlcBitmap>(shared_from_this());
    // Never removed; it outlives the bitmap harmlessly.
    listenedStage->addEventListener(Event::RESIZE, [weak](Event&) {
        if (auto self = weak.lock()) self->onResize();
    });
    enterFrameListener = listenedStage->addEventListener(Event::ENTER_FRAME, [weak](Event&) {
        // Held for the whole frame: a callback may take the bitmap off the display.
        if (auto self = weak.lock()) self->vLoop();
    });
}

void VlcBitmap::onResize() {
    if (!listenedStage) return;
    const double stageHeight = listenedStage->stageHeight();
    setHeight(stageHeight);
    // A stage 720 high gives 720 * 16 / 9 = 1280. This replaces any size asked for earlier.
    setWidth(stageHeight * 16 / 9);
}

void VlcBitmap::vLoop() {
    checkFlags();
    render();
}

void VlcBitmap::play(const std::optional<std::string>& location) {
    if (!libvlc) return;
    libvlc->repeat = repeat;
    if (inWindow) libvlc->playInWindow(location, fullscreen);
    else if (location) libvlc->playToBuffers(*location);
    else libvlc->playCurrent();
    fire(onPlay);
}

void VlcBitmap::pause() {
    if (!libvlc) return;
    // render copies nothing while this is false, so the last picture stays in the bitmap data.
    isPlaying = false;
    libvlc->pause();
    fire(onPause);
}

void VlcBitmap::resume() {
    if (!libvlc) return;
    isPlaying = true;
    libvlc->pause();
    fire(onResume);
}

void VlcBitmap::seek(double position) {
    if (!libvlc) return;
    libvlc->setPosition(static_cast<float>(position));
    fire(onSeek);
}

void VlcBitmap::stop() {
    if (!libvlc) return;
    isPlaying = false;
    libvlc->stop();
    fire(onStop);
}

void VlcBitmap::setVolume(double value) {
    if (libvlc && initComplete) libvlc->applyVolume(static_cast<float>(value * 100));
}

double VlcBitmap::getVolume() const { return libvlc && initComplete ? libvlc->getVolume() : 0; }

double VlcBitmap::getFPS() const { return libvlc && initComplete ? libvlc->getFps() : 0; }

int VlcBitmap::getTime() const { return libvlc && initComplete ? static_cast<int>(libvlc->getTime()) : 0; }

bool VlcBitmap::takeFlag(LibVlcPlayer::Word word) {
    // A failed exchange overwrites expected, so it has to be a fresh local for each call. Only a 1
    // is changed; doing it in one atomic step means a flag raised by another thread cannot be lost
    // between a read and a write.
    int32_t expected = 1;
    return libvlc->status[word].compare_exchange_strong(expected, -1, std::memory_order_acquire);
}

void VlcBitmap::checkFlags() {
    // A callback may dispose the bitmap: each step asks again.
    auto live = [this] { return !isDisposed && libvlc; };
    if (!live()) return;
    // takeFlag stands first so that a later PLAYING is consumed too; with the operands swapped it
    // would stay at 1 once initComplete is set.
    if (takeFlag(LibVlcPlayer::PLAYING) && !initComplete) {
        isPlaying = true;
        // Set before the call, because videoInitComplete tests it before applying the volume.
        initComplete = true;
        videoInitComplete();
    }
    if (!live()) return;
    if (takeFlag(LibVlcPlayer::PAUSED)) {
        isPlaying = false;
        fire(onPause);
    }
    if (!live()) return;
    if (takeFlag(LibVlcPlayer::STOPPED)) {
        isPlaying = false;
        fire(onStop);
    }
    if (!live()) return;
    if (takeFlag(LibVlcPlayer::END_REACHED)) {
        isPlaying = false;
        fire(onComplete);
    }
    if (!live()) return;
    // A value, not a flag: it is read without being reset, so onProgress fires on each poll while
    // the word is not -1.
    if (const int32_t t = libvlc->status[LibVlcPlayer::TIME].load(std::memory_order_acquire); t != -1) {
        time = t;
        fire(onProgress);
    }
    if (!live()) return;
    if (takeFlag(LibVlcPlayer::ERROR)) {
        FLX_TRACE("VLC ERROR - File not found?");
        // A failed video stays on the display as it is; nothing more will come to poll.
        stopPolling();
        fire(onError);
    }
    if (!live()) return;
    if (takeFlag(LibVlcPlayer::SEEKABLE)) fire(onSeek);
    // These four events are not subscribed to; kept in step with the status words.
    if (!live()) return;
    if (takeFlag(LibVlcPlayer::OPENING)) fire(onOpening);
    if (!live()) return;
    if (takeFlag(LibVlcPlayer::BUFFERING)) {
        FLX_TRACE("buffering");
        fire(onBuffer);
    }
    if (!live()) return;
    takeFlag(LibVlcPlayer::FORWARD);
    takeFlag(LibVlcPlayer::BACKWARD);
}

void VlcBitmap::videoInitComplete() {
    videoWidth = libvlc->videoWidth();
    videoHeight = libvlc->videoHeight();
    duration = static_cast<double>(libvlc->mediaDuration());
    length = static_cast<double>(libvlc->playerLength());

    if (bitmapData) bitmapData->dispose();
    // Filled fully transparent, so nothing shows until render copies the first picture.
    bitmapData = std::make_shared<flixel::BitmapData>(videoWidth, videoHeight, true, 0x00000000);
    frameRect = flixel::FlxRect(0, 0, videoWidth, videoHeight);
    smoothing = true;

    // The size asked for applies again now that there is bitmap data.
    setWidth(_width ? *_width : videoWidth);
    // The setters store what they are given, so a size left unset becomes the video's own from
    // here on.
    setHeight(_height ? *_height : videoHeight);

    bufferMem = {};
    // Four bytes per pixel: 1280 by 720 gives 3686400.
    frameSize = videoWidth * videoHeight * 4;
    if (libvlc && initComplete) libvlc->applyVolume(static_cast<float>(volume * 100));
    initComplete = true;
    fire(onVideoReady);
}

void VlcBitmap::render() {
    const int now = flixel::Lib::getTimer();
    // At 120 frames a second the timer moves about 8 ms per frame, so 25 is turned away and 33
    // passes: roughly every fourth frame copies.
    if (now - oldTime <= 28) return;
    oldTime = now;
    if (!isPlaying || !libvlc || !bitmapData) return;
    // A throw inside the lambda skips its own reset of bufferMem, so the handler clears the span
    // as well; otherwise it would keep pointing into the decoder's buffer.
    try {
        // libvlc lays the picture out by its own, padded format: copy the rows the video and
        // the format share, each by the format's pitch.
        libvlc->readFrame([this](const LibVlcPlayer::Frame& frame) {
            bufferMem = {frame.pixels, static_cast<size_t>(frame.pitch) * frame.height};
            // A 1920 by 1080 video in a 1920 by 1088 frame copies 1080 rows; a frame smaller than
            // the video limits the copy the same way.
            const int w = std::min(videoWidth, static_cast<int>(frame.width));
            const int h = std::min(videoHeight, static_cast<int>(frame.height));
            bitmapData->setPixelsBGRA(0, 0, w, h, frame.pixels, static_cast<int>(frame.pitch), true);
            bufferMem = {};
        });
    } catch (const std::exception& e) {
        // One lost picture is no reason to end the game.
        bufferMem = {};
        FLX_TRACE(std::string("error: ") + e.what());
    }
}

void VlcBitmap::stopPolling() {
    // A handle of 0 means no listener, which makes a second call harmless.
    if (listenedStage && enterFrameListener) listenedStage->removeEventListener(Event::ENTER_FRAME, enterFrameListener);
    enterFrameListener = 0;
}

void VlcBitmap::dispose() {
    if (isDisposed) return;
    if (libvlc) libvlc->stop();
    stopPolling();
    onVideoReady = onComplete = onPause = onPlay = onResume = onSeek = onStop = onBuffer = onProgress = onError =
        nullptr;
    bufferMem = {};
    isDisposed = true;
    if (libvlc) libvlc->release();
    libvlc.reset();
}
