/*
 * Feeds made-up key events into the shared FlxG::keys and checks which checks of a Controls object
 * answer. frame() stands for one game frame, and firing() builds on it to hold a single key,
 * collect the names that fire and let the key go again. The bindings live in each Controls object,
 * but the key state is shared by the whole process, so a test that leaves a key down would change
 * what the next one sees.
 */
#include <gtest/gtest.h>

#include "Controls.h"
#include "app/FlxG.h"
#include "input/InputEvent.h"

using flixel::FlxG;
using flixel::FlxKey;

namespace {
// One frame of keyboard input: the events, then the devices' per-frame update.
void frame(std::initializer_list<std::pair<FlxKey, bool>> events) {
    // All events go in before the single update, so a key sent as down here counts as just pressed
    // once frame() returns.
    for (auto [key, down] : events) {
        flixel::InputEvent e;
        e.type = down ? flixel::InputEventType::KeyDown : flixel::InputEventType::KeyUp;
        e.key = static_cast<int>(key);
        FlxG::keys.handleEvent(e);
    }
    FlxG::keys.update();
}

// Resets on both sides of a test, so neither a key left down by an earlier test nor one left by a
// failed assertion carries over.
struct KeyboardFixture : ::testing::Test {
    void SetUp() override { FlxG::keys.reset(); }
    void TearDown() override { FlxG::keys.reset(); }
};

using ControlsTest = KeyboardFixture;

// Which controls fire while only `key` is held down on its first frame.
std::string firing(Controls& c, FlxKey key) {
    frame({{key, true}});
    std::string out;
    // Names are joined in the order of the calls below, so the strings in the case table must list
    // them in that order: ENTER under Solo gives "ACCEPT PAUSE", never "PAUSE ACCEPT".
    auto mark = [&](bool on, const char* name) {
        if (on) out += std::string(out.empty() ? "" : " ") + name;
    };
    mark(c.UP(), "UP");
    mark(c.DOWN(), "DOWN");
    mark(c.LEFT(), "LEFT");
    mark(c.RIGHT(), "RIGHT");
    mark(c.ACCEPT(), "ACCEPT");
    mark(c.BACK(), "BACK");
    mark(c.PAUSE(), "PAUSE");
    mark(c.RESET(), "RESET");
    mark(c.CHEAT(), "CHEAT");
    // The release takes one frame and the empty frame after it lets the just-released state pass.
    // Without them the key would still be down in the next call.
    frame({{key, false}});
    frame({});
    return out;
}
} // namespace

TEST_F(ControlsTest, KeySchemesBindTheirTables) {
    struct Case {
        KeyboardScheme scheme;
        FlxKey key;
        const char* fires;
    };
    // Some keys change meaning with the scheme: P pauses under Solo, does nothing under Duo(true)
    // and goes back under Duo(false). An empty string means no check fires.
    const Case cases[] = {
        {KeyboardScheme::Solo(), FlxKey::J, "UP"},
        {KeyboardScheme::Solo(), FlxKey::W, ""},
        {KeyboardScheme::Solo(), FlxKey::UP, "UP"},
        {KeyboardScheme::Solo(), FlxKey::F, "DOWN"},
        {KeyboardScheme::Solo(), FlxKey::D, "LEFT"},
        {KeyboardScheme::Solo(), FlxKey::K, "RIGHT"},
        {KeyboardScheme::Solo(), FlxKey::ENTER, "ACCEPT PAUSE"},
        {KeyboardScheme::Solo(), FlxKey::ESCAPE, "BACK PAUSE"},
        {KeyboardScheme::Solo(), FlxKey::P, "PAUSE"},
        {KeyboardScheme::Solo(), FlxKey::R, "RESET"},
        {KeyboardScheme::Duo(true), FlxKey::W, "UP"},
        {KeyboardScheme::Duo(true), FlxKey::A, "LEFT"},
        {KeyboardScheme::Duo(true), FlxKey::D, "RIGHT"},
        {KeyboardScheme::Duo(true), FlxKey::G, "ACCEPT"},
        {KeyboardScheme::Duo(true), FlxKey::ENTER, "ACCEPT"},
        {KeyboardScheme::Duo(true), FlxKey::P, ""},
        {KeyboardScheme::Duo(false), FlxKey::UP, "UP"},
        {KeyboardScheme::Duo(false), FlxKey::W, ""},
        {KeyboardScheme::Duo(false), FlxKey::O, "ACCEPT"},
        {KeyboardScheme::Duo(false), FlxKey::P, "BACK"},
        {KeyboardScheme::Duo(false), FlxKey::ENTER, "PAUSE"},
        {KeyboardScheme::Duo(false), FlxKey::BACKSPACE, "RESET"},
        {KeyboardScheme::None(), FlxKey::UP, ""},
        {KeyboardScheme::Custom(), FlxKey::ENTER, ""},
    };
    for (const Case& c : cases) {
        Controls controls("player0", c.scheme);
        EXPECT_EQ(firing(controls, c.key), c.fires)
            << "scheme " << static_cast<int>(c.scheme.kind) << c.scheme.duoFirst << " key " << static_cast<int>(c.key);
    }
}

