#pragma once

#include <cstdint>

namespace flixel {

// The kind of device an action input reads.
enum class FlxInputDevice : uint8_t {
    NONE,
    KEYBOARD,
    MOUSE,
    GAMEPAD,
};

// Device ids an action input can name besides a gamepad's own id.
namespace FlxInputDeviceID {
// Any connected device of the kind.
constexpr int ALL = -1;
// The first active device: the keyboard, or the connected gamepad with the lowest id.
constexpr int FIRST_ACTIVE = -2;
} // namespace FlxInputDeviceID

} // namespace flixel
