#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/FlxActionInputDigital.h"

namespace flixel {

// A named on/off action with no callback: check() is true in a frame when any of its inputs
// is in its trigger state. The same key bound twice still makes one true answer per check.
class FlxActionDigital {
public:
    explicit FlxActionDigital(std::string name = "") : name(std::move(name)) {}

    std::string name;
    // In binding order.
    std::vector<std::shared_ptr<FlxActionInputDigital>> inputs;
    // The result of the last update (FlxActionSet::update); check() never needs it.
    bool triggered = false;

    FlxActionDigital& addKey(FlxKey key, FlxInputState trigger);
    FlxActionDigital& addGamepad(FlxGamepadInputID input, FlxInputState trigger,
                                 int gamepadID = FlxInputDeviceID::FIRST_ACTIVE);
    FlxActionDigital& addMouse(int button, FlxInputState trigger);
    // The same input object is not added twice.
    FlxActionDigital& add(std::shared_ptr<FlxActionInputDigital> input);
    // Takes the input out, keeping the order of the rest; destroy also makes it inert.
    void remove(const std::shared_ptr<FlxActionInputDigital>& input, bool destroy = false);
    void removeAll(bool destroy = false);

    bool check() const;
    // The earliest press time among its just-pressed bindings that fire this frame (platform
    // clock, ms); NaN when none carries a time.
    double pressTimeMs() const;
    void update() { triggered = check(); }
};

} // namespace flixel
