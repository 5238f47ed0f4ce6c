#pragma once

#include <array>

#include "input/FlxGamepadInputID.h"
#include "input/FlxInput.h"
#include "input/FlxInputState.h"
#include "input/InputEvent.h"

namespace flixel {

// One connected game controller. Like the keyboard, its state changes only at update, so
// every query in a frame agrees. The left and right stick's digital directions and the
// trigger buttons are pressed while their axis is beyond digitalThreshold.
class FlxGamepad {
public:
    FlxGamepad(int id, int instanceId) : id(id), instanceId(instanceId) {}

    // The game's number for this pad (0 for the first connected), kept until it disconnects.
    const int id;
    // The platform's instance id, as carried in events.
    const int instanceId;
    double digitalThreshold = 0.5;

    // A button or axis event of this pad; true when it counts as activity (a press, or an
    // axis pushed past the threshold).
    bool handleEvent(const InputEvent& event);
    void update();
    void reset();

    bool pressed(FlxGamepadInputID input) const { return checkStatus(input, FlxInputState::PRESSED); }
    bool justPressed(FlxGamepadInputID input) const { return checkStatus(input, FlxInputState::JUST_PRESSED); }
    bool justReleased(FlxGamepadInputID input) const { return checkStatus(input, FlxInputState::JUST_RELEASED); }
    bool released(FlxGamepadInputID input) const { return checkStatus(input, FlxInputState::RELEASED); }
    bool checkStatus(FlxGamepadInputID input, FlxInputState state) const;
    // When the button's press of this frame happened (NaN: not just pressed, or a stick or
    // trigger read as a button, which has no time).
    double pressTimeMs(FlxGamepadInputID input) const;
    bool anyJustPressed() const { return justPressedCount > 0; }
    // The last value the axis reported.
    double getAxis(FlxGamepadAxis axis) const;

private:
    void deriveFromAxes();
    void setDigital(FlxGamepadInputID input, bool down);

    std::array<FlxInput, FLX_GAMEPAD_INPUT_LIMIT> inputs{};
    std::array<double, FLX_GAMEPAD_AXIS_COUNT> axes{};
    int justPressedCount = 0;
};

} // namespace flixel
