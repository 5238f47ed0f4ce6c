#include "platform/headless/HeadlessGame.h"

#include "app/FlxG.h"
#include "app/Lib.h"

namespace flixel {

HeadlessGame::HeadlessGame(int stageWidth, int stageHeight) : platform(stageWidth, stageHeight) {
    previousPlatform = FlxG::platform;
    FlxG::platform = &platform;
}

HeadlessGame::~HeadlessGame() {
    stopGame();
    if (FlxG::platform == &platform) FlxG::platform = previousPlatform;
}

FlxGame& HeadlessGame::start(FlxGame::StateFactory initialState, int gameWidth, int gameHeight, double zoom,
                             int framerate) {
    stopGame();
    FlxG::platform = &platform;
    game = std::make_shared<FlxGame>(gameWidth, gameHeight, std::move(initialState), zoom, framerate, framerate,
                                     true, false);
    // On the stage like the real game, so what it lays over itself (the video) gets its
    // stage events; reaching the stage starts it.
    Lib::current->addChild(game);
    game->start();
    return *game;
}

void HeadlessGame::stopGame() {
    if (game) Lib::current->removeChild(game);
    game.reset();
}

void HeadlessGame::step(int frames, double elapsed) {
    for (int i = 0; i < frames && game; ++i) game->step(elapsed);
}

} // namespace flixel
