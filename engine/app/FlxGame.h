#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/FlxState.h"
#include "app/Sprite.h"
#include "input/InputEvent.h"
#include "math/FlxPoint.h"
#include "render/Renderer.h"

namespace flixel {

class Platform;

// The game area fitted to a stage: at least the base size, grown in one direction to fill.
struct GameArea {
    double zoom = 1;
    int width = 0;
    int height = 0;
};

// The game object: owns the current screen and runs the frame loop. It sits on the display
// list (the game's main object adds it) and draws the cameras there, below every other
// display object. Creating it sets up FlxG; start() (run when it reaches the stage, or by
// hand) builds the first screen.
class FlxGame : public Sprite {
public:
    using StateFactory = std::function<std::shared_ptr<FlxState>()>;
    template <typename T>
    static StateFactory factory() {
        return [] { return std::make_shared<T>(); };
    }

    // A zoom of -1 (or any value <= 0) fits the game area to the stage with gameWidth x
    // gameHeight as the base; otherwise the game area is gameWidth x gameHeight. The
    // platform is FlxG::platform; with none, the game makes a headless one of its own.
    FlxGame(int gameWidth, int gameHeight, StateFactory initialState, double zoom = 1, int updateFramerate = 60,
            int drawFramerate = 60, bool skipSplash = false, bool startFullscreen = false);
    ~FlxGame() override;

    // zoom = min(stage / base) per axis; area = ceil(stage / zoom).
    static GameArea fitGameArea(int stageWidth, int stageHeight, int baseWidth = 1280, int baseHeight = 720);
    // The game area scaled to fit the window, centred, with bars where the ratios differ.
    static FrameInfo letterbox(int windowWidth, int windowHeight, int gameWidth, int gameHeight);

    // Builds the first screen and runs its create; does nothing the second time.
    void start();
    bool started() const { return isStarted; }

    // One frame with the given frame time in seconds; a manual clock (headless) moves with it.
    void step(double elapsed);
    // The real-time loop, paced to the stage frame rate, until a quit; returns the exit code.
    int run();
    void requestQuit(int exitCode = 0);
    bool quitRequested() const { return quitting; }

    // The deferred switch behind FlxG::switchState: the first request wins; it happens at the
    // start of the next frame's update, once the current screen lets go (switchTo).
    void requestSwitch(std::shared_ptr<FlxState> next);
    // A fresh instance of the current screen, through the same switch.
    void resetState();
    bool switchPending() const { return requestedState != nullptr; }
    const std::shared_ptr<FlxState>& currentState() const { return state; }

    // A window position (stage pixels) in game-area pixels.
    FlxPoint windowToGame(double wx, double wy) const;
    const FrameInfo& frameInfo() const { return frame; }
    double zoom() const { return gameZoom; }
    // This frame's platform events, in arrival order.
    const std::vector<InputEvent>& frameEvents() const { return events; }
    // The platform clock (ms) when this frame read its events: the moment the frame's update
    // stands for, so an event's age in the frame is frameTimeMs() - its time.
    double frameTimeMs() const { return frameClockMs; }
    // Focus lost with FlxG::autoPause: frames draw but nothing updates.
    bool paused() const { return isPaused; }
    uint64_t frameCount() const { return frames; }
    // The rate frames are paced to now: the stage's, or the game's own with no window.
    int updateFramerate() const;
    int drawFramerate() const { return updateFramerate(); }
    Platform& platform() const { return *platformRef; }

    // Called each frame after the renderer's frame has ended and before it is shown (the
    // moment the window's pixels can be read back).
    std::function<void(Renderer&)> beforePresent;

    // For display objects that belong over the game (the video); there is no cursor sprite to
    // stay under, so this adds on top, indexModifier places it lower.
    void addChildBelowMouse(std::shared_ptr<DisplayObject> child, int indexModifier = 0);

private:
    void frameStep(double elapsed);
    void handlePlatformEvent(const InputEvent& event);
    void switchNow();
    void drawFrame();
    void updateLayout();

    StateFactory initialState;
    int baseWidth = 0;
    int baseHeight = 0;
    int configuredRate = 60;
    double gameZoom = 1;

    std::unique_ptr<Platform> ownedPlatform;
    Platform* platformRef = nullptr;

    std::shared_ptr<FlxState> state;
    std::shared_ptr<FlxState> requestedState;
    // A request the current screen has put off while its fade out plays.
    std::shared_ptr<FlxState> heldState;

    std::vector<InputEvent> events;
    FrameInfo frame;
    bool isStarted = false;
    bool isPaused = false;
    bool justResumed = false;
    bool quitting = false;
    bool cursorShown = true;
    int exitCode = 0;
    uint64_t frames = 0;
    double frameClockMs = 0;
};

} // namespace flixel
