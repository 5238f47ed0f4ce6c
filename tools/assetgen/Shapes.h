#pragma once

#include "Path.h"

namespace assetgen {

// Shapes several painters share.
class Shapes {
public:
    // A chunky arrow of the given half-size pointing in the lane's direction (0 left, 1 down, 2 up, 3 right).
    static Path arrow(double cx, double cy, double size, int lane);
    static double laneAngle(int lane);
};

} // namespace assetgen
