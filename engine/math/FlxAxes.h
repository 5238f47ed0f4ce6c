/*
 * Axis choice as bit flags: XY is 1 | 2, so it passes both tests.
 */
#pragma once

namespace flixel {

enum class FlxAxes { X = 1, Y = 2, XY = 3 };

inline bool hasX(FlxAxes a) { return (static_cast<int>(a) & 1) != 0; }
inline bool hasY(FlxAxes a) { return (static_cast<int>(a) & 2) != 0; }

} // namespace flixel
