#include "platform/headless/HeadlessGame.h"

#include "app/FlxG.h"

namespace flixel {

HeadlessGame::HeadlessGame(int stageWidth, int stageHeight) : platform(stageWidth, stageHeight) {
    previousPlatform = FlxG::platform;
    FlxG::platform = &platform;
}

HeadlessGame::~HeadlessGame() {
    game.reset();
    if (FlxG::platform == &platform) FlxG::platform = previousPlatform;
}

FlxGame& HeadlessGame::start(FlxGame::StateFactory initialState, int gameWidth, int gameHeight, double zoom,
                             int framerate) {
    game.reset();
    FlxG::platform = &platform;
    game = std::make_shared<FlxGame>(gameWidth, gameHeight, std::move(initialState), zoom, framerate, framerate,
                                     true, false);
    game->start();
    return *game;
}

void HeadlessGame::step(int frames, double elapsed) {
    for (int i = 0; i < frames && game; ++i) game->step(elapsed);
}

} // namespace flixel
