#pragma once

#include <cstdint>

#include "input/FlxInputState.h"

namespace flixel {

// One digital button. Presses and releases are collected as they arrive and take effect at
// the next update, so every query within a frame gives the same answer. A press and release
// inside one frame still counts as pressed and just pressed in that frame, and as just
// released in the next.
class FlxInput {
public:
    // Physical down; a press of a button already down (key repeat) changes nothing.
    void press() {
        if (down) return;
        down = true;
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
};

} // namespace flixel
