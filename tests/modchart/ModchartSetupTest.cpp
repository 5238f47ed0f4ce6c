/*
 * Checks what opening a script does before the song plays: the order of the log lines, the globals
 * published to Lua, and when the state is opened at all. The tests start a play screen with a
 * chosen chart, settings and static story fields, then read the Lua globals beside the live screen
 * objects. The namespace-level object registers PlayEnvironment with googletest during static
 * initialisation, which has to happen before the tests run; googletest then owns it.
 */
#include "ModchartSupport.h"

#include "Conductor.h"
#include "util/Std.h"

using namespace modcharttest;

namespace {

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

} // namespace

TEST(ModchartSetup, LogsItsStepsInOrder) {
    LogCapture log;
    PlayRunner runner;
    startScripted(runner, scriptedChart(), "function start(song) end\n");
    ASSERT_NE(PlayState::lua, nullptr);

    std::vector<std::string> expected = {"opening a lua state (because we are cool :))", "Lua version: Lua 5.1",
                                         "LuaJIT version: LuaJIT 2.1.0-beta3"};
    // One "true" per callback, except destroySprite and the twelve tweens.
    for (int i = 0; i < 39; ++i) expected.push_back("true");
    const auto& strums = runner.playState().strumLineNotes->members;
    // The loop below indexes eight strums, so a different count must stop the test here.
    ASSERT_EQ(strums.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const std::string index = std::to_string(i);
        // Uses Std::string for the numbers so that their text matches the logged form, which
        // std::to_string with its six decimals would not.
        expected.push_back(flixel::Std::string(strums[i]->x) + " " + flixel::Std::string(strums[i]->y) + " " +
                           flixel::Std::string(strums[i]->angle) + " | strum" + index);
        expected.push_back("Adding strum" + index);
    }
    expected.push_back("calling start function");
    expected.push_back("return: 0");

    std::vector<std::string> messages;
    // Just the first ": " is cut, so a message with its own colon, such as "Lua version: Lua 5.1",
    // stays whole.
    for (const std::string& line : log.lines) messages.push_back(messageOf(line));
    const auto first = std::find(messages.begin(), messages.end(), expected.front());
    ASSERT_NE(first, messages.end());
    // Guards the slice below: without enough lines left, first plus the expected size would run
    // past the end.
    ASSERT_GE(static_cast<size_t>(messages.end() - first), expected.size());
    // Compares one unbroken run of lines, so an extra message in between fails as much as a
    // missing one.
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(log.count("scripts do not run yet"), 0);
}

