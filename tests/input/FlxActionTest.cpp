#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "InputTestSupport.h"
#include "input/FlxActionDigital.h"
#include "input/FlxActionSet.h"

using namespace flixel;
using namespace inputtest;

namespace {

using ID = FlxGamepadInputID;

class Actions : public InputTest {};

// Down in frame 1, held in 2, up in 3, nothing in 4.
std::string runFrames(FlxActionDigital& action, const InputEvent& down, const InputEvent& up) {
    std::string got;
    for (int f = 1; f <= 4; ++f) {
        if (f == 1) frame({down});
        else if (f == 3) frame({up});
        else frame();
        bool first = action.check();
        // Checks within a frame agree.
        EXPECT_EQ(first, action.check());
        got += first ? '1' : '0';
    }
    return got;
}

TEST_F(Actions, EachTriggerOverFourFrames) {
    struct Row {
        FlxInputState trigger;
        const char* expected;
    };
    const Row rows[] = {{FlxInputState::PRESSED, "1100"},
                        {FlxInputState::JUST_PRESSED, "1000"},
                        {FlxInputState::JUST_RELEASED, "0010"},
                        {FlxInputState::RELEASED, "0011"}};
    frame({padEvent(InputEventType::GamepadAdded, 5)});
    int a = static_cast<int>(ID::A);
    for (const Row& r : rows) {
        FlxActionDigital keyAction("key");
        keyAction.addKey(FlxKey::Z, r.trigger);
        EXPECT_EQ(runFrames(keyAction, keyEvent(FlxKey::Z, true), keyEvent(FlxKey::Z, false)), r.expected)
            << "keyboard, trigger " << static_cast<int>(r.trigger);

        FlxActionDigital padAction("pad");
        padAction.addGamepad(ID::A, r.trigger, 0);
        EXPECT_EQ(runFrames(padAction, padEvent(InputEventType::GamepadButtonDown, 5, a),
                            padEvent(InputEventType::GamepadButtonUp, 5, a)),
                  r.expected)
            << "gamepad, trigger " << static_cast<int>(r.trigger);
    }
}

TEST_F(Actions, DuplicateBindingsFireOncePerFrame) {
    frame({padEvent(InputEventType::GamepadAdded, 5)});
    FlxActionDigital accept("accept");
    // As re-binding on every title visit leaves them.
    for (int visit = 0; visit < 3; ++visit) {
        accept.addKey(FlxKey::ENTER, FlxInputState::JUST_PRESSED);
        accept.addGamepad(ID::A, FlxInputState::JUST_PRESSED, 0);
    }
    ASSERT_EQ(accept.inputs.size(), 6u);
    frame({keyEvent(FlxKey::ENTER, true), padEvent(InputEventType::GamepadButtonDown, 5, static_cast<int>(ID::A))});
    EXPECT_TRUE(accept.check());
    frame();
    EXPECT_FALSE(accept.check());
}

TEST_F(Actions, GamepadDeviceIds) {
    // Only the second slot holds a pad.
    frame({padEvent(InputEventType::GamepadAdded, 1), padEvent(InputEventType::GamepadAdded, 2),
           padEvent(InputEventType::GamepadRemoved, 1)});
    int up = static_cast<int>(ID::DPAD_UP);
    FlxActionDigital onZero, onOne, first, all;
    onZero.addGamepad(ID::DPAD_UP, FlxInputState::PRESSED, 0);
    onOne.addGamepad(ID::DPAD_UP, FlxInputState::PRESSED, 1);
    first.addGamepad(ID::DPAD_UP, FlxInputState::PRESSED, FlxInputDeviceID::FIRST_ACTIVE);
    all.addGamepad(ID::DPAD_UP, FlxInputState::PRESSED, FlxInputDeviceID::ALL);
    frame({padEvent(InputEventType::GamepadButtonDown, 2, up)});
    EXPECT_FALSE(onZero.check());
    EXPECT_TRUE(onOne.check());
    EXPECT_TRUE(first.check());
    EXPECT_TRUE(all.check());
    EXPECT_EQ(onOne.inputs[0]->device, FlxInputDevice::GAMEPAD);
    EXPECT_EQ(onOne.inputs[0]->deviceID, 1);
    EXPECT_EQ(onOne.inputs[0]->inputID, up);
}

TEST_F(Actions, RemoveKeepsTheOrderOfTheRest) {
    FlxActionDigital up("up");
    up.addGamepad(ID::DPAD_UP, FlxInputState::PRESSED, 0)
        .addKey(FlxKey::W, FlxInputState::PRESSED)
        .addGamepad(ID::LEFT_STICK_DIGITAL_UP, FlxInputState::PRESSED, 0)
        .addKey(FlxKey::UP, FlxInputState::PRESSED);
    EXPECT_EQ(up.inputs[1]->deviceID, FlxInputDeviceID::FIRST_ACTIVE);
    // Walk from the last to the first, taking keyboard inputs out.
    for (size_t i = up.inputs.size(); i-- > 0;)
        if (up.inputs[i]->device == FlxInputDevice::KEYBOARD) up.remove(up.inputs[i]);
    ASSERT_EQ(up.inputs.size(), 2u);
    EXPECT_EQ(up.inputs[0]->inputID, static_cast<int>(ID::DPAD_UP));
    EXPECT_EQ(up.inputs[1]->inputID, static_cast<int>(ID::LEFT_STICK_DIGITAL_UP));

    // A removed input that is destroyed never fires again, even if added elsewhere.
    auto key = FlxActionInputDigital::keyboard(FlxKey::SPACE, FlxInputState::PRESSED);
    FlxActionDigital other;
    other.add(key).add(key);
    EXPECT_EQ(other.inputs.size(), 1u);
    other.remove(key, true);
    EXPECT_TRUE(other.inputs.empty());
    frame({keyEvent(FlxKey::SPACE, true)});
    EXPECT_FALSE(key->check());
}

TEST_F(Actions, SetUpdatesTriggered) {
    FlxActionSet set("player0");
    auto left = std::make_shared<FlxActionDigital>("left");
    left->addKey(FlxKey::A, FlxInputState::PRESSED);
    EXPECT_TRUE(set.add(left));
    EXPECT_FALSE(set.add(left));
    EXPECT_FALSE(set.add(nullptr));
    frame({keyEvent(FlxKey::A, true)});
    set.update();
    EXPECT_TRUE(left->triggered);
    frame({keyEvent(FlxKey::A, false)});
    set.update();
    EXPECT_FALSE(left->triggered);
}

} // namespace

