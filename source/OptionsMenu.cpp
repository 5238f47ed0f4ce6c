#include "OptionsMenu.h"

#include "app/FlxG.h"
#include "text/FlxText.h"

using namespace flixel;

void OptionsMenu::create() {
    MusicBeatState::create();
    auto label = std::make_shared<FlxText>(0, 0, FlxG::width, "The options menu", 32);
    label->setFormat("VCR OSD Mono", 32, FlxColor::WHITE, FlxTextAlign::CENTER);
    label->screenCenter(FlxAxes::Y);
    add(label);
}

void OptionsMenu::update(double elapsed) {
    MusicBeatState::update(elapsed);
    FlxG::save.flush();
}
