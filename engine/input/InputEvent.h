#pragma once

#include <cstdint>

namespace flixel {

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    TextInput,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    GamepadAdded,
    GamepadRemoved,
    GamepadButtonDown,
    GamepadButtonUp,
    GamepadAxis,
    FocusGained,
    FocusLost,
    Resize,
    Quit,
};

// One platform event, in arrival order, with its time in milliseconds since start.
struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    double timeMs = 0;
    // FlxKey code for key events.
    int key = -1;
    // Mouse button (0 left, 1 middle, 2 right) or gamepad button id.
    int button = 0;
    // Gamepad instance id.
    int deviceId = 0;
    // Mouse position in window pixels, wheel steps, or gamepad axis value (-1..1) with axis in button.
    double x = 0;
    double y = 0;
    double value = 0;
    bool repeat = false;
    // UTF-8 text for TextInput, NUL-terminated.
    char text[32] = {};
};

} // namespace flixel
