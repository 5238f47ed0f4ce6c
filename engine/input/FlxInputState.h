#pragma once

#include <cstdint>

namespace flixel {

// The states a digital input can be tested for.
enum class FlxInputState : int8_t {
    // the frame it came up
    JUST_RELEASED = -1,
    // every frame it is up
    RELEASED = 0,
    // every frame it is down, including the first
    PRESSED = 1,
    // the first frame it is down
    JUST_PRESSED = 2,
};

} // namespace flixel
