/*
 * Checks settings end to end from a table: each case changes one setting by key presses on the
 * options screen, then opens a play screen or the main menu and measures the result. Most play
 * checks rely on the chart from playChart, whose single note sits at 3000 ms in the left lane. The
 * loop erases the save and reopens the options screen before each case, so no change leaks into
 * the next.
 */
#include "OptionsTestSupport.h"

#include <functional>

#include "BackgroundGirls.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "Note.h"
#include "display/FlxBar.h"
#include "display/FlxSprite.h"
#include "play/PlaySupport.h"

using namespace options_test;

namespace {

// The helpers are public because the lambdas in the table work on a plain SettingsTakeEffect
// reference, through which protected members cannot be reached.
class SettingsTakeEffect : public OptionsTest {
public:
    // A song made in code, started as free play starts one.
    PlayState& playChart(const std::string& name = "Effects") {
        PlayState::SONG = playtest::ChartBuilder(name).section(true, {{3000, 0}}).build();
        PlayState::songOffset = 0;
        PlayState::isStoryMode = false;
        PlayState::storyWeek = 0;
        FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
        EXPECT_TRUE(waitFor<PlayState>(1));
        return current<PlayState>();
    }
    // Gives up quietly after 2400 frames, so a stalled song shows up as a failure in the caller's
    // own checks.
    void playUntil(double songTime) {
        for (int i = 0; i < 120 * 20 && Conductor::songPosition < songTime; ++i) frames();
    }
    // A lane key pressed once the song clock reaches the time.
    void laneAt(double songTime, FlxKey key) {
        playUntil(songTime);
        press(key);
    }
    // Counts held frames, unlike press, which holds for one; settings that repeat while held move
    // once for each of the n.
    void hold(FlxKey key, int n) {
        down(key);
        frames(n);
        up(key);
        frames();
    }
};

// Each setting changed on the options screen, seen on the next play screen or menu.
TEST_F(SettingsTakeEffect, OnTheNextScreen) {
    struct Case {
        const char* setting;
        // On the options screen, after its first frame.
        std::function<void(SettingsTakeEffect&)> change;
        std::function<void(SettingsTakeEffect&)> check;
    };
    // The returned lambda outlives this call, so it copies group, row and act.
    auto entry = [](int group, int row, std::function<void(SettingsTakeEffect&)> act) {
        return [=](SettingsTakeEffect& t) {
            t.enterGroup(group);
            t.selectRow(row);
            act(t);
        };
    };
    auto accept = [](SettingsTakeEffect& t) { t.press(FlxKey::ENTER); };
    auto rightTimes = [](int n) {
        return [n](SettingsTakeEffect& t) {
            for (int i = 0; i < n; ++i) t.press(FlxKey::RIGHT);
        };
    };
    const Case cases[] = {
        {"ghost", entry(0, 1, accept),
         [](SettingsTakeEffect& t) {
             t.playChart();
             t.laneAt(1000, FlxKey::DOWN);
             // The press comes 2000 ms before the only note, so it can hit nothing and counts as
             // one miss.
             EXPECT_EQ(PlayState::misses, 1);
         }},
        {"downscroll", entry(1, 1, accept),
         [](SettingsTakeEffect& t) { EXPECT_DOUBLE_EQ(t.playChart().strumLine->y, 555); }},
        {"frames", entry(0, 2, rightTimes(10)),
         [](SettingsTakeEffect& t) {
             t.playChart();
             // 300 ms late still hits inside a 333 ms window (166 ms lets the note go by).
             t.laneAt(3300, FlxKey::LEFT);
             EXPECT_EQ(PlayState::shits, 1);
         }},
        {"scrollSpeed", entry(0, 4, rightTimes(10)),
         [](SettingsTakeEffect& t) {
             auto& play = t.playChart();
             t.playUntil(1500);
             ASSERT_FALSE(play.notes->members.empty());
             const Note& note = *play.notes->members[0];
             const double ahead = note.strumTime - Conductor::songPosition;
             // Ten steps of 0.1 take the speed from 1 to 2. With the note 1500 ms ahead, 0.45 *
             // 1500 is 675 pixels at speed 1, so it should sit about 1350 below the strum line;
             // the quotient is the speed.
             EXPECT_NEAR((note.y - play.strumLine->y) / (0.45 * ahead), 2, 0.01);
         }},
        {"offset",
         [](SettingsTakeEffect& t) { t.hold(FlxKey::RIGHT, 100); },
         [](SettingsTakeEffect& t) {
             auto& play = t.playChart();
             ASSERT_FALSE(play.unspawnNotes.empty());
             // No value entry is selected on the group list, so 100 held frames add 0.1 each: 10
             // in all, moving the note from 3000 to 3010. The tolerance absorbs the rounding of
             // the repeated sum.
             EXPECT_NEAR(play.unspawnNotes.front()->strumTime, 3010, 1e-6);
         }},
        {"accuracyMod", entry(0, 5, accept),
         [](SettingsTakeEffect& t) {
             auto& play = t.playChart();
             // About 60 ms late: a "good", worth 75 % by the fixed weights.
             t.laneAt(3060, FlxKey::LEFT);
             EXPECT_EQ(PlayState::goods, 1);
             // With a single note judged, the accuracy is just that note's weight.
             EXPECT_DOUBLE_EQ(play.accuracy, 75);
         }},
        {"songPosition", entry(1, 0, accept),
         [](SettingsTakeEffect& t) {
             auto& play = t.playChart();
             t.playUntil(100);
             ASSERT_NE(PlayState::songPosBar, nullptr);
             // A bar that exists but is not a member would not be on the screen, so both are
             // checked.
             EXPECT_TRUE(play.members.end() !=
                         std::find(play.members.begin(), play.members.end(), PlayState::songPosBar));
         }},
        {"accuracyDisplay", entry(1, 4, accept),
         [](SettingsTakeEffect& t) {
             auto& play = t.playChart();
             EXPECT_DOUBLE_EQ(play.scoreTxt->x, play.healthBarBG->x + play.healthBarBG->width / 2);
         }},
        {"npsDisplay", entry(1, 5, accept),
         [](SettingsTakeEffect& t) {
             auto& play = t.playChart();
             t.playUntil(100);
             EXPECT_NE(play.scoreTxt->text().find("NPS"), std::string::npos) << play.scoreTxt->text();
         }},
        {"distractions", entry(1, 2, accept),
         [](SettingsTakeEffect& t) {
             auto& play = t.playChart("Roses");
             ASSERT_NE(play.bgGirls, nullptr);
             // Turning distractions off still builds the girls; they are just never added to the
             // screen.
             EXPECT_EQ(std::find(play.members.begin(), play.members.end(), play.bgGirls), play.members.end());
         }},
        {"watermark", entry(2, 2, accept),
         [](SettingsTakeEffect& t) {
             FlxG::switchState(std::make_shared<MainMenuState>());
             ASSERT_TRUE(t.waitFor<MainMenuState>(1));
             EXPECT_EQ(t.current<MainMenuState>().versionShit->text(), MainMenuState::gameVer);
         }},
        {"dfjk", entry(0, 0, accept),
         [](SettingsTakeEffect& t) {
             // The scheme is cleared first, so finding Solo afterwards shows that opening the main
             // menu applied the saved choice.
             PlayerSettings::player1->controls.setKeyboardScheme(KeyboardScheme::None());
             FlxG::switchState(std::make_shared<MainMenuState>());
             ASSERT_TRUE(t.waitFor<MainMenuState>(1));
             EXPECT_EQ(PlayerSettings::player1->controls.keyboardScheme, KeyboardScheme::Solo());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Erased before open, which binds the save again. Without this, downscroll from the second
        // case would still be on in the later ones. Main::watermarks is a static of its own and is
        // set back separately.
        FlxG::save.erase();
        Main::watermarks = true;
        open<OptionsMenu>();
        frames();
        c.change(*this);
        // A failed ASSERT inside check leaves only that lambda, so the remaining cases still run.
        c.check(*this);
    }
}

} // namespace
