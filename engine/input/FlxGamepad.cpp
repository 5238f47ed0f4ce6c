/*
 * Gathers one pad's events between frames and commits them at update. Button events go straight
 * into the FlxInput of their code, while axis events only store a value. At update the stored axes
 * are first turned into presses and releases of the stick and trigger codes, then each input is
 * committed, so both kinds follow the same frame rules.
 */
#include "input/FlxGamepad.h"

#include <cmath>
#include <limits>

namespace flixel {

namespace {
bool validInput(int code) { return code >= 0 && code < FLX_GAMEPAD_INPUT_LIMIT; }
} // namespace

bool FlxGamepad::handleEvent(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::GamepadButtonDown:
        if (!validInput(event.button)) return false;
        inputs[event.button].press(event.timeMs);
        return true;
    case InputEventType::GamepadButtonUp:
        if (validInput(event.button)) inputs[event.button].release();
        return false;
    case InputEventType::GamepadAxis: {
        if (event.button < 0 || event.button >= FLX_GAMEPAD_AXIS_COUNT) return false;
        // A NaN or infinite reading counts as a centred axis, which keeps the threshold
        // comparisons meaningful.
        double v = std::isfinite(event.value) ? event.value : 0.0;
        double before = axes[event.button];
        axes[event.button] = v;
        // Only the crossing counts as activity: with a threshold of 0.5, going from 0.3 to 0.7
        // returns true, but 0.7 to 0.9 returns false.
        return std::abs(v) > digitalThreshold && std::abs(before) <= digitalThreshold;
    }
    default:
        return false;
    }
}

void FlxGamepad::update() {
    // Must come before the loop, or stick and trigger presses would show up one frame late.
    deriveFromAxes();
    justPressedCount = 0;
    for (FlxInput& input : inputs) {
        input.update();
        justPressedCount += input.justPressed();
    }
}

void FlxGamepad::reset() {
    for (FlxInput& input : inputs) input.reset();
    // Without this a stick held over the reset would be pressed again at the next update.
    axes.fill(0);
    justPressedCount = 0;
}

bool FlxGamepad::checkStatus(FlxGamepadInputID input, FlxInputState state) const {
    int code = static_cast<int>(input);
    return validInput(code) && inputs[code].check(state);
}

double FlxGamepad::pressTimeMs(FlxGamepadInputID input) const {
    const int code = static_cast<int>(input);
    return validInput(code) ? inputs[code].pressTimeMs() : std::numeric_limits<double>::quiet_NaN();
}

double FlxGamepad::getAxis(FlxGamepadAxis axis) const {
    int i = static_cast<int>(axis);
    return i >= 0 && i < FLX_GAMEPAD_AXIS_COUNT ? axes[i] : 0.0;
}

void FlxGamepad::deriveFromAxes() {
    double t = digitalThreshold;
    auto axis = [this](FlxGamepadAxis a) { return axes[static_cast<int>(a)]; };
    // The comparisons are strict, so an axis at exactly the threshold presses neither direction.
    // Only the latest axis value is seen here: a flick out and back between two updates makes no
    // press.
    setDigital(FlxGamepadInputID::LEFT_STICK_DIGITAL_UP, axis(FlxGamepadAxis::LEFT_Y) < -t);
    setDigital(FlxGamepadInputID::LEFT_STICK_DIGITAL_DOWN, axis(FlxGamepadAxis::LEFT_Y) > t);
    setDigital(FlxGamepadInputID::LEFT_STICK_DIGITAL_LEFT, axis(FlxGamepadAxis::LEFT_X) < -t);
    setDigital(FlxGamepadInputID::LEFT_STICK_DIGITAL_RIGHT, axis(FlxGamepadAxis::LEFT_X) > t);
    setDigital(FlxGamepadInputID::RIGHT_STICK_DIGITAL_UP, axis(FlxGamepadAxis::RIGHT_Y) < -t);
    setDigital(FlxGamepadInputID::RIGHT_STICK_DIGITAL_DOWN, axis(FlxGamepadAxis::RIGHT_Y) > t);
    setDigital(FlxGamepadInputID::RIGHT_STICK_DIGITAL_LEFT, axis(FlxGamepadAxis::RIGHT_X) < -t);
    setDigital(FlxGamepadInputID::RIGHT_STICK_DIGITAL_RIGHT, axis(FlxGamepadAxis::RIGHT_X) > t);
    setDigital(FlxGamepadInputID::LEFT_TRIGGER, axis(FlxGamepadAxis::LEFT_TRIGGER) > t);
    setDigital(FlxGamepadInputID::RIGHT_TRIGGER, axis(FlxGamepadAxis::RIGHT_TRIGGER) > t);
}

void FlxGamepad::setDigital(FlxGamepadInputID id, bool down) {
    FlxInput& input = inputs[static_cast<int>(id)];
    // Runs on every update; FlxInput ignores a press while down and a release while up, so a held
    // stick is just pressed only once.
    if (down) input.press();
    else input.release();
}

} // namespace flixel
