#include "app/FlxGame.h"

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/FileReference.h"
#include "app/FlxG.h"
#include "app/FlxTransitionableState.h"
#include "app/Lib.h"
#include "app/Stage.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tween/FlxTween.h"
#include "util/FlxTimer.h"
#include "util/Log.h"

namespace flixel {

namespace {
// Allocations from this size up (the largest atlases, decoded or as textures) are mapped on
// their own (see start()); smaller pixel buffers reuse the pages freed in the heaps.
constexpr int PIXEL_BUFFER_MAPPING = 16 * 1024 * 1024;
} // namespace

GameArea FlxGame::fitGameArea(int stageWidth, int stageHeight, int baseWidth, int baseHeight) {
    GameArea area{1, baseWidth, baseHeight};
    if (stageWidth <= 0 || stageHeight <= 0 || baseWidth <= 0 || baseHeight <= 0) return area;
    const double ratioX = static_cast<double>(stageWidth) / baseWidth;
    const double ratioY = static_cast<double>(stageHeight) / baseHeight;
    area.zoom = ratioY > ratioX ? ratioX : ratioY;
    area.width = static_cast<int>(std::ceil(stageWidth / area.zoom));
    area.height = static_cast<int>(std::ceil(stageHeight / area.zoom));
    return area;
}

FrameInfo FlxGame::letterbox(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    FrameInfo info;
    info.windowWidth = windowWidth;
    info.windowHeight = windowHeight;
    info.gameWidth = gameWidth;
    info.gameHeight = gameHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || gameWidth <= 0 || gameHeight <= 0) {
        // No window: the game area is its own viewport.
        info.viewportWidth = gameWidth;
        info.viewportHeight = gameHeight;
        return info;
    }
    const double scale = std::min(static_cast<double>(windowWidth) / gameWidth,
                                  static_cast<double>(windowHeight) / gameHeight);
    info.viewportWidth = std::max(1, static_cast<int>(std::lround(gameWidth * scale)));
    info.viewportHeight = std::max(1, static_cast<int>(std::lround(gameHeight * scale)));
    info.viewportX = (windowWidth - info.viewportWidth) / 2;
    info.viewportY = (windowHeight - info.viewportHeight) / 2;
    return info;
}

FlxGame::FlxGame(int gameWidth, int gameHeight, StateFactory initial, double zoom, int updateFramerate,
                 int drawFramerate, bool, bool startFullscreen)
    : initialState(std::move(initial)) {
    if (!FlxG::platform) {
        ownedPlatform = std::make_unique<HeadlessPlatform>();
        FlxG::platform = ownedPlatform.get();
    }
    platformRef = FlxG::platform;

    const int stageW = platformRef->stageWidth(), stageH = platformRef->stageHeight();
    baseWidth = gameWidth > 0 ? gameWidth : 1280;
    baseHeight = gameHeight > 0 ? gameHeight : 720;
    if (zoom <= 0) {
        GameArea area = fitGameArea(stageW, stageH, baseWidth, baseHeight);
        gameZoom = area.zoom;
        baseWidth = area.width;
        baseHeight = area.height;
    } else {
        gameZoom = zoom;
    }
    configuredRate = std::max({1, updateFramerate, drawFramerate});

    FlxG::game = this;
    FlxG::width = baseWidth;
    FlxG::height = baseHeight;
    FlxG::elapsed = 0;
    FlxG::worldBounds.set(-10, -10, baseWidth + 20, baseHeight + 20);
    updateLayout();
    FlxG::cameras.reset();
    FlxG::keys.reset();
    FlxG::mouse.reset();
    FlxG::gamepads.reset();
    Lib::stage().setFrameRate(configuredRate);
    if (startFullscreen) platformRef->setFullscreen(true);

    addEventListener(Event::ADDED_TO_STAGE, [this](Event&) { start(); });
}

