/*
 * Alternates between two non-looping steps, each half of one atlas animation, with danceDir
 * remembering the side last played.
 */
#include "BackgroundDancer.h"

#include "CoolUtil.h"
#include "Paths.h"

BackgroundDancer::BackgroundDancer(double x, double y) : flixel::FlxSprite(x, y) {
    setFrames(Paths::getSparrowAtlas(ATLAS));
    // Frames 0-14 make the left step, 15-29 the right.
    animation.addByIndices("danceLeft", "bg dancer sketch PINK", CoolUtil::numberArray(15), "", 24, false);
    animation.addByIndices("danceRight", "bg dancer sketch PINK", CoolUtil::numberArray(30, 15), "", 24, false);
    animation.play("danceLeft");
    antialiasing = true;
}

void BackgroundDancer::dance() {
    danceDir = !danceDir;
    animation.play(danceDir ? "danceRight" : "danceLeft", true);
}