TEST_F(ControlsTest, HeldJustPressedAndJustReleasedOverThreeFrames) {
    Controls c("player0", KeyboardScheme::Solo());
    frame({{FlxKey::UP, true}});
    EXPECT_TRUE(c.UP());
    EXPECT_TRUE(c.UP_P());
    EXPECT_FALSE(c.UP_R());
    // No event arrives, yet the key stays down: UP() holds while UP_P() lasts for the press frame
    // only.
    frame({});
    EXPECT_TRUE(c.UP());
    EXPECT_FALSE(c.UP_P());
    frame({{FlxKey::UP, false}});
    EXPECT_FALSE(c.UP());
    EXPECT_TRUE(c.UP_R());
    frame({});
    EXPECT_FALSE(c.UP_R());
}

TEST_F(ControlsTest, SchemeSwitchWithAndWithoutReset) {
    Controls c("player0", KeyboardScheme::Duo(true));
    // Without a second argument the old bindings are dropped, so W from Duo(true) stops firing.
    c.setKeyboardScheme(KeyboardScheme::Solo());
    EXPECT_EQ(firing(c, FlxKey::W), "");
    EXPECT_EQ(firing(c, FlxKey::J), "UP");
    Controls both("player0", KeyboardScheme::Duo(true));
    // Passing false adds the Solo keys on top of the Duo ones.
    both.setKeyboardScheme(KeyboardScheme::Solo(), false);
    EXPECT_EQ(firing(both, FlxKey::W), "UP");
    EXPECT_EQ(firing(both, FlxKey::J), "UP");
    // The up arrow is now bound twice; one press still fires once per check.
    EXPECT_EQ(firing(both, FlxKey::UP), "UP");
}

TEST_F(ControlsTest, BindingCountsAndRemovalKeepGamepadInputs) {
    Controls c("player0", KeyboardScheme::None());
    c.bindKeys(Control::UP, {static_cast<int>(FlxKey::W), static_cast<int>(FlxKey::UP)});
    c.bindKeys(Control::ACCEPT, {static_cast<int>(FlxKey::Z)});
    c.addDefaultGamepad(0);
    size_t total = 0;
    for (auto& a : c.digitalActions) total += a->inputs.size();
    // W+UP on three up actions, Z on accept, then 2 buttons x 3 actions x 4 directions + A, B, START, Y.
    EXPECT_EQ(total, 6u + 1u + 24u + 4u);
    // Takes away the 7 keyboard inputs of the 35 and leaves the 28 gamepad ones.
    c.removeKeyboard();
    total = 0;
    for (auto& a : c.digitalActions) {
        total += a->inputs.size();
        for (auto& in : a->inputs) EXPECT_EQ(in->device, flixel::FlxInputDevice::GAMEPAD);
    }
    EXPECT_EQ(total, 28u);
}
