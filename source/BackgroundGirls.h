#pragma once

#include <string>

#include "display/FlxSprite.h"

// The school stage's crowd, stepping on the beat; getScared() switches it to the frightened
// frames for good.
class BackgroundGirls : public flixel::FlxSprite {
public:
    // Its atlas under images/.
    static constexpr const char* ATLAS = "weeb/bgFreaks";

    BackgroundGirls(double x, double y);

    // false: the next dance() plays "danceRight".
    bool danceDir = false;

    // Always restarts the step, even the one already playing.
    void dance();
    void getScared();

private:
    void addSteps(const std::string& prefix);
};