FlxGame::~FlxGame() {
    // No dialog outlives the game it was opened over.
    FileReference::abandonDialogs();
    if (state) {
        // The last screen leaves like any other: its timers, tweens and sounds end with it.
        FlxG::preStateSwitch.dispatch();
        auto old = std::move(state);
        old->destroy();
    }
    requestedState = nullptr;
    heldState = nullptr;
    if (FlxG::game == this) FlxG::game = nullptr;
    if (ownedPlatform) {
        FlxG::bitmap.releaseTextures();
        if (FlxG::platform == ownedPlatform.get()) FlxG::platform = nullptr;
    }
}

void FlxGame::start() {
    if (isStarted) return;
    isStarted = true;
#if defined(__GLIBC__)
    // A fixed threshold: left to itself glibc raises it after each large free, and the trim
    // threshold to twice that, so every thread's heap keeps up to two atlases' worth of freed
    // space resident; fixed, a heap's freed top goes back and the largest buffers are unmapped.
    mallopt(M_MMAP_THRESHOLD, PIXEL_BUFFER_MAPPING);
#endif
    if (!initialState) {
        FLX_TRACE("the game has no first screen");
        return;
    }
    requestedState = initialState();
    if (requestedState) switchNow();
}

void FlxGame::updateLayout() {
    frame = letterbox(platformRef->stageWidth(), platformRef->stageHeight(), FlxG::width, FlxG::height);
    FlxG::cameras.setFrameInfo(frame);
}

FlxPoint FlxGame::windowToGame(double wx, double wy) const {
    const double kx = frame.viewportWidth > 0 ? static_cast<double>(frame.gameWidth) / frame.viewportWidth : 1;
    const double ky = frame.viewportHeight > 0 ? static_cast<double>(frame.gameHeight) / frame.viewportHeight : 1;
    return {(wx - frame.viewportX) * kx, (wy - frame.viewportY) * ky};
}

int FlxGame::updateFramerate() const {
    const double rate = Lib::stage().frameRate();
    return rate > 0 ? static_cast<int>(std::lround(rate)) : configuredRate;
}

void FlxGame::requestQuit(int code) {
    quitting = true;
    exitCode = code;
}

void FlxGame::requestSwitch(std::shared_ptr<FlxState> next) {
    if (!next) return;
    // First request wins: one pending, or one the screen is fading out for.
    if (requestedState) return;
    if (heldState && heldState != next) return;
    if (!state || state->switchTo(next)) {
        requestedState = std::move(next);
        heldState = nullptr;
    } else {
        heldState = std::move(next);
    }
}

void FlxGame::resetState() {
    if (!state) return;
    auto fresh = state->recreate();
    if (!fresh) {
        FLX_TRACE("resetState: this screen cannot make a fresh copy of itself (no recreate)");
        return;
    }
    requestSwitch(std::move(fresh));
}

void FlxGame::switchNow() {
    auto next = std::move(requestedState);
    requestedState = nullptr;
    heldState = nullptr;
    FlxG::preStateSwitch.dispatch();
    if (state) {
        // FlxG::state() still answers the old screen while it is taken down.
        auto old = state;
        old->destroy();
    }
    FlxG::cameras.reset();
    FlxG::bitmap.nextScreen();
    state = std::move(next);
    state->create();
    FlxG::postStateSwitch.dispatch();
    FlxG::bitmap.dropUnused();
}

void FlxGame::step(double elapsed) {
    if (auto* headless = dynamic_cast<HeadlessPlatform*>(platformRef)) headless->advance(std::max(0.0, elapsed) * 1000);
    frameStep(elapsed);
}

int FlxGame::run() {
    start();
    double last = platformRef->ticksMs();
    double next = last;
    while (!quitting) {
        const double frameMs = 1000.0 / std::max(1, updateFramerate());
        const double now = platformRef->ticksMs();
        if (now < next) {
            platformRef->sleepMs(next - now);
            continue;
        }
        // Keep the cadence when slightly late; after a long stall start over from now.
        next += frameMs;
        if (next <= now) next = now + frameMs;
        const double elapsed = (now - last) / 1000.0;
        last = now;
        frameStep(elapsed);
    }
    return exitCode;
}

