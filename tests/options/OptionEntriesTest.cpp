/*
 * Checks the entries of the options menu both as plain objects and through the open screen. A
 * press or a step changes a setting, which is then read back from the save, from the entry's row
 * text or from the line at the bottom of the screen. Entries share Settings,
 * Conductor::safeFrames, Main::watermarks and the static OptionsMenu::versionShit, so the tests
 * put these into a known state before the checks that depend on them.
 */
#include "OptionsTestSupport.h"

#include <stdexcept>

#include "Conductor.h"
#include "OptionCatagory.h"
#include "Options.h"
#include "Settings.h"
#include "text/FPS.h"
#include "util/Std.h"

using namespace options_test;
using flixel::Std;

namespace {

// An entry that overrides nothing it is asked for.
class Bare : public Option {
public:
    // The only override, so press, left and right run the base bodies, which throw.
    std::string updateDisplay() override { return "bare"; }
};

TEST(OptionModel, GroupsShareTheirListAndRemoveTheFirstOccurrence) {
    auto list = std::make_shared<OptionCatagory::List>();
    OptionCatagory misc("Misc", list);
    auto a = Option::make<Bare>();
    auto b = Option::make<Bare>();
    list->push_back(a);
    // Comparing addresses shows that the group uses the caller's list itself and not a copy, which
    // is why addOption below changes list too.
    EXPECT_EQ(&misc.getOptions(), list.get());
    misc.addOption(b);
    misc.addOption(a);
    ASSERT_EQ(list->size(), 3u);
    misc.removeOption(a);
    // The list was a, b, a. Only the first a goes, which leaves b, a.
    EXPECT_EQ(*list, (OptionCatagory::List{b, a}));
    // A new object matches nothing in the list: entries are removed by identity, and removing an
    // absent one does nothing.
    misc.removeOption(Option::make<Bare>());
    EXPECT_EQ(list->size(), 2u);

    // The base bodies are never reached by a well-made entry.
    for (auto call : {+[](Option& o) { o.press(); }, +[](Option& o) { o.left(); }, +[](Option& o) { o.right(); }}) {
        // The unary plus turns each lambda into a plain function pointer. Their own types all
        // differ, so the loop's list could not hold them as they are.
        try {
            call(*a);
            ADD_FAILURE() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "stub!");
        }
    }
}

class OptionEntries : public OptionsTest {};

// Every entry's first row text is its updateDisplay() for the settings at construction.
TEST_F(OptionEntries, FirstRowTextFollowsTheSettings) {
    prepareStart();
    auto check = [](const char* when) {
        // Entries fix their text when they are built, so each state of the settings needs a new
        // menu.
        OptionsMenu menu;
        for (const OptionCatagory& group : menu.options)
            for (const auto& entry : group.getOptions())
                EXPECT_EQ(entry->getDisplay(), entry->updateDisplay()) << when;
        // The lambda returns a copy of the groups, so they can still be read after the menu is
        // destroyed.
        return menu.options;
    };
    auto defaults = check("defaults");
    std::vector<std::string> gameplay;
    for (const auto& e : defaults[0].getOptions()) gameplay.push_back(e->getDisplay());
    EXPECT_EQ(gameplay, (std::vector<std::string>{"WASD", "Ghost Tapping", "Safe Frames", "FPS Cap", "Scroll Speed",
                                                  "Accuracy Mode: Complex", "Customize Gameplay"}));
    EXPECT_EQ(defaults[0].getOptions()[0]->getDescription(), "");
    std::vector<bool> values;
    for (const auto& e : defaults[0].getOptions()) values.push_back(e->getAccept());
    // The three true values are Safe Frames, FPS Cap and Scroll Speed, the rows that step a value
    // with LEFT and RIGHT.
    EXPECT_EQ(values, (std::vector<bool>{false, false, true, true, true, false, false}));

    for (BoolSetting setting : {Settings::dfjk, Settings::ghost, Settings::downscroll, Settings::songPosition,
                                Settings::distractions, Settings::fpsRain, Settings::accuracyDisplay,
                                Settings::npsDisplay, Settings::fps})
        setting.set(!setting.get());
    Settings::accuracyMod.set(0);
    // This flag is a static of Main and not one of the settings flipped in the loop.
    Main::watermarks = false;
    auto flipped = check("flipped");
    EXPECT_EQ(flipped[1].getOptions()[1]->getDisplay(), "Downscroll");
    EXPECT_EQ(flipped[0].getOptions()[5]->getDisplay(), "Accuracy Mode: Accurate");
    EXPECT_EQ(flipped[2].getOptions()[2]->getDisplay(), "Watermarks off");
}

