#pragma once

#include "display/FlxSprite.h"

// A dancer of the limousine stage, stepping left and right on the beat.
class BackgroundDancer : public flixel::FlxSprite {
public:
    // Its atlas under images/.
    static constexpr const char* ATLAS = "limo/limoDancer";

    BackgroundDancer(double x, double y);

    // false: the next dance() plays "danceRight".
    bool danceDir = false;

    // Always restarts the step, even the one already playing.
    void dance();
};
