#pragma once

#include <cstdint>

namespace flixel {

// NONE; SHADOW: a copy offset down-right by borderSize; OUTLINE: copies in eight directions;
// OUTLINE_FAST: copies in the four diagonals only.
enum class FlxTextBorderStyle : uint8_t { NONE, SHADOW, OUTLINE, OUTLINE_FAST };

} // namespace flixel
