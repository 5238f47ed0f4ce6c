#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "input/FlxInputState.h"

namespace flixel {

// One digital button. Presses and releases are collected as they arrive and take effect at
// the next update, so every query within a frame gives the same answer. A press and release
// inside one frame still counts as pressed and just pressed in that frame, and as just
// released in the next.
class FlxInput {
public:
    // Physical down at timeMs (the platform clock; NaN when unknown); a press of a button
    // already down (key repeat) changes nothing.
    void press(double timeMs = std::numeric_limits<double>::quiet_NaN()) {
        if (down) return;
        down = true;
        if (!sawPress) pressAt = timeMs;
        sawPress = true;
        sawEvent = true;
    }
    void release() {
        if (!down) return;
        if (!sawEvent) firstWasRelease = true;
        down = false;
        sawEvent = true;
    }

    // Commits the events since the last update as this frame's state.
    void update() {
        justPressedNow = sawPress;
        pressTime = sawPress ? pressAt : std::numeric_limits<double>::quiet_NaN();
        justReleasedNow = releaseNext || firstWasRelease;
        pressedNow = down || sawPress;
        releaseNext = sawPress && !down;
        sawPress = firstWasRelease = sawEvent = false;
    }

    void reset() { *this = FlxInput(); }
    // Hides this frame's state from the rest of the frame (someone else took the input); the
    // physical state stays, so a later release still counts.
    void mask() { pressedNow = justPressedNow = justReleasedNow = false; }

    bool pressed() const { return pressedNow; }
    bool released() const { return !pressedNow; }
    bool justPressed() const { return justPressedNow; }
    bool justReleased() const { return justReleasedNow; }
    // When the first press of this frame's just-pressed happened; NaN when not just pressed or
    // the press came with no time.
    double pressTimeMs() const { return pressTime; }
    // The physical state after the events seen so far.
    bool isDown() const { return down; }

    bool check(FlxInputState state) const {
        switch (state) {
        case FlxInputState::JUST_RELEASED: return justReleasedNow;
        case FlxInputState::RELEASED: return !pressedNow;
        case FlxInputState::PRESSED: return pressedNow;
        case FlxInputState::JUST_PRESSED: return justPressedNow;
        }
        return false;
    }

private:
    bool down = false;
    bool sawPress = false;
    bool sawEvent = false;
    bool firstWasRelease = false;
    bool releaseNext = false;
    bool pressedNow = false;
    bool justPressedNow = false;
    bool justReleasedNow = false;
    double pressAt = std::numeric_limits<double>::quiet_NaN();
    double pressTime = std::numeric_limits<double>::quiet_NaN();
};

} // namespace flixel
