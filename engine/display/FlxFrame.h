#pragma once

#include <string>

#include "math/FlxPoint.h"
#include "math/FlxRect.h"

namespace flixel {

// One frame of an atlas or grid: a region of the parent graphic, with the trimmed region's
// place inside the untrimmed frame.
struct FlxFrame {
    std::string name;
    // Region in the parent graphic, as stored (when rotated, width and height are as stored).
    FlxRect frame;
    // Stored turned 90 degrees clockwise in the sheet.
    bool rotated = false;
    // Where the trimmed region's top left sits inside the untrimmed frame.
    FlxPoint offset;
    // Untrimmed size: the sprite's frameWidth / frameHeight.
    FlxPoint sourceSize;
};

} // namespace flixel
