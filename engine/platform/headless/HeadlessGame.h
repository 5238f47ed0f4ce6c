#pragma once

#include <memory>

#include "app/FlxGame.h"
#include "platform/headless/HeadlessPlatform.h"

namespace flixel {

// A whole game with no window, for tests and benchmarks: a headless platform made the
// current one, a game object on it, frames stepped by hand with a fixed frame time.
class HeadlessGame {
public:
    explicit HeadlessGame(int stageWidth = 1280, int stageHeight = 720);
    // Takes the game down (its screen's destroy runs) before the platform goes.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Builds the game (zoom -1 fits the game area to the stage), puts it on the stage and runs
    // the first screen's create, as the game's main object does when it adds the game.
    FlxGame& start(FlxGame::StateFactory initialState, int gameWidth = 1280, int gameHeight = 720,
                   double zoom = -1, int framerate = 120);
    // Takes the game off the stage and drops it: its last screen's destroy runs now.
    void stopGame();
    // frames frames of elapsed seconds each.
    void step(int frames = 1, double elapsed = 1.0 / 120);

    HeadlessPlatform platform;
    std::shared_ptr<FlxGame> game;

private:
    Platform* previousPlatform = nullptr;
};

} // namespace flixel
