#pragma once

#include <memory>
#include <string>

#include "MusicBeatSubstate.h"

namespace flixel {
class FlxObject;
}
class Boyfriend;

// The overlay after health runs out: the death animation, then retry (ACCEPT) or back to the
// menu the song came from (BACK).
class GameOverSubstate : public MusicBeatSubstate {
public:
    // x, y: the player character's screen position; the dying character stands there.
    GameOverSubstate(double x, double y);

    std::shared_ptr<Boyfriend> bf;
    // A 1 x 1 point at the character's middle for the camera to pan onto.
    std::shared_ptr<flixel::FlxObject> camFollow;
    // Appended to the sound and music names: "-pixel" on the pixel-art stages.
    std::string stageSuffix;
    bool isEnding = false;

    void update(double elapsed) override;
    void beatHit() override;
    // Starts the retry, once.
    void endBullshit();
};