namespace {

// When an action's press happened: the first press of the frame among its bindings, with the
// event's own time; nothing outside the frame it was just pressed in.
TEST_F(Actions, PressTimeIsTheFramesFirstPress) {
    frame({padEvent(InputEventType::GamepadAdded, 5)});
    const int a = static_cast<int>(ID::A);
    InputEvent padDown = padEvent(InputEventType::GamepadButtonDown, 5, a);
    padDown.timeMs = 20.25;

    FlxActionDigital action("left");
    action.addKey(FlxKey::LEFT, FlxInputState::JUST_PRESSED);
    action.addKey(FlxKey::A, FlxInputState::JUST_PRESSED);
    action.addGamepad(ID::A, FlxInputState::JUST_PRESSED, FlxInputDeviceID::ALL);
    FlxActionDigital held("held");
    held.addKey(FlxKey::LEFT, FlxInputState::PRESSED);

    // A tap inside one frame still has its time; the later key and the pad come after it.
    frame({keyEvent(FlxKey::A, true, 31), padDown, keyEvent(FlxKey::LEFT, true, 12.5),
           keyEvent(FlxKey::LEFT, false, 14)});
    EXPECT_DOUBLE_EQ(action.pressTimeMs(), 12.5);
    EXPECT_DOUBLE_EQ(FlxG::keys.pressTimeMs(FlxKey::A), 31);
    // Only a just-pressed binding answers.
    EXPECT_TRUE(std::isnan(held.pressTimeMs()));

    // Held on, a repeat and a second press of a held key change nothing: no new press.
    frame({keyEvent(FlxKey::A, true, 40, true), keyEvent(FlxKey::A, true, 41)});
    EXPECT_TRUE(std::isnan(action.pressTimeMs()));

    // A release and a new press in one frame: the new press's time.
    frame({keyEvent(FlxKey::A, false, 50), keyEvent(FlxKey::A, true, 52)});
    EXPECT_DOUBLE_EQ(action.pressTimeMs(), 52);
    frame({keyEvent(FlxKey::A, false, 60)});
    EXPECT_TRUE(std::isnan(action.pressTimeMs()));
}

} // namespace
