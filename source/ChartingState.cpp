#include "ChartingState.h"

#include "app/FlxG.h"
#include "text/FlxText.h"

using namespace flixel;

void ChartingState::create() {
    MusicBeatState::create();
    auto label = std::make_shared<FlxText>(0, 0, FlxG::width, "The chart editor", 32);
    label->setFormat("VCR OSD Mono", 32, FlxColor::WHITE, FlxTextAlign::CENTER);
    label->screenCenter(FlxAxes::Y);
    add(label);
}
