#pragma once

#include <gtest/gtest.h>

#include "app/FlxG.h"
#include "input/InputEvent.h"

namespace inputtest {

using namespace flixel;

inline InputEvent keyEvent(FlxKey key, bool down, double timeMs = 0, bool repeat = false) {
    InputEvent e;
    e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    e.key = static_cast<int>(key);
    e.timeMs = timeMs;
    e.repeat = repeat;
    return e;
}

inline InputEvent padEvent(InputEventType type, int instance, int button = 0, double value = 0) {
    InputEvent e;
    e.type = type;
    e.deviceId = instance;
    e.button = button;
    e.value = value;
    return e;
}

inline InputEvent mouseEvent(InputEventType type, double x = 0, double y = 0, int button = 0) {
    InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// Every input device back to nothing pressed, no pads, no camera.
inline void resetInput() {
    FlxG::keys.reset();
    FlxG::mouse.reset();
    FlxG::gamepads.clear();
    FlxG::camera = nullptr;
}

// Each test starts and ends with every device at rest.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { resetInput(); }
    void TearDown() override { resetInput(); }
};

// One frame as the game object runs it: the events, then the devices' update.
inline void frame(std::initializer_list<InputEvent> events = {}) {
    for (const InputEvent& e : events) {
        FlxG::keys.handleEvent(e);
        FlxG::mouse.handleEvent(e);
        FlxG::gamepads.handleEvent(e);
    }
    FlxG::keys.update();
    FlxG::mouse.update();
    FlxG::gamepads.update();
}

} // namespace inputtest
