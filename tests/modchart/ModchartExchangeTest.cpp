/*
 * Checks the per-frame exchange between the Lua globals and the play screen: the host writes
 * songPos, calls update, then reads the script's globals back into cameras, strums and HUD. Some
 * tests set a global from outside and step one frame; others let the script's own hooks write it.
 * Both then look at the screen objects, since these show whether a value was really read back.
 */
#include "ModchartSupport.h"

#include "Character.h"
#include "HealthIcon.h"
#include "display/FlxBar.h"
#include "display/FlxCamera.h"
#include "display/FlxObject.h"
#include "text/FlxText.h"

using namespace modcharttest;
using flixel::FlxG;

namespace {

// Sets a global of the open state to the value of a Lua expression.
void setGlobal(const char* name, const std::string& expression) {
    // Builds a statement such as "cameraAngle = 12.5", so a case can hold any Lua expression, a
    // table or coroutine included. A failed ASSERT leaves just this helper; the calling test
    // carries on.
    ASSERT_EQ(luaL_dostring(PlayState::lua, (std::string(name) + " = " + expression).c_str()), 0) << expression;
}

// Takes the score text as the reference and expects the other five parts to agree with it, so a
// half-hidden HUD fails here whatever the caller compares.
bool hudShown(PlayState& p) {
    const bool shown = p.scoreTxt->visible;
    for (const flixel::FlxBasic* hud : {static_cast<flixel::FlxBasic*>(p.healthBarBG.get()),
                                        static_cast<flixel::FlxBasic*>(p.healthBar.get()),
                                        static_cast<flixel::FlxBasic*>(p.iconP1.get()),
                                        static_cast<flixel::FlxBasic*>(p.iconP2.get()),
                                        static_cast<flixel::FlxBasic*>(p.vellEngineWatermark.get())})
        EXPECT_EQ(hud->visible, shown);
    return shown;
}

} // namespace

TEST(ModchartExchange, VisibilityGlobalsFollowTheTruthRule) {
    PlayRunner runner;
    PlayState& play = intoScriptedSong(runner, "");
    struct Case {
        const char* value;
        bool truth;
    };
    // The numbers behave as if cut to whole ones and compared with zero: 0.5 becomes 0 and is
    // false, -1.5 becomes -1 and is true. Text counts by its word, so 'true' holds but '1' does
    // not.
    const Case cases[] = {{"true", true}, {"'true'", true}, {"1", true},   {"0.5", false},
                          {"0", false},   {"nil", false},   {"'1'", false}, {"-1.5", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        setGlobal("showOnlyStrums", c.value);
        setGlobal("strumLine2Visible", c.value);
        // Held at 1 while the other two vary, so the opponent's four strums must stay visible in
        // every case.
        setGlobal("strumLine1Visible", "1");
        runner.step();
        EXPECT_EQ(hudShown(play), !c.truth);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(play.playerStrums->members[i]->visible, c.truth);
            EXPECT_TRUE(play.strumLineNotes->members[i]->visible);
        }
    }
    EXPECT_TRUE(play.modchart->isOpen());
}

TEST(ModchartExchange, ReadBacksTakeNumbersBooleansAndTexts) {
    PlayRunner runner;
    PlayState& play = intoScriptedSong(runner, "");
    struct Case {
        const char* value;
        double angle;
        bool unsupported;
    };
    // Text yields its leading number, so '7.25deg' gives 7.25. Nil and a table give 0 quietly; a
    // function or a coroutine gives 0 too but logs a line.
    const Case cases[] = {
        {"12.5", 12.5, false}, {"true", 1, false},  {"'7.25deg'", 7.25, false}, {"nil", 0, false},
        {"{}", 0, false},      {"print", 0, true},  {"coroutine.create(print)", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new capture per case, so the count covers this one assignment and frame.
        LogCapture log;
        setGlobal("cameraAngle", c.value);
        runner.step();
        EXPECT_DOUBLE_EQ(FlxG::camera->angle, c.angle);
        EXPECT_EQ(log.count("return value not supported\n"), c.unsupported ? 1 : 0);
    }
    // A text with no number is NaN, as the Part's "float" conversion gives it.
    setGlobal("cameraAngle", "'abc'");
    runner.step();
    // NaN is unequal even to itself, so an equality check could not work here.
    EXPECT_TRUE(std::isnan(FlxG::camera->angle));
    EXPECT_TRUE(play.modchart->isOpen());
}

TEST(ModchartExchange, AnglesAreReadBackInTheSameFrame) {
    PlayRunner runner;
    PlayState& play = intoScriptedSong(runner,
                                       "function update(elapsed)\n"
                                       "  cameraAngle = 10\n"
                                       "  setHudAngle(15)\n"
                                       "  frames = (frames or 0) + 1\n"
                                       "end\n");
    EXPECT_GE(globalNumber("frames"), 1);
    // The camera tilts that frame; the callback's HUD angle loses to "camHudAngle".
    EXPECT_DOUBLE_EQ(FlxG::camera->angle, 10);
    // The script leaves camHudAngle at the 0 published in set-up, and reading that back after
    // update replaces the 15.
    EXPECT_DOUBLE_EQ(play.camHUD->angle, 0);
    // Written at the start of the frame, before the clock moved on.
    EXPECT_NEAR(globalNumber("songPos"), Conductor::songPosition - 1000.0 / 120, 25);
}

TEST(ModchartExchange, FollowOffsetShiftsTheCameraAndTurnsEveryFrame) {
    PlayRunner runner;
    startScripted(runner, scriptedChart(),
                  "turns = 0\n"
                  "function start() followXOffset = 40.9 followYOffset = -3.5 end\n"
                  "function playerTwoTurn() turns = turns + 1 end\n");
    PlayState& play = runner.playState();
    // The first count-in steps come before section 0.
    for (int i = 0; i < 400 && globalNumber("turns") == 0; ++i) runner.step();
    const double before = globalNumber("turns");
    // Stops the test if the loop above used up its 400 frames without a turn; the difference below
    // needs a hook that is already running.
    ASSERT_GT(before, 0);
    for (int i = 0; i < 10; ++i) runner.step();
    // Section 0 is the opponent's; the offset keeps the guard open, so the hook runs every frame.
    EXPECT_DOUBLE_EQ(globalNumber("turns") - before, 10);
    const flixel::FlxPoint mid = play.dad->getMidpoint();
    // The offsets are cut toward zero: 40.9 adds 40 and -3.5 adds -3, where rounding down would
    // have given -4.
    EXPECT_DOUBLE_EQ(play.camFollow->x, mid.x + 150 + 40);
    EXPECT_DOUBLE_EQ(play.camFollow->y, mid.y - 100 - 3);
}

TEST(ModchartExchange, AFailingUpdateSkipsTheRestOfTheExchange) {
    PlayRunner runner;
    PlayState& play = intoScriptedSong(runner,
                                       "function update()\n"
                                       "  strumLine2Visible = 0\n"
                                       "  showOnlyStrums = 1\n"
                                       "  cameraAngle = 30\n"
                                       "  error('boom')\n"
                                       "end\n");
    EXPECT_EQ(PlayState::lua, nullptr);
    // The script had set 30 before its error, but the read-back comes after update returns, so
    // none of its three globals reach the screen.
    EXPECT_DOUBLE_EQ(FlxG::camera->angle, 0);
    EXPECT_TRUE(hudShown(play));
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(play.playerStrums->members[i]->visible);
    ASSERT_EQ(alerts(runner).size(), 1u);
}
