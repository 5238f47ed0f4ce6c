#pragma once

#include "Color.h"

namespace assetgen {

// One drawing of a figure: body placement, limbs and face. Angles in radians, screen coordinates
// (0 points right, pi/2 points down); the figure faces right and is mirrored afterwards when needed.
struct Pose {
    double bodyX = 0, bodyY = 0;   // hip offset
    double lean = 0;               // torso rotation about the hips, positive leans right
    double crouch = 0;             // 0 standing .. 1 deep knee bend
    double stretch = 1;            // torso height factor
    double armFrontAngle = 1.9, armFrontBend = 0.6;   // the arm nearer the viewer
    double armBackAngle = 1.3, armBackBend = 0.3;
    bool itemInFront = true;        // which hand holds the item
    double headTilt = 0;
    double headX = 0, headY = 0;
    double mouth = 0;               // 0 closed .. 1 wide open
    double smile = 0.5;             // -1 frown .. 1 grin
    double lookX = 0.3, lookY = 0;  // pupils
    double blink = 0;               // 0 open .. 1 shut
    bool squeeze = false;           // eyes squeezed shut (misses)
    double brows = 0;               // -1 angry .. 1 worried
    double hairSwing = 0;           // -1 .. 1
    double hairLength = 1;          // long hair's reach below the head (shorter on icons)
    double auraSize = 1;
    double speakerPulse = 0;
    bool peace = false;             // two fingers up on the front hand
    double bodyRotation = 0;        // whole figure rotation about the feet (falling)
    double ghost = 0;               // 0 .. 1 whitening (death confirm)
    Color multiply{1, 1, 1, 1};
};

} // namespace assetgen
