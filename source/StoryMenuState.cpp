#include "StoryMenuState.h"

#include "app/FlxG.h"
#include "text/FlxText.h"

using namespace flixel;

std::vector<bool> StoryMenuState::weekUnlocked = {true, true};

void StoryMenuState::create() {
    MusicBeatState::create();
    auto label = std::make_shared<FlxText>(0, 0, FlxG::width, "The story menu", 32);
    label->setFormat("VCR OSD Mono", 32, FlxColor::WHITE, FlxTextAlign::CENTER);
    label->screenCenter(FlxAxes::Y);
    add(label);
}
