/*
 * Alternates two steps whose frames can be replaced while the step names stay the same.
 */
#include "BackgroundGirls.h"

#include "CoolUtil.h"
#include "Paths.h"

BackgroundGirls::BackgroundGirls(double x, double y) : flixel::FlxSprite(x, y) {
    setFrames(Paths::getSparrowAtlas(ATLAS));
    addSteps("BG girls group");
    animation.play("danceLeft");
}

// Frame 14 belongs to neither step.
void BackgroundGirls::addSteps(const std::string& prefix) {
    animation.addByIndices("danceLeft", prefix, CoolUtil::numberArray(14), "", 24, false);
    animation.addByIndices("danceRight", prefix, CoolUtil::numberArray(30, 15), "", 24, false);
}

void BackgroundGirls::getScared() {
    // The new frames take over the names "danceLeft" and "danceRight", so dance() works unchanged
    // and shows them at once.
    addSteps("BG fangirls dissuaded");
    dance();
}

void BackgroundGirls::dance() {
    danceDir = !danceDir;
    animation.play(danceDir ? "danceRight" : "danceLeft", true);
}
