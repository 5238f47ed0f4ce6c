#pragma once

#include <memory>

#include "app/Sprite.h"
#include "app/Stage.h"

namespace flixel {

// The display list's roots and the run-time clock.
class Lib {
public:
    // The root clip, always on the stage; the game's main object is its first child. Both
    // live to the very end of the program (never destroyed, whatever the exit order).
    static std::shared_ptr<Sprite>& current;
    static Stage& stage() { return *stageRoot; }

    // Milliseconds since start, from the platform's clock (a manual one headless).
    static int getTimer();

private:
    static std::shared_ptr<Stage>& stageRoot;
};

} // namespace flixel
