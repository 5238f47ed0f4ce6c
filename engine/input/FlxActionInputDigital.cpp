/*
 * Turns one stored binding into a live answer by looking up its device at each call. The factories
 * cast a key, button or pad code to a plain int, and check and pressTimeMs switch on the device to
 * cast it back. Nothing is cached, so the answer follows whatever FlxG::keys, FlxG::mouse and
 * FlxG::gamepads hold at that moment.
 */
#include "input/FlxActionInputDigital.h"

#include "app/FlxG.h"

#include <cmath>
#include <limits>

namespace flixel {

// The number in inputID has meaning only together with device, so the two must be changed as a
// pair. The deviceID matters for gamepads alone; the keyboard and mouse branches never read it.
FlxActionInputDigital::FlxActionInputDigital(FlxInputDevice device, int inputID, FlxInputState trigger,
                                             int deviceID)
    : device(device), deviceID(deviceID), inputID(inputID), trigger(trigger) {}

std::shared_ptr<FlxActionInputDigital> FlxActionInputDigital::keyboard(FlxKey key, FlxInputState trigger) {
    return std::make_shared<FlxActionInputDigital>(FlxInputDevice::KEYBOARD, static_cast<int>(key), trigger,
                                                   FlxInputDeviceID::FIRST_ACTIVE);
}

std::shared_ptr<FlxActionInputDigital> FlxActionInputDigital::gamepad(FlxGamepadInputID input,
                                                                      FlxInputState trigger, int gamepadID) {
    return std::make_shared<FlxActionInputDigital>(FlxInputDevice::GAMEPAD, static_cast<int>(input), trigger,
                                                   gamepadID);
}

std::shared_ptr<FlxActionInputDigital> FlxActionInputDigital::mouse(int button, FlxInputState trigger) {
    return std::make_shared<FlxActionInputDigital>(FlxInputDevice::MOUSE, button, trigger,
                                                   FlxInputDeviceID::FIRST_ACTIVE);
}

bool FlxActionInputDigital::check() const {
    switch (device) {
    case FlxInputDevice::KEYBOARD:
        return FlxG::keys.checkStatus(static_cast<FlxKey>(inputID), trigger);
    case FlxInputDevice::MOUSE:
        // The range test comes first so that an out-of-range button number answers false and never
        // reaches button().
        return inputID >= 0 && inputID < FlxMouse::BUTTON_COUNT && FlxG::mouse.button(inputID).check(trigger);
    case FlxInputDevice::GAMEPAD: {
        auto input = static_cast<FlxGamepadInputID>(inputID);
        if (deviceID == FlxInputDeviceID::ALL) {
            // Ids can have gaps, so the loop counts pads found instead of stopping at id n. With
            // pad 0 unplugged and pad 1 connected, n is 1: id 0 is null and skipped, id 1 raises
            // seen to 1 and the loop ends. With no pads it never runs.
            for (int id = 0, n = FlxG::gamepads.numActiveGamepads(), seen = 0; seen < n; ++id) {
                FlxGamepad* pad = FlxG::gamepads.getByID(id);
                if (!pad) continue;
                ++seen;
                if (pad->checkStatus(input, trigger)) return true;
            }
            return false;
        }
        // FIRST_ACTIVE is resolved at each call, so when the lowest pad disconnects the binding
        // moves on to the next one.
        FlxGamepad* pad = deviceID == FlxInputDeviceID::FIRST_ACTIVE ? FlxG::gamepads.firstActive()
                                                                    : FlxG::gamepads.getByID(deviceID);
        return pad && pad->checkStatus(input, trigger);
    }
    case FlxInputDevice::NONE:
        return false;
    }
    return false;
}

double FlxActionInputDigital::pressTimeMs() const {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    // Bindings with another trigger, such as a held or released key, have no press moment to
    // report.
    if (trigger != FlxInputState::JUST_PRESSED) return none;
    switch (device) {
    case FlxInputDevice::KEYBOARD:
        return FlxG::keys.pressTimeMs(static_cast<FlxKey>(inputID));
    case FlxInputDevice::MOUSE:
        return inputID >= 0 && inputID < FlxMouse::BUTTON_COUNT ? FlxG::mouse.button(inputID).pressTimeMs() : none;
    case FlxInputDevice::GAMEPAD: {
        auto input = static_cast<FlxGamepadInputID>(inputID);
        if (deviceID == FlxInputDeviceID::ALL) {
            double earliest = none;
            for (int id = 0, n = FlxG::gamepads.numActiveGamepads(), seen = 0; seen < n; ++id) {
                FlxGamepad* pad = FlxG::gamepads.getByID(id);
                if (!pad) continue;
                ++seen;
                const double t = pad->pressTimeMs(input);
                // Pads without a time are skipped; times of NaN, 120 and 95 give 95.
                if (!std::isnan(t) && (std::isnan(earliest) || t < earliest)) earliest = t;
            }
            return earliest;
        }
        FlxGamepad* pad = deviceID == FlxInputDeviceID::FIRST_ACTIVE ? FlxG::gamepads.firstActive()
                                                                    : FlxG::gamepads.getByID(deviceID);
        return pad ? pad->pressTimeMs(input) : none;
    }
    case FlxInputDevice::NONE:
        return none;
    }
    return none;
}

} // namespace flixel
