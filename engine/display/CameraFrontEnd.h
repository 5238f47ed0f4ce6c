#pragma once

#include "math/FlxColor.h"

namespace flixel {

// Placeholder until the display module lands: the camera list (FlxG::cameras).
class CameraFrontEnd {
public:
    FlxColor bgColor() const { return FlxColor::BLACK; }
    void setBgColor(FlxColor) {}
};

} // namespace flixel
