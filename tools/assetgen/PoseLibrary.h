#pragma once

#include "Pose.h"

namespace assetgen {

// The moves every figure can make, frame by frame; directions are on screen for a figure facing right.
class PoseLibrary {
public:
    enum class Move {
        Idle, Left, Down, Up, Right, Hey, Dies, DeadLoop, DeadConfirm, Shaking,
        DanceLeft, DanceRight, DanceStill, Cheer, Sad, Fear, HairBlow, HairLand
    };
    struct Options {
        bool miss = false;
        bool loop = false;     // a held sing pose that keeps moving
        bool alt = false;      // the stronger alternate version
        bool holdsMic = false; // keep one hand at the mouth while the other points
    };
    static Pose make(Move move, int frame, int frameCount, const Options& options);
    static Move mirrored(Move move);
};

} // namespace assetgen
