/*
 * Feeds gamepad events through whole input frames and reads the resulting state from FlxG's
 * gamepad list. Events name a pad by its instance id, while the game looks pads up by a small slot
 * id, and the tests follow how the two are matched as pads come and go. Stick and trigger axes are
 * also read as if they were buttons. The last test checks the table from SDL button numbers to
 * input ids.
 */
#include <gtest/gtest.h>

#include "InputTestSupport.h"

using namespace flixel;
using namespace inputtest;

namespace {

using ID = FlxGamepadInputID;

class Gamepads : public InputTest {};

TEST_F(Gamepads, DigitalDirectionsFromAxes) {
    struct Row {
        FlxGamepadAxis axis;
        double value;
        ID expected;
    };
    // Negative Y is up and negative X is left. For LEFT_Y at -0.8 only LEFT_STICK_DIGITAL_UP may
    // be pressed, and the other five directions must stay up.
    const Row rows[] = {
        {FlxGamepadAxis::LEFT_Y, -0.8, ID::LEFT_STICK_DIGITAL_UP},
        {FlxGamepadAxis::LEFT_Y, 0.8, ID::LEFT_STICK_DIGITAL_DOWN},
        {FlxGamepadAxis::LEFT_X, -0.6, ID::LEFT_STICK_DIGITAL_LEFT},
        {FlxGamepadAxis::LEFT_X, 1.0, ID::LEFT_STICK_DIGITAL_RIGHT},
        {FlxGamepadAxis::RIGHT_Y, -0.9, ID::RIGHT_STICK_DIGITAL_UP},
        {FlxGamepadAxis::RIGHT_TRIGGER, 0.9, ID::RIGHT_TRIGGER},
        // Inside the dead zone nothing is pressed; the threshold itself is inside.
        {FlxGamepadAxis::LEFT_Y, -0.5, ID::NONE},
        {FlxGamepadAxis::LEFT_X, 0.3, ID::NONE},
    };
    const ID directions[] = {ID::LEFT_STICK_DIGITAL_UP,   ID::LEFT_STICK_DIGITAL_DOWN,
                             ID::LEFT_STICK_DIGITAL_LEFT, ID::LEFT_STICK_DIGITAL_RIGHT,
                             ID::RIGHT_STICK_DIGITAL_UP,  ID::RIGHT_TRIGGER};
    frame({padEvent(InputEventType::GamepadAdded, 7)});
    // The pad was added with instance id 7 but is found in slot 0, the first free one.
    FlxGamepad* pad = FlxG::gamepads.getByID(0);
    ASSERT_NE(pad, nullptr);
    for (const Row& r : rows) {
        int axis = static_cast<int>(r.axis);
        frame({padEvent(InputEventType::GamepadAxis, 7, axis, r.value)});
        for (ID d : directions) {
            // In a NONE row no direction equals the expected one, so every direction in the list
            // must read as not pressed.
            EXPECT_EQ(pad->pressed(d), d == r.expected) << "axis " << axis << " = " << r.value;
            EXPECT_EQ(pad->justPressed(d), d == r.expected) << "axis " << axis << " = " << r.value;
        }
        // Back to centre, which counts as a release in this frame.
        frame({padEvent(InputEventType::GamepadAxis, 7, axis, 0)});
        if (r.expected != ID::NONE) {
            EXPECT_TRUE(pad->justReleased(r.expected));
        }
        // One frame without events lets the release expire before the next row.
        frame();
    }
}

TEST_F(Gamepads, ButtonsFollowTheFrameRules) {
    frame({padEvent(InputEventType::GamepadAdded, 3)});
    FlxGamepad* pad = FlxG::gamepads.getByID(0);
    ASSERT_NE(pad, nullptr);
    int start = static_cast<int>(ID::START);
    // Both events fall in one frame. The press is reported now and the release a frame later, so a
    // quick tap is not lost to code that looks once per frame.
    frame({padEvent(InputEventType::GamepadButtonDown, 3, start), padEvent(InputEventType::GamepadButtonUp, 3, start)});
    EXPECT_TRUE(pad->justPressed(ID::START));
    EXPECT_EQ(FlxG::gamepads.lastActive(), pad);
    frame();
    EXPECT_TRUE(pad->justReleased(ID::START));
    EXPECT_FALSE(pad->pressed(ID::START));
    // Out-of-range codes are ignored.
    frame({padEvent(InputEventType::GamepadButtonDown, 3, 99), padEvent(InputEventType::GamepadButtonDown, 3, -4)});
    // The tap is over by now, so a press seen here could only come from codes 99 or -4.
    EXPECT_FALSE(pad->anyJustPressed());
}

TEST_F(Gamepads, IdsSurviveUnplugging) {
    frame({padEvent(InputEventType::GamepadAdded, 10), padEvent(InputEventType::GamepadAdded, 11)});
    EXPECT_EQ(FlxG::gamepads.numActiveGamepads(), 2);
    // Input from a pad makes it the last active one, which the removal below must then clear.
    frame({padEvent(InputEventType::GamepadButtonDown, 10, 0)});
    ASSERT_EQ(FlxG::gamepads.lastActive(), FlxG::gamepads.getByID(0));

    // The first pad goes: one is counted, but id 0 holds nothing.
    frame({padEvent(InputEventType::GamepadRemoved, 10)});
    EXPECT_EQ(FlxG::gamepads.numActiveGamepads(), 1);
    EXPECT_EQ(FlxG::gamepads.getByID(0), nullptr);
    EXPECT_EQ(FlxG::gamepads.lastActive(), nullptr);
    ASSERT_NE(FlxG::gamepads.getByID(1), nullptr);
    // The search skips the empty slot 0. Slots do not move up when a pad leaves, so the other pad
    // keeps id 1.
    EXPECT_EQ(FlxG::gamepads.firstActive(), FlxG::gamepads.getByID(1));
    // A negative id and one past the pads in use both give null.
    EXPECT_EQ(FlxG::gamepads.getByID(-1), nullptr);
    EXPECT_EQ(FlxG::gamepads.getByID(5), nullptr);

    // A new pad takes the free id; a repeated connect of a known pad changes nothing.
    frame({padEvent(InputEventType::GamepadAdded, 12), padEvent(InputEventType::GamepadAdded, 11)});
    EXPECT_EQ(FlxG::gamepads.numActiveGamepads(), 2);
    ASSERT_NE(FlxG::gamepads.getByID(0), nullptr);
    // Instance id 12 in slot 0 shows that the slot was reused and the repeated connect of 11 did
    // not take it.
    EXPECT_EQ(FlxG::gamepads.getByID(0)->instanceId, 12);
    // Events of an unknown pad go nowhere.
    frame({padEvent(InputEventType::GamepadButtonDown, 99, 0)});
    EXPECT_FALSE(FlxG::gamepads.getByID(0)->pressed(ID::A));
}

TEST(GamepadInputID, SdlButtonTable) {
    EXPECT_EQ(gamepadInputFromSdlButton(0), ID::A);
    EXPECT_EQ(gamepadInputFromSdlButton(3), ID::Y);
    EXPECT_EQ(gamepadInputFromSdlButton(6), ID::START);
    EXPECT_EQ(gamepadInputFromSdlButton(11), ID::DPAD_UP);
    EXPECT_EQ(gamepadInputFromSdlButton(14), ID::DPAD_RIGHT);
    EXPECT_EQ(gamepadInputFromSdlButton(21), ID::NONE);
    EXPECT_EQ(gamepadInputFromSdlButton(-1), ID::NONE);
    // Every mapped button is a real slot, and no two SDL buttons share one.
    bool seen[FLX_GAMEPAD_INPUT_LIMIT] = {};
    // Numbers 0 to 20 must each map to a slot of their own; 21 and -1, just outside, gave NONE
    // above.
    for (int b = 0; b <= 20; ++b) {
        int code = static_cast<int>(gamepadInputFromSdlButton(b));
        ASSERT_GE(code, 0);
        // Asserted before the code is used as an index into seen.
        ASSERT_LT(code, FLX_GAMEPAD_INPUT_LIMIT);
        EXPECT_FALSE(seen[code]) << "SDL button " << b;
        seen[code] = true;
        EXPECT_LT(code, static_cast<int>(ID::LEFT_STICK_DIGITAL_UP)) << "derived inputs are never sent";
    }
}

} // namespace