void FlxGame::handlePlatformEvent(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::Quit:
            requestQuit(0);
            break;
        case InputEventType::FocusLost:
            if (state) state->onFocusLost();
            FlxG::focusLost.dispatch();
            if (FlxG::autoPause) isPaused = true;
            break;
        case InputEventType::FocusGained:
            if (isPaused) justResumed = true;
            isPaused = false;
            if (state) state->onFocus();
            FlxG::focusGained.dispatch();
            break;
        case InputEventType::Resize: {
            updateLayout();
            if (state) state->onResize(frame.windowWidth, frame.windowHeight);
            Event resize(Event::RESIZE);
            Lib::stage().dispatchEvent(resize);
            break;
        }
        default:
            break;
    }
    FlxG::keys.handleEvent(e);
    FlxG::mouse.handleEvent(e);
    FlxG::gamepads.handleEvent(e);
}

void FlxGame::frameStep(double elapsed) {
    if (!isStarted) start();

    // Events, then the input devices commit them for this frame.
    events.clear();
    frameClockMs = platformRef->ticksMs();
    platformRef->pollEvents(events);
    for (const InputEvent& e : events) handlePlatformEvent(e);
    FlxG::keys.update();
    FlxG::mouse.update();
    FlxG::gamepads.update();

    // Save dialogs answer here, paused or not; an open in-game one takes this frame's input.
    FileReference::pumpDialogs(FlxG::elapsed);

    if (!isPaused) {
        if (requestedState) switchNow();

        double dt = std::clamp(std::isfinite(elapsed) ? elapsed : 0.0, 0.0, FlxG::maxElapsed);
        // The first frame after a pause does not count the time away.
        if (justResumed) dt = std::min(dt, 1.0 / std::max(1, updateFramerate()));
        justResumed = false;
        FlxG::elapsed = dt * FlxG::timeScale;

        FlxG::sound.update(FlxG::elapsed);
        FlxTween::globalManager.update(FlxG::elapsed);
        FlxTimer::globalManager.update(FlxG::elapsed);
        FlxG::preUpdate.dispatch();
        if (state) state->tryUpdate(FlxG::elapsed);
        FlxG::cameras.update(FlxG::elapsed);
        FlxG::postUpdate.dispatch();
    }
    Lib::stage().broadcastEnterFrame();

    // Prefetched images reach the renderer a slice a frame, ahead of the screen that shows them.
    FlxG::bitmap.uploadPrefetched();
    drawFrame();
    ++frames;
}

void FlxGame::drawFrame() {
    const bool cursor = FlxG::mouse.visible;
    if (cursor != cursorShown) {
        cursorShown = cursor;
        platformRef->setCursorVisible(cursor);
    }
    // The stage may have changed size without an event (a fullscreen toggle on some systems).
    if (platformRef->stageWidth() != frame.windowWidth || platformRef->stageHeight() != frame.windowHeight)
        updateLayout();

    Renderer& renderer = platformRef->renderer();
    FlxG::cameras.lock();
    if (state) state->draw();
    // Begins the renderer's frame.
    FlxG::cameras.render(renderer);
    if (auto* transitionable = dynamic_cast<FlxTransitionableState*>(state.get()))
        transitionable->drawTransition(renderer, FlxG::width, FlxG::height);
    FileReference::drawDialogs(renderer);

    DisplayRenderContext context;
    context.renderer = &renderer;
    context.frame = frame;
    if (Stage* onStage = stage()) onStage->render(context);
    else render(context);

    renderer.endFrame();
    if (beforePresent) beforePresent(renderer);
    platformRef->present();
}

void FlxGame::addChildBelowMouse(std::shared_ptr<DisplayObject> child, int indexModifier) {
    addChildAt(std::move(child), numChildren() + std::min(0, indexModifier));
}

} // namespace flixel
