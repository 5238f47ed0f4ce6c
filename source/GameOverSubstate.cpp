#include "GameOverSubstate.h"

#include "app/FlxG.h"
#include "text/FlxText.h"
#include "util/Log.h"

using namespace flixel;

int GameOverSubstate::timesOpened = 0;
double GameOverSubstate::lastX = 0;
double GameOverSubstate::lastY = 0;

GameOverSubstate::GameOverSubstate(double x, double y) {
    ++timesOpened;
    lastX = x;
    lastY = y;
}

void GameOverSubstate::create() {
    FLX_TRACE("Game over (the game-over overlay is a stand-in for now)");
    auto label = std::make_shared<FlxText>(0, 0, FlxG::width, "The game-over overlay", 32);
    label->setFormat("VCR OSD Mono", 32, FlxColor::WHITE, FlxTextAlign::CENTER);
    label->screenCenter(FlxAxes::Y);
    label->scrollFactor.set(0, 0);
    // Drawn by the top camera, so the game camera's zoom does not scale it.
    if (!FlxG::cameras.list.empty()) label->cameras = {FlxG::cameras.list.back()};
    add(label);
}
