#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace flixel {

// Gamepad button codes, as the game's bindings number them. The platform maps its
// controller buttons to these codes (gamepadInputFromSdlButton) and sends the analogue
// axes as GamepadAxis events; the digital stick directions and the trigger buttons are
// derived from the axes by FlxGamepad and are never sent as buttons.
enum class FlxGamepadInputID : int {
    NONE = -1,
    A = 0,
    B = 1,
    X = 2,
    Y = 3,
    BACK = 4,
    GUIDE = 5,
    // 6 is unused.
    START = 7,
    LEFT_STICK_CLICK = 8,
    RIGHT_STICK_CLICK = 9,
    LEFT_SHOULDER = 10,
    DPAD_UP = 11,
    DPAD_DOWN = 12,
    DPAD_LEFT = 13,
    DPAD_RIGHT = 14,
    RIGHT_SHOULDER = 15,
    LEFT_TRIGGER = 16,
    RIGHT_TRIGGER = 17,
    MISC1 = 18,
    PADDLE1 = 19,
    PADDLE2 = 20,
    PADDLE3 = 21,
    PADDLE4 = 22,
    TOUCHPAD = 23,
    LEFT_STICK_DIGITAL_UP = 34,
    LEFT_STICK_DIGITAL_RIGHT = 35,
    LEFT_STICK_DIGITAL_DOWN = 36,
    LEFT_STICK_DIGITAL_LEFT = 37,
    RIGHT_STICK_DIGITAL_UP = 38,
    RIGHT_STICK_DIGITAL_RIGHT = 39,
    RIGHT_STICK_DIGITAL_DOWN = 40,
    RIGHT_STICK_DIGITAL_LEFT = 41,
};

constexpr int FLX_GAMEPAD_INPUT_LIMIT = 42;

// Axis numbers carried in a GamepadAxis event's button field (SDL's controller axis order).
// Sticks run -1..1 (negative is left / up), triggers 0..1.
enum class FlxGamepadAxis : int {
    LEFT_X = 0,
    LEFT_Y = 1,
    RIGHT_X = 2,
    RIGHT_Y = 3,
    LEFT_TRIGGER = 4,
    RIGHT_TRIGGER = 5,
};

constexpr int FLX_GAMEPAD_AXIS_COUNT = 6;

// SDL_GameControllerButton (by its number, SDL_CONTROLLER_BUTTON_A = 0 ... TOUCHPAD = 20)
// to our code; NONE for a number outside the table.
constexpr FlxGamepadInputID gamepadInputFromSdlButton(int sdlButton) {
    constexpr std::array<FlxGamepadInputID, 21> table{
        FlxGamepadInputID::A,          FlxGamepadInputID::B,
        FlxGamepadInputID::X,          FlxGamepadInputID::Y,
        FlxGamepadInputID::BACK,       FlxGamepadInputID::GUIDE,
        FlxGamepadInputID::START,      FlxGamepadInputID::LEFT_STICK_CLICK,
        FlxGamepadInputID::RIGHT_STICK_CLICK, FlxGamepadInputID::LEFT_SHOULDER,
        FlxGamepadInputID::RIGHT_SHOULDER, FlxGamepadInputID::DPAD_UP,
        FlxGamepadInputID::DPAD_DOWN,  FlxGamepadInputID::DPAD_LEFT,
        FlxGamepadInputID::DPAD_RIGHT, FlxGamepadInputID::MISC1,
        FlxGamepadInputID::PADDLE1,    FlxGamepadInputID::PADDLE2,
        FlxGamepadInputID::PADDLE3,    FlxGamepadInputID::PADDLE4,
        FlxGamepadInputID::TOUCHPAD,
    };
    if (sdlButton < 0 || sdlButton >= static_cast<int>(table.size())) return FlxGamepadInputID::NONE;
    return table[static_cast<size_t>(sdlButton)];
}

} // namespace flixel
