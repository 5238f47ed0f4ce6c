#pragma once

#include <array>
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
    // Stored turned 90 degrees clockwise in the sheet: the shown image is frame.height wide
    // and frame.width high, and its top-left corner sits at the region's top-right.
    bool rotated = false;
    // Where the trimmed region's top left sits inside the untrimmed frame.
    FlxPoint offset;
    // Untrimmed size: the sprite's frameWidth / frameHeight.
    FlxPoint sourceSize;

    // Size of the trimmed image as shown on screen.
    double shownWidth() const { return rotated ? frame.height : frame.width; }
    double shownHeight() const { return rotated ? frame.width : frame.height; }

    // Sheet positions (in pixels of the parent graphic) of the shown image's corners, in the
    // order top-left, top-right, bottom-right, bottom-left; divide by the graphic size for UVs.
    std::array<FlxPoint, 4> sheetCorners() const {
        const double l = frame.x, t = frame.y, r = frame.x + frame.width, b = frame.y + frame.height;
        if (!rotated) return {FlxPoint(l, t), FlxPoint(r, t), FlxPoint(r, b), FlxPoint(l, b)};
        return {FlxPoint(r, t), FlxPoint(r, b), FlxPoint(l, b), FlxPoint(l, t)};
    }
};

} // namespace flixel
