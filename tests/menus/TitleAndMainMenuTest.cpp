/*
 * Runs the title screen and the main menu on game time and key presses. A first start fills in
 * save, settings, services and mods, then waits before it builds the intro; from then on the
 * music's beats drive the credits until beat 16 or Enter ends them. Later visits find the static
 * initialized flag set and show the title at once. The remaining tests follow the confirm and back
 * keys through main menu, free play, options and story menu, where a confirm that leaves the
 * screen blocks further input.
 */
#include "MenuTestSupport.h"

#include <fstream>

#include "Alphabet.h"
#include "FreeplayState.h"
#include "OptionsMenu.h"
#include "Polymod.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"

using namespace flixel;
using namespace menus_test;

namespace {

using TitleTest = MenuTest;
using MainMenuTest = MenuTest;

// A pointer held by the title says nothing about whether the sprite is still on screen, so the
// running state is asked. Without a state the answer is false.
bool stateHolds(const std::shared_ptr<FlxBasic>& member) {
    auto* state = FlxG::state();
    return state && state->contains(member);
}

TEST(IntroText, SplitsLinesAndParts) {
    using Lines = std::vector<std::vector<std::string>>;
    EXPECT_EQ(TitleState::splitIntroText("one"), (Lines{{"one"}}));
    EXPECT_EQ(TitleState::splitIntroText("a--b\nc"), (Lines{{"a", "b"}, {"c"}}));
    // No line is dropped: an empty one becomes a single empty part, and a newline at the end adds
    // one more. Spaces around the dashes stay.
    EXPECT_EQ(TitleState::splitIntroText("x\n\ny"), (Lines{{"x"}, {""}, {"y"}}));
    EXPECT_EQ(TitleState::splitIntroText(" a -- b \n"), (Lines{{" a ", " b "}, {""}}));
    // Four dashes are two separators with an empty part between them.
    EXPECT_EQ(TitleState::splitIntroText("a----b"), (Lines{{"a", "", "b"}}));
}

TEST_F(TitleTest, StartUpWorkAndTheIntro) {
    LogCapture log;
    game->start([] { return std::make_shared<TitleState>(); });
    auto& title = current<TitleState>();
    EXPECT_EQ(log.count("assets (DEFAULT)"), 1);
    EXPECT_TRUE(FlxG::save.isBound());
    EXPECT_EQ(FlxG::save.name(), "marrowtune");
    EXPECT_EQ(Settings::fpsCap.get(), 120) << "defaults are filled in";
    EXPECT_NE(PlayerSettings::player1, nullptr);
    EXPECT_TRUE(DiscordClient::running());
    EXPECT_FALSE(title.curWacky.empty()) << "one intro line is picked";
    EXPECT_EQ(Polymod::params().modRoot, "mods");
    EXPECT_EQ(Polymod::params().dirs, std::vector<std::string>{"introMod"});
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::current_path() / "assets" / "replays"));
    EXPECT_EQ(StoryMenuState::weekUnlocked.size(), 2u) << "a first run has no saved unlocks to repair";

    // Enter before the intro exists does nothing.
    tap(FlxKey::ENTER);
    EXPECT_FALSE(title.skippedIntro);
    EXPECT_EQ(title.logoBl, nullptr);
    seconds(1);
    ASSERT_NE(title.logoBl, nullptr);
    EXPECT_TRUE(TitleState::initialized);
    EXPECT_EQ(Conductor::bpm, 102);
    ASSERT_NE(FlxTransitionableState::defaultTransIn, nullptr);
    EXPECT_EQ(FlxTransitionableState::defaultTransIn->duration, 1);
    EXPECT_EQ(FlxTransitionableState::defaultTransOut->duration, 0.7);
    EXPECT_EQ(FlxTransitionableState::defaultTransOut->direction.y, 1);
    EXPECT_EQ(title.transOut, FlxTransitionableState::defaultTransOut);
    ASSERT_NE(FlxG::sound.music, nullptr);
    EXPECT_NE(FlxG::sound.music->name.find("freakyMenu"), std::string::npos);
    EXPECT_FALSE(FlxG::mouse.visible);

    // The beat script, on the music's clock.
    struct Beat {
        int beat;
        size_t lines;
        bool ngShown, cgameShown;
    };
    // The rows must stay in rising order, since the loop only waits for a beat and cannot go back
    // to one already past.
    const Beat beats[] = {{5, 2, true, false}, {8, 0, false, false}, {11, 1, false, false},
                          {12, 2, false, true}, {13, 0, false, false}};
    for (const auto& b : beats) {
        SCOPED_TRACE(b.beat);
        // At 102 beats a minute and 120 steps a second a beat takes about 71 steps, so even the 16
        // beats to the end need some 1130 of the 2000 allowed. Music that stands still fails the
        // checks and does not hang the test.
        int guard = 0;
        while (title.curBeat < b.beat && guard++ < 2000) step();
        step();
        EXPECT_EQ(title.textGroup->length(), b.lines);
        EXPECT_EQ(title.ngSpr->visible, b.ngShown);
        EXPECT_EQ(title.cgame->visible, b.cgameShown);
        EXPECT_NEAR(Conductor::songPosition, FlxG::sound.music->time(), 1e-9);
    }
    EXPECT_FALSE(title.skippedIntro);
    int guard = 0;
    while (title.curBeat < 16 && guard++ < 2000) step();
    EXPECT_TRUE(title.skippedIntro);
    EXPECT_FALSE(stateHolds(title.credGroup));
    EXPECT_TRUE(stateHolds(title.cgame)) << "the second credit stays";
    EXPECT_TRUE(FlxG::camera->flashActive());
}

