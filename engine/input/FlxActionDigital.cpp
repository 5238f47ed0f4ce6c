/*
 * Combines several bindings into one on/off action by asking each in turn and keeping no input
 * state of its own. The add helpers build a binding and pass it through add, which returns the
 * action so calls can be chained.
 */
#include "input/FlxActionDigital.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace flixel {

FlxActionDigital& FlxActionDigital::addKey(FlxKey key, FlxInputState trigger) {
    return add(FlxActionInputDigital::keyboard(key, trigger));
}

FlxActionDigital& FlxActionDigital::addGamepad(FlxGamepadInputID input, FlxInputState trigger, int gamepadID) {
    return add(FlxActionInputDigital::gamepad(input, trigger, gamepadID));
}

FlxActionDigital& FlxActionDigital::addMouse(int button, FlxInputState trigger) {
    return add(FlxActionInputDigital::mouse(button, trigger));
}

FlxActionDigital& FlxActionDigital::add(std::shared_ptr<FlxActionInputDigital> input) {
    // Duplicates are judged by pointer, so two separately built bindings of one key both go in.
    if (input && std::find(inputs.begin(), inputs.end(), input) == inputs.end()) inputs.push_back(std::move(input));
    return *this;
}

void FlxActionDigital::remove(const std::shared_ptr<FlxActionInputDigital>& input, bool destroy) {
    auto it = std::find(inputs.begin(), inputs.end(), input);
    if (it == inputs.end()) return;
    // Other holders of the shared pointer see the binding go inert too.
    if (destroy) (*it)->destroy();
    inputs.erase(it);
}

void FlxActionDigital::removeAll(bool destroy) {
    if (destroy)
        for (auto& input : inputs) input->destroy();
    inputs.clear();
}

bool FlxActionDigital::check() const {
    for (const auto& input : inputs)
        if (input->check()) return true;
    return false;
}

double FlxActionDigital::pressTimeMs() const {
    double earliest = std::numeric_limits<double>::quiet_NaN();
    for (const auto& input : inputs) {
        const double t = input->pressTimeMs();
        // The isnan(earliest) test lets the first real time in, since comparing with NaN is false.
        if (!std::isnan(t) && (std::isnan(earliest) || t < earliest)) earliest = t;
    }
    return earliest;
}

} // namespace flixel