TEST(ModchartSetup, PublishesTheGlobals) {
    struct Case {
        const char* name;
        bool story;
        // A saved speed of 1 leaves the chart's 1.7 in force; the story row's 2.5 replaces it.
        double savedSpeed;
        bool downscroll;
        double scrollspeed;
        double strum4Y;
    };
    // Outside story mode the arrows still stand 10 px high for their intro tween.
    const Case cases[] = {
        {"free play", false, 1, false, 1.7, 40},
        {"story", true, 2.5, false, 2.5, 50},
        {"downscroll", false, 1, true, 1.7, 720 - 165 - 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, as the next line changes its speed. At 150 BPM a beat lasts 400
        // ms and a step a quarter of that, 100 ms.
        auto chart = scriptedChart("Globals", 150);
        chart->speed = 1.7;
        PlayRunner::Options options;
        options.difficulty = 1;
        options.settings = {{"scrollSpeed", c.savedSpeed}, {"downscroll", c.downscroll}};
        // The story fields are static, so they are set in prepare, as part of the start, and every
        // row writes them again.
        options.prepare = [&] {
            PlayState::isStoryMode = c.story;
            PlayState::storyPlaylist = {"Globals"};
        };
        PlayRunner runner;
        startScripted(runner, chart, "function start() end\n", options);
        ASSERT_NE(PlayState::lua, nullptr);

        const std::pair<const char*, double> numbers[] = {
            {"difficulty", 1},      {"bpm", 150},           {"scrollspeed", c.scrollspeed},
            {"fpsCap", 120},        {"downscroll", c.downscroll ? 1.0 : 0.0},
            {"curStep", 0},         {"curBeat", 0},
            // The step length at 150 BPM, not the beat's 400.
            {"crochet", 100},       {"safeZoneOffset", Conductor::safeZoneOffset},
            {"hudZoom", 1},         {"cameraZoom", runner.playState().defaultCamZoom},
            {"cameraAngle", 0},     {"camHudAngle", 0},     {"followXOffset", 0},
            {"followYOffset", 0},   {"showOnlyStrums", 0},  {"strumLine1Visible", 1},
            {"strumLine2Visible", 1}, {"screenWidth", 1280}, {"screenHeight", 720},
            {"hudWidth", 1280},     {"hudHeight", 720},     {"mustHit", 0},
            {"strumLineY", c.downscroll ? 720 - 165 : 50},
            {"defaultStrum4X", 690}, {"defaultStrum4Y", c.strum4Y}, {"defaultStrum4Angle", 0},
        };
        for (const auto& [name, value] : numbers) {
            // lua_tonumber gives 0 for nil, so without the type check a missing global would pass
            // wherever 0 is expected.
            EXPECT_EQ(globalType(name), LUA_TNUMBER) << name;
            EXPECT_DOUBLE_EQ(globalNumber(name), value) << name;
        }
        // Absent until the first frame's exchange, unlike the globals above.
        EXPECT_EQ(globalType("songPos"), LUA_TNIL);
    }
}

TEST(ModchartSetup, StrumDefaultsAreWholeNumbers) {
    PlayRunner runner;
    startScripted(runner, scriptedChart(), "");
    const auto& strums = runner.playState().strumLineNotes->members;
    for (size_t i = 0; i < strums.size(); ++i) {
        const std::string name = "defaultStrum" + std::to_string(i);
        // Compares against the floor of the live position, so a fraction in a strum's place must
        // not reach the script.
        EXPECT_DOUBLE_EQ(globalNumber((name + "X").c_str()), std::floor(strums[i]->x)) << name;
        EXPECT_DOUBLE_EQ(globalNumber((name + "Y").c_str()), std::floor(strums[i]->y)) << name;
    }
    // The opponent's strums come first, 112 px apart.
    EXPECT_DOUBLE_EQ(globalNumber("defaultStrum1X") - globalNumber("defaultStrum0X"), 112);
}

TEST(ModchartSetup, EmberlockInStoryModeWaitsForItsCutscene) {
    auto chart = scriptedChart("Emberlock");
    PlayRunner::Options options;
    options.prepare = [] {
        PlayState::isStoryMode = true;
        PlayState::storyPlaylist = {"Emberlock"};
        PlayState::deathCounter = 0;
    };
    PlayRunner runner;
    startScripted(runner, chart, "started = 0 function start() started = started + 1 end\n", options);
    // Set-up has returned, yet no state exists: opening it is put off until the cutscene is over.
    EXPECT_EQ(PlayState::lua, nullptr);
    // Up to 730 frames, a little over six seconds, and it stops as soon as the state appears.
    for (int i = 0; i < 6 * 120 + 10 && !PlayState::lua; ++i) runner.step();
    ASSERT_NE(PlayState::lua, nullptr);
    EXPECT_TRUE(runner.playState().modchart->isOpen());
    // The chunk sets the counter to 0 and start raises it, so 1 means that start ran once in this
    // state.
    EXPECT_DOUBLE_EQ(globalNumber("started"), 1);
}

TEST(ModchartSetup, SongsWithoutAScriptOpenNothing) {
    PlayRunner runner;
    auto chart = scriptedChart("Plain");
    // Starts the runner directly, because startScripted would write a script into the song's
    // folder.
    ASSERT_TRUE(runner.start(optionsFor(chart)));
    EXPECT_FALSE(runner.playState().executeModchart);
    EXPECT_EQ(PlayState::lua, nullptr);
    playIntoSong(runner);
    // Both calls must cope with a null state: callLua gives nullopt and getVarFloat gives 0.
    EXPECT_EQ(runner.playState().callLua("update", {0.0}), std::nullopt);
    EXPECT_DOUBLE_EQ(runner.playState().getVarFloat("cameraAngle"), 0);
}
