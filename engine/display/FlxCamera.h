#pragma once

#include <memory>
#include <vector>

#include "math/FlxColor.h"
#include "math/FlxPoint.h"

namespace flixel {

// Placeholder until the display module lands.
class FlxCamera {
public:
    // Objects with no cameras of their own draw on these.
    static std::vector<std::shared_ptr<FlxCamera>> defaultCameras;

    FlxPoint scroll;
    void fill(FlxColor color) { (void)color; }
};

} // namespace flixel
