/*
 * Checks how key events become per-frame state: pressed, just pressed and just released. Events
 * are handed to FlxG's global keyboard first, and the update that follows turns them into the
 * state read for that frame. One table drives short event sequences through this cycle; the other
 * tests cover lookup by name, the ANY key, key lists and the record of a frame's events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"

using namespace flixel;
using namespace inputtest;

namespace {

// One frame's events for the key under test: 'd' down, 'u' up, 'r' a repeated down.
struct KeyCase {
    const char* name;
    // One string per frame, its letters in order of arrival; an empty string is a frame without
    // events. The expected list needs an entry for each of them.
    std::vector<std::string> frames;
    // Per frame: pressed, justPressed, justReleased, as "PJR" letters or '-'.
    std::vector<std::string> expected;
};

class KeyboardFrames : public ::testing::TestWithParam<KeyCase> {
protected:
    // The keyboard is global, so keys left down by an earlier test would otherwise show up here.
    void SetUp() override { resetInput(); }
};

TEST_P(KeyboardFrames, StatePerFrame) {
    const KeyCase& c = GetParam();
    for (size_t f = 0; f < c.frames.size(); ++f) {
        for (char ev : c.frames[f]) {
            // A repeat is also a down event, told apart only by its repeat flag.
            bool down = ev != 'u';
            FlxG::keys.handleEvent(keyEvent(FlxKey::J, down, 0, ev == 'r'));
        }
        // Runs after the frame's events and before any read; it also ends the previous frame's
        // just-pressed and just-released state.
        FlxG::keys.update();
        std::string got;
        got += FlxG::keys.pressed(FlxKey::J) ? 'P' : '-';
        got += FlxG::keys.justPressed(FlxKey::J) ? 'J' : '-';
        got += FlxG::keys.justReleased(FlxKey::J) ? 'R' : '-';
        EXPECT_EQ(got, c.expected[f]) << c.name << ", frame " << f + 1;
        // Several reads in a frame agree; other keys stay untouched.
        EXPECT_EQ(FlxG::keys.pressed(FlxKey::J), got[0] == 'P');
        EXPECT_FALSE(FlxG::keys.pressed(FlxKey::K));
    }
}

// In "du" the key reads as pressed for that frame, and its release shows in the next. In "tap, tap
// again" that late release meets the second press, so frame 2 shows all three letters. "dud" ends
// with the key down, so it stays pressed and no release is reported until the real one.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyboardFrames,
    ::testing::Values(KeyCase{"held over frames", {"d", "", "u"}, {"PJ-", "P--", "--R"}},
                      KeyCase{"down and up in one frame", {"du", "", ""}, {"PJ-", "--R", "---"}},
                      KeyCase{"repeats do not re-trigger", {"d", "r", "rr"}, {"PJ-", "P--", "P--"}},
                      KeyCase{"up then down in one frame", {"d", "ud", ""}, {"PJ-", "PJR", "P--"}},
                      KeyCase{"tap, tap again next frame", {"du", "du", ""}, {"PJ-", "PJR", "--R"}},
                      KeyCase{"stray up", {"u", "", ""}, {"---", "---", "---"}},
                      KeyCase{"down, up, down", {"dud", "", "u"}, {"PJ-", "P--", "--R"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names: "down, up, down"
        // becomes "down__up__down".
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(Keyboard, NamesAnyAndLists) {
    resetInput();
    frame({keyEvent(FlxKey::ENTER, true)});
    EXPECT_TRUE(FlxG::keys.justPressed("ENTER"));
    // Names match whatever their case, and an unknown name simply reads as not pressed.
    EXPECT_TRUE(FlxG::keys.justPressed("enter"));
    EXPECT_FALSE(FlxG::keys.justPressed("NOT_A_KEY"));
    EXPECT_TRUE(FlxG::keys.justPressed(FlxKey::ANY));
    EXPECT_TRUE(FlxG::keys.anyJustPressed({FlxKey::SPACE, FlxKey::ENTER}));
    EXPECT_FALSE(FlxG::keys.anyPressed({FlxKey::SPACE, FlxKey::ESCAPE}));
    frame();
    EXPECT_FALSE(FlxG::keys.justPressed(FlxKey::ANY));
    EXPECT_TRUE(FlxG::keys.pressed(FlxKey::ANY));
    frame({keyEvent(FlxKey::ENTER, false)});
    EXPECT_TRUE(FlxG::keys.justReleased(FlxKey::ANY));
    EXPECT_FALSE(FlxG::keys.pressed(FlxKey::ANY));
    // Codes outside the table are ignored, not read out of bounds.
    frame({keyEvent(static_cast<FlxKey>(9999), true), keyEvent(FlxKey::NONE, true)});
    EXPECT_FALSE(FlxG::keys.pressed(FlxKey::ANY));
}

TEST(Keyboard, KeyNameTable) {
    struct Row {
        const char* name;
        FlxKey key;
    };
    for (Row r : {Row{"A", FlxKey::A}, Row{"ENTER", FlxKey::ENTER}, Row{"SEVEN", FlxKey::SEVEN},
                  Row{"NINE", FlxKey::NINE}, Row{"BACKSPACE", FlxKey::BACKSPACE}, Row{"F12", FlxKey::F12},
                  Row{"ANY", FlxKey::ANY}, Row{"NUMPADSLASH", FlxKey::NUMPADSLASH}}) {
        // Asserted first, because the next line dereferences the result.
        ASSERT_TRUE(flxKeyFromString(r.name)) << r.name;
        EXPECT_EQ(*flxKeyFromString(r.name), r.key) << r.name;
        EXPECT_EQ(flxKeyToString(r.key), r.name);
    }
    EXPECT_FALSE(flxKeyFromString(""));
    // The whole name has to match; a known name with something after it finds nothing.
    EXPECT_FALSE(flxKeyFromString("ENTERX"));
}

TEST(Keyboard, FrameEventsInArrivalOrderWithTimes) {
    resetInput();
    frame({keyEvent(FlxKey::LEFT, true, 10.5), keyEvent(FlxKey::DOWN, true, 11.25),
           keyEvent(FlxKey::LEFT, true, 12, true), keyEvent(FlxKey::LEFT, false, 14)});
    const auto& events = FlxG::keys.frameEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].key, FlxKey::LEFT);
    EXPECT_TRUE(events[0].down);
    EXPECT_DOUBLE_EQ(events[0].timeMs, 10.5);
    EXPECT_EQ(events[1].key, FlxKey::DOWN);
    // Repeats trigger no new press, but they are kept in the event list and marked.
    EXPECT_TRUE(events[2].repeat);
    EXPECT_FALSE(events[3].down);
    EXPECT_DOUBLE_EQ(events[3].timeMs, 14);
    // Events belong to their own frame only.
    frame();
    EXPECT_TRUE(FlxG::keys.frameEvents().empty());
}

} // namespace
