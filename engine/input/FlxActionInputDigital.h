#pragma once

#include <memory>

#include "input/FlxGamepadInputID.h"
#include "input/FlxInputDevice.h"
#include "input/FlxInputState.h"
#include "input/FlxKey.h"

namespace flixel {

// One binding of a digital action: a key, mouse button or gamepad button in a trigger
// state. It reads the device's state for the current frame (FlxG::keys, FlxG::mouse,
// FlxG::gamepads), so checks within a frame agree.
class FlxActionInputDigital {
public:
    FlxActionInputDigital(FlxInputDevice device, int inputID, FlxInputState trigger,
                          int deviceID = FlxInputDeviceID::FIRST_ACTIVE);

    static std::shared_ptr<FlxActionInputDigital> keyboard(FlxKey key, FlxInputState trigger);
    // gamepadID: a pad's id, FIRST_ACTIVE or ALL. A pad that is not connected never fires.
    static std::shared_ptr<FlxActionInputDigital> gamepad(FlxGamepadInputID input, FlxInputState trigger,
                                                          int gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    // inputID: 0 left, 1 middle, 2 right.
    static std::shared_ptr<FlxActionInputDigital> mouse(int button, FlxInputState trigger);

    FlxInputDevice device;
    // Keyboard inputs carry FIRST_ACTIVE.
    int deviceID;
    // A FlxKey code, a FlxGamepadInputID code or a mouse button.
    int inputID;
    FlxInputState trigger;

    bool check() const;
    // For a just-pressed binding that fires this frame: when its press happened (platform
    // clock, ms). NaN otherwise, or when the device gave no time.
    double pressTimeMs() const;
    // A destroyed input never fires again.
    void destroy() { device = FlxInputDevice::NONE; }
};

} // namespace flixel