// Each toggle through the screen: its row before and after ACCEPT, what it stored, what it did.
TEST_F(OptionEntries, TogglesFlipTheirSettingAndRelabelTheirRow) {
    openUnderMain<OptionsMenu>();
    ASSERT_NE(main->fpsCounter, nullptr);
    main->fpsCounter->setTextColor(0x123456);
    // group and row are positions in the menu, so reordering the entries means changing these
    // numbers. stored is JSON because accuracyMod keeps a number where the others keep booleans.
    struct Case {
        int group, row;
        const char* key;
        const char* before;
        const char* after;
        nlohmann::json stored;
    };
    const Case cases[] = {
        {0, 0, "dfjk", "WASD", "DFJK", true},
        {0, 1, "ghost", "Ghost Tapping", "No Ghost Tapping", false},
        {0, 5, "accuracyMod", "Accuracy Mode: Complex", "Accuracy Mode: Accurate", 0},
        {1, 0, "songPosition", "Song Position off", "Song Position on", true},
        {1, 1, "downscroll", "Upscroll", "Downscroll", true},
        {1, 2, "distractions", "Distractions on", "Distractions off", false},
        {1, 3, "fpsRain", "FPS Rainbow off", "FPS Rainbow on", true},
        {1, 4, "accuracyDisplay", "Accuracy on", "Accuracy off", false},
        {1, 5, "npsDisplay", "NPS Display off", "NPS Display on", true},
        {2, 0, "fps", "FPS Counter off", "FPS Counter on", true},
        {2, 2, "watermark", "Watermarks on", "Watermarks off", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        enterGroup(c.group);
        selectRow(c.row);
        EXPECT_EQ(rows()[c.row], c.before);
        press(FlxKey::ENTER);
        EXPECT_EQ(rows()[c.row], c.after);
        EXPECT_EQ(saved(c.key), c.stored);
        // Goes back to the list of groups, where the next enterGroup has to start.
        press(FlxKey::ESCAPE);
    }
    EXPECT_TRUE(main->fpsCounter->visible);
    // The rainbow toggle resets the counter to white; the frames since may have coloured it.
    EXPECT_FALSE(Main::watermarks);

    // DFJK on: the Solo layout.
    Controls& controls = PlayerSettings::player1->controls;
    EXPECT_EQ(controls.keyboardScheme, KeyboardScheme::Solo());
    // Feeds one key straight into the keyboard state and asks a single action about it. The reset
    // before clears keys held earlier, and the one after keeps this key from reaching the next
    // call or the screen.
    auto fires = [&](FlxKey key, bool (Controls::*action)() const) {
        flixel::InputEvent e;
        e.type = flixel::InputEventType::KeyDown;
        e.key = static_cast<int>(key);
        FlxG::keys.reset();
        FlxG::keys.handleEvent(e);
        FlxG::keys.update();
        bool on = (controls.*action)();
        FlxG::keys.reset();
        return on;
    };
    auto layout = [&] {
        return std::vector<bool>{fires(FlxKey::W, &Controls::UP), fires(FlxKey::J, &Controls::UP),
                                 fires(FlxKey::ENTER, &Controls::ACCEPT), fires(FlxKey::ESCAPE, &Controls::BACK)};
    };
    // UP has moved from W to J, while ENTER and ESCAPE work in both layouts.
    EXPECT_EQ(layout(), (std::vector<bool>{false, true, true, true}));
    enterGroup(0);
    press(FlxKey::ENTER);
    EXPECT_EQ(rows()[0], "WASD");
    EXPECT_EQ(layout(), (std::vector<bool>{true, false, true, true}));
}

TEST_F(OptionEntries, RainbowToggleTurnsTheCounterWhite) {
    openUnderMain<OptionsMenu>();
    // Any colour but white will do; otherwise the check below would pass without the toggle doing
    // anything.
    main->fpsCounter->setTextColor(0x123456);
    enterGroup(1);
    selectRow(3);
    down(FlxKey::ENTER);
    frames();
    // Checked in the toggle's own frame, before the screen base animates the colours.
    EXPECT_EQ(main->fpsCounter->textColor(), 0xFFFFFFu);
    EXPECT_EQ(saved("fpsRain"), true);
}

// A mistyped stored setting reads as its default: the toggle stores a proper boolean, the
// step starts from the default.
TEST_F(OptionEntries, AMistypedSettingReadsAsItsDefault) {
    prepareStart();
    FlxG::save.data["downscroll"] = "yes";
    FlxG::save.data["ghost"] = 0;
    FlxG::save.data["scrollSpeed"] = "fast";
    // The values above went straight into the save data, behind the back of Settings, so they have
    // to be read again.
    Settings::reload();
    DownscrollOption entry("d");
    EXPECT_EQ(entry.updateDisplay(), "Upscroll");
    EXPECT_TRUE(entry.press());
    EXPECT_EQ(saved("downscroll"), true);
    GhostTapOption ghost("g");
    // The stored 0 is a number and does not count as false. The default, on, applies, and so the
    // press stores false.
    EXPECT_EQ(ghost.updateDisplay(), "Ghost Tapping");
    EXPECT_TRUE(ghost.press());
    EXPECT_EQ(saved("ghost"), false);
    ScrollSpeedOption speed("s");
    speed.right();
    EXPECT_NEAR(saved("scrollSpeed").get<double>(), 1.1, 1e-12);
}

// The value entries at and beside their bounds; the bottom line shows each accepted step.
TEST_F(OptionEntries, ValueEntriesStepWithinTheirBounds) {
    open<OptionsMenu>();
    frames();
    // The trailing underscore keeps the entry from hiding the helper frames().
    Judgement frames_("Customize your Hit Timings (LEFT or RIGHT)");
    // from is the value before the step, and figures is null where the step must be refused and no
    // line is written.
    struct Window {
        int from;
        bool right;
        bool accepted;
        const char* figures;
    };
    // TOTAL is the new number of frames at 60 a second, in milliseconds cut to a whole number: 11
    // steps down to 10, and 10 * 1000 / 60 gives 166. Accepted steps may still end outside the
    // range of 1 to 20, as 25 to 24 does.
    const Window windows[] = {
        {11, false, true, "SIK: 45ms GD: 90ms BD: 135ms SHT: 155ms TOTAL: 166ms"},
        {10, true, true, "SIK: 50ms GD: 99ms BD: 149ms SHT: 171ms TOTAL: 183ms"},
        {2, false, true, "SIK: 4ms GD: 9ms BD: 13ms SHT: 15ms TOTAL: 16ms"},
        {19, true, true, "SIK: 90ms GD: 181ms BD: 271ms SHT: 311ms TOTAL: 333ms"},
        {1, false, false, nullptr},
        {20, true, false, nullptr},
        // A stored value beyond the bounds is refused, not stepped further away.
        {0, false, false, nullptr},
        {-3, false, false, nullptr},
        {25, true, false, nullptr},
        // ... but may step back toward them.
        {25, false, true, "SIK: 108ms GD: 217ms BD: 325ms SHT: 373ms TOTAL: 400ms"},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.from);
        Conductor::safeFrames = w.from;
        // A marker text, so that a refused step which rewrote the line would be noticed.
        OptionsMenu::versionShit->setText("before");
        EXPECT_EQ(w.right ? frames_.right() : frames_.left(), w.accepted);
        if (!w.accepted) {
            EXPECT_EQ(Conductor::safeFrames, w.from);
            EXPECT_EQ(bottomLine(), "before");
            continue;
        }
        const int now = w.from + (w.right ? 1 : -1);
        EXPECT_EQ(saved("frames"), now);
        EXPECT_EQ(Conductor::safeFrames, now);
        EXPECT_EQ(bottomLine(), "Current Safe Frames: " + std::to_string(now) +
                                    " - Description - Customize your Hit Timings (LEFT or RIGHT) - " + w.figures);
    }
    EXPECT_TRUE(frames_.press());

    FPSCapOption cap("c");
    struct Cap {
        double from;
        bool right;
        double to;
    };
    // Steps are 10 wide and must end within 50 to 300. A step that would cross a bound is refused,
    // not shortened: 55 would become 45, so it stays 55, and 295 stays 295.
    for (const Cap& c : {Cap{60, false, 50}, Cap{50, false, 50}, Cap{55, false, 55}, Cap{290, true, 300},
                         Cap{300, true, 300}, Cap{295, true, 295}}) {
        Settings::fpsCap.set(c.from);
        OptionsMenu::versionShit->setText("before");
        EXPECT_EQ(c.right ? cap.right() : cap.left(), c.from != c.to) << c.from;
        EXPECT_EQ(saved("fpsCap"), c.to);
        const std::string line = c.from != c.to ? "Current FPS Cap: " + Std::string(c.to) + " - Description - c" : "before";
        EXPECT_EQ(bottomLine(), line);
    }

    ScrollSpeedOption speed("s");
    Settings::scrollSpeed.set(1);
    OptionsMenu::versionShit->setText("before");
    // At its lower bound this entry answers true and writes the line again with the value still 1,
    // unlike the FPS cap, which refuses.
    EXPECT_TRUE(speed.left());
    EXPECT_EQ(saved("scrollSpeed"), 1.0);
    EXPECT_EQ(bottomLine(), "Current Scroll Speed: 1 - Description - s");
    for (int i = 0; i < 10; ++i) speed.right();
    // Ten additions of 0.1 carry their rounding errors along, so the stored double lands just
    // above 2. The line below shows it rounded.
    EXPECT_EQ(saved("scrollSpeed").get<double>(), 2.000000000000001);
    EXPECT_EQ(bottomLine(), "Current Scroll Speed: 2 - Description - s");
    Settings::scrollSpeed.set(9.95);
    speed.right();
    // 9.95 + 0.1 would be 10.05, and the speed is held at 10. Here a step past the bound is
    // shortened, where the FPS cap would refuse it.
    EXPECT_EQ(saved("scrollSpeed"), 10.0);
    EXPECT_FALSE(speed.press());
    EXPECT_FALSE(cap.press());
}

// Outside the options screen a value entry still steps and stores; only the line is skipped.
TEST_F(OptionEntries, ValueEntriesWorkWithNoScreen) {
    prepareStart();
    // The test depends on this: with a line left over from an earlier screen, the case of having
    // none would not be tried.
    ASSERT_EQ(OptionsMenu::versionShit, nullptr);
    ScrollSpeedOption speed("s");
    EXPECT_TRUE(speed.right());
    EXPECT_EQ(saved("scrollSpeed").get<double>(), 1.1);
    Conductor::safeFrames = 10;
    Judgement judgement("j");
    EXPECT_TRUE(judgement.right());
    EXPECT_EQ(Conductor::safeFrames, 11);
}

} // namespace