TEST_F(TitleTest, EnterSkipsThenConfirms) {
    game->start([] { return std::make_shared<TitleState>(); });
    auto& title = current<TitleState>();
    seconds(1.2);
    // The intro exists by now, so the first Enter only ends the credits. The second starts the
    // move to the main menu, and a third finds it already under way.
    tap(FlxKey::ENTER);
    EXPECT_TRUE(title.skippedIntro);
    EXPECT_FALSE(title.transitioning);
    EXPECT_FALSE(stateHolds(title.credGroup));
    EXPECT_FALSE(stateHolds(title.ngSpr));
    tap(FlxKey::ENTER);
    EXPECT_TRUE(title.transitioning);
    EXPECT_EQ(title.titleText->animation.name(), "press");
    tap(FlxKey::ENTER);
    // The out-transition runs first (0.7 s).
    EXPECT_NE(currentOrNull<TitleState>(), nullptr);
    EXPECT_TRUE(waitFor<MainMenuState>(1.5));
}

TEST_F(TitleTest, LaterVisitsSkipTheCreditsAndStartServicesOnce) {
    LogCapture log;
    game->start([] { return std::make_shared<TitleState>(); });
    seconds(1.2);
    ASSERT_TRUE(TitleState::initialized);
    // The saved unlock list now exists: each later visit repairs it up to four entries.
    FlxG::save.data["weekUnlocked"] = {true, true};
    // Two saved entries grow by one on each visit, 2 to 3 to 4, and stop there.
    const size_t expectedSizes[] = {3, 4, 4};
    for (size_t expected : expectedSizes) {
        const FlxState* old = FlxG::state();
        FlxG::switchState(std::make_shared<TitleState>());
        ASSERT_TRUE(waitForNew<TitleState>(old, 2));
        step(2);
        auto& title = current<TitleState>();
        EXPECT_EQ(StoryMenuState::weekUnlocked.size(), expected);
        EXPECT_TRUE(StoryMenuState::weekUnlocked[0]);
        seconds(1.1);
        EXPECT_TRUE(title.skippedIntro) << "later visits show the title at once";
    }
    EXPECT_EQ(log.count("Discord Client initialized"), 1);
    EXPECT_EQ(log.count("assets (DEFAULT)"), 4) << "the rest of the start-up work repeats";

    struct Repair {
        std::vector<bool> before, after;
    };
    // A list shorter than four gets a true in front, which pushes the rest back: {true, false}
    // becomes {true, true, false}, opening week 1. A full list keeps its length and only has its
    // first entry set.
    const Repair repairs[] = {
        {{false, true, true, true}, {true, true, true, true}},
        {{true, false}, {true, true, false}}, // the true goes in front
        {{false}, {true, false}},
    };
    for (const auto& r : repairs) {
        StoryMenuState::weekUnlocked = r.before;
        const FlxState* old = FlxG::state();
        FlxG::switchState(std::make_shared<TitleState>());
        ASSERT_TRUE(waitForNew<TitleState>(old, 2));
        step(2);
        EXPECT_EQ(StoryMenuState::weekUnlocked, r.after);
    }
}

TEST_F(TitleTest, TitleMainMenuFreePlayBackThenIntoASong) {
    game->start([] { return std::make_shared<TitleState>(); });
    seconds(1.2);
    tap(FlxKey::ENTER);
    tap(FlxKey::ENTER);
    ASSERT_TRUE(waitFor<MainMenuState>(1.5));
    auto& menu = current<MainMenuState>();
    seconds(1.2); // the fade in
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu.curSelected, 1);
    EXPECT_EQ(menu.menuItems->members[1]->animation.name(), "selected");
    tap(FlxKey::ENTER);
    EXPECT_TRUE(menu.selectedSomethin);
    tap(FlxKey::UP);
    EXPECT_EQ(menu.curSelected, 1) << "input is ignored after a confirm";
    ASSERT_TRUE(waitFor<FreeplayState>(2.5));
    auto& freeplay = current<FreeplayState>();
    seconds(1.2);
    tap(FlxKey::ESCAPE);
    ASSERT_TRUE(waitFor<MainMenuState>(1.5));
    seconds(1.2);
    // This is a new main menu with its first entry selected, so free play has to be picked again.
    tap(FlxKey::DOWN);
    tap(FlxKey::ENTER);
    ASSERT_TRUE(waitFor<FreeplayState>(2.5));
    (void)freeplay;
    seconds(1.2);
    tap(FlxKey::ENTER);
    ASSERT_TRUE(waitFor<PlayState>(1.5));
    ASSERT_NE(PlayState::SONG, nullptr);
    EXPECT_EQ(PlayState::SONG->song, "Cobblewick");
    EXPECT_EQ(PlayState::storyDifficulty, 0);
    EXPECT_FALSE(PlayState::isStoryMode);
}

TEST_F(MainMenuTest, ItemsWrapAndBothKeysInOneFrameCancel) {
    auto& menu = startOn<MainMenuState>();
    step();
    EXPECT_EQ(menu.menuItems->members[0]->animation.name(), "selected");
    // Four entries, so going up from 0 wraps to 3.
    tap(FlxKey::UP);
    EXPECT_EQ(menu.curSelected, 3);
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu.curSelected, 0);
    // Pushed without a step between them, so both keys go down in the same frame. Two taps would
    // also end on 0 and prove nothing.
    game->platform.pushKey(FlxKey::UP, true);
    game->platform.pushKey(FlxKey::DOWN, true);
    step();
    EXPECT_EQ(menu.curSelected, 0);
    for (auto& item : menu.menuItems->members)
        EXPECT_NEAR(item->x + item->width / 2, FlxG::width / 2.0, 0.5) << "items stay centred";
}

TEST_F(MainMenuTest, VersionTextAndKeyboardScheme) {
    struct Case {
        bool watermark, dfjk;
        const char* version;
        KeyboardScheme scheme;
    };
    const Case cases[] = {{true, false, "0.2.7.1 MRT - 1.4.2 Vell Engine", KeyboardScheme::Duo(true)},
                          {false, true, "0.2.7.1", KeyboardScheme::Solo()}};
    for (const auto& c : cases) {
        // The settings come before the menu, because its text is read right after the start,
        // without a step in between.
        GameStartup::run({.services = false, .settings = {{"watermark", c.watermark}, {"dfjk", c.dfjk}}});
        game->start([] { return std::make_shared<MainMenuState>(); });
        auto& menu = current<MainMenuState>();
        EXPECT_EQ(menu.versionShit->text(), c.version);
        EXPECT_EQ(PlayerSettings::player1->controls.keyboardScheme, c.scheme);
    }
}

TEST_F(MainMenuTest, TippingPageOpensOnlyAsAWebAddress) {
    EXPECT_EQ(MainMenuState::browserAddress("example.org/tip"), "http://example.org/tip");
    EXPECT_EQ(MainMenuState::browserAddress("https://example.org/tip"), "https://example.org/tip");
    EXPECT_EQ(MainMenuState::browserAddress("javascript:alert(1)"), "http://javascript:alert(1)");
    EXPECT_EQ(MainMenuState::browserAddress("file:///etc/passwd"), "http://file:///etc/passwd");

    auto& menu = startOn<MainMenuState>();
    step();
    tap(FlxKey::DOWN);
    tap(FlxKey::DOWN);
    tap(FlxKey::ENTER);
    EXPECT_TRUE(game->platform.openedURLs.empty()) << "no address set, nothing opened";
    MainMenuState::tipPageOverride = "example.org/tip";
    // This entry leaves the menu open, so a second Enter opens the page again.
    tap(FlxKey::ENTER);
    tap(FlxKey::ENTER);
    EXPECT_EQ(game->platform.openedURLs, (std::vector<std::string>{"http://example.org/tip", "http://example.org/tip"}));
    EXPECT_FALSE(menu.selectedSomethin);
    tap(FlxKey::UP);
    EXPECT_EQ(menu.curSelected, 1) << "the menu stays usable";
}

TEST_F(MainMenuTest, ConfirmFlickersAndFadesTheRest) {
    auto& menu = startOn<MainMenuState>();
    step();
    tap(FlxKey::ENTER);
    EXPECT_TRUE(menu.selectedSomethin);
    // Half a second in, the other entries are fading while the chosen one is still there. The
    // story menu has to be up within about 1.6 seconds of the confirm.
    seconds(0.5);
    EXPECT_LT(static_cast<double>(menu.menuItems->members[1]->alpha), 1);
    EXPECT_TRUE(menu.menuItems->members[0]->alive);
    seconds(0.6);
    EXPECT_TRUE(waitFor<StoryMenuState>(0.5));
}

TEST_F(MainMenuTest, OptionsStandInFlushesAndGoesBack) {
    auto& menu = startOn<MainMenuState>();
    step();
    // Up from the first entry wraps to the last, the options.
    tap(FlxKey::UP);
    tap(FlxKey::ENTER);
    (void)menu;
    ASSERT_TRUE(waitFor<OptionsMenu>(2));
    // Changed in memory only. No flush is called here, so finding 12 in the file after one step
    // proves that the screen wrote it.
    FlxG::save.data["offset"] = 12;
    step();
    std::ifstream in(FlxG::save.filePath());
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Parsing without exceptions turns bad text into a value that is no object, so the assertion
    // below can print what was read.
    auto record = nlohmann::json::parse(saved, nullptr, false);
    ASSERT_TRUE(record.is_object()) << saved;
    EXPECT_EQ(record.value("offset", 0), 12) << "the options screen writes the save every frame";
    tap(FlxKey::ESCAPE);
    EXPECT_TRUE(waitFor<MainMenuState>(1));
}

TEST_F(MainMenuTest, BackGoesToANewTitle) {
    startOn<MainMenuState>();
    step();
    tap(FlxKey::ESCAPE);
    EXPECT_TRUE(waitFor<TitleState>(1));
}

} // namespace
