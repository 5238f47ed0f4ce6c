/*
 * Drives faulty scripts through a whole play screen and compares the alert text, then covers two
 * conditions that raise no alert: an actor name that matches nothing and hooks a script leaves
 * undefined. A table row supplies the script and the exact text expected; the loop starts it,
 * plays into the song when the failing hook runs there, and steps past the screen switch. A fresh
 * log capture and runner per row keep the counts of one case out of the next.
 */
#include "ModchartSupport.h"

#include "MainMenuState.h"
#include "app/FlxG.h"

using namespace modcharttest;

namespace {

// The chart named "Broken" is lower-cased into this folder. The same path begins Lua's own
// messages and the host's log line.
const std::string SCRIPT = "assets/data/broken/modchart.lua";

// The working folder as the script host writes it into image paths.
std::string workingFolder() {
    std::string folder = fs::current_path().string();
    // The check keeps a folder that already ends in a slash, such as the root "/", from getting a
    // second one.
    return folder.ends_with('/') ? folder : folder + "/";
}

} // namespace

// Every script error shows one alert, writes one log line with the file, closes the state and
// goes back to the main menu; no hook runs after it.
TEST(ModchartErrors, EachEndsTheScriptWithOneAlert) {
    struct Case {
        const char* name;
        // A std::string because the bytecode row holds five bytes ending in a zero byte; a plain C
        // string would lose that last byte.
        std::string script;
        std::string alert;
        // Run into the song before looking (else just the set-up).
        bool play = true;
    };
    const std::string compile = "LUA COMPILE ERROR:\n";
    // The second line of the alert names what was running. Rows that fail elsewhere spell out
    // their own: start, the completion function boom, or songPos for a global being written.
    const std::string inUpdate = "LUA ERROR:\nupdate\nruntime error: ";
    // The chunk runs before callbacks and globals are in place, so makeSprite is still nil there
    // and a guard set at top level trips on difficulty. Lua calls __newindex for absent keys only,
    // so a guard set in start lets the published globals through and trips on songPos, which is
    // first written during a frame.
    const Case cases[] = {
        {"syntax error", "function start(\n", compile + SCRIPT + ":2: <name> or '...' expected near '<eof>'", false},
        {"bytecode", std::string("\x1bLJ\x02\x00", 5), compile + "attempt to load chunk with wrong mode",
         false},
        {"callback at top level", "makeSprite('a', 'b', false)\n",
         compile + SCRIPT + ":1: attempt to call global 'makeSprite' (a nil value)", false},
        {"guarded globals at top level", "setmetatable(_G, {__newindex = function(t, k) error('no ' .. k, 0) end})\n",
         compile + "no difficulty", false},
        {"guarded globals in start",
         "function start() setmetatable(_G, {__newindex = function(t, k) error('no ' .. k, 0) end}) end\n",
         "LUA ERROR:\nsongPos\nruntime error: no songPos"},
        // The literal guard: error(_G, "difficulty") fails on its level argument, still protected.
        {"error as the guard at top level", "setmetatable(_G, {__newindex = error})\n", compile + "bad argument #2 to '?' (number expected, got string)", false},
        {"error as the guard in start", "function start() setmetatable(_G, {__newindex = error}) end\n",
         "LUA ERROR:\nsongPos\nruntime error: bad argument #2 to '?' (number expected, got string)"},
        {"failing start", "function start(song) error('no ' .. song) end\n",
         "LUA ERROR:\nstart\nruntime error: " + SCRIPT + ":1: no Broken", false},
        {"error text", "function update() error('boom') end\n", inUpdate + SCRIPT + ":1: boom"},
        {"error table", "function update() error({}) end\n", inUpdate + "(error object is a table value)"},
        {"error nil", "function update() error(nil) end\n", inUpdate + "(error object is a nil value)"},
        {"error number", "function update() error(42, 0) end\n", inUpdate + "42"},
        {"missing note", "function update() setRenderedNotePos(100, 200, 99) end\n",
         inUpdate + "error! you cannot set a rendered notes position when it doesnt exist! ID: 99"},
        {"note getter", "function update() getRenderedNoteX(-1) end\n",
         inUpdate + "getRenderedNoteX: no rendered note with ID -1"},
        {"strum 9", "function update() setActorX(1, '9') end\n", inUpdate + "setActorX: no actor named 9"},
        {"tween on strum -1", "function update() tweenFadeIn('-1', 1, 1, nil) end\n",
         inUpdate + "tweenFadeIn: no actor named -1"},
        {"image outside the folder", "function update() makeSprite('../x', 'x', false) end\n",
         inUpdate + "makeSprite: refused image name \"../x\": the name is a folder reference"},
        {"absolute image path", "function update() makeSprite('/etc/x', 'x', false) end\n",
         inUpdate + "makeSprite: refused image name \"/etc/x\": the name is empty"},
        {"missing image", "function update() makeSprite('missing', 'x', false) end\n",
         inUpdate + "makeSprite: cannot read " + workingFolder() + "assets/data/broken/missing.png: cannot open file"},
        {"six arguments", "function update() setActorX(1, 2, 3, 4, 5, 6) end\n",
         inUpdate + "> 5 arguments is not supported"},
        {"failing completion", "function boom() error('tween', 0) end\nfunction start() tweenHudZoom(2, 0.1, 'boom') end\n",
         "LUA ERROR:\nboom\nruntime error: tween"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the runner so that lines logged during set-up are captured too.
        LogCapture log;
        PlayRunner runner;
        startScripted(runner, scriptedChart("Broken"), c.script);
        if (c.play) playIntoSong(runner);
        // Fatal on purpose: the next checks index the first alert.
        ASSERT_EQ(alerts(runner).size(), 1u);
        EXPECT_EQ(alerts(runner)[0].title, "Vell Engine Modcharts");
        EXPECT_EQ(alerts(runner)[0].text, c.alert);
        EXPECT_EQ(PlayState::lua, nullptr);
        EXPECT_FALSE(runner.playState().modchart->isOpen());
        // Matching the path plus ": " picks out the host's line. Lua's own text continues with a
        // line number, as in "modchart.lua:1: boom", and would not match.
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& line) { return messageOf(line).starts_with(SCRIPT + ": "); }),
                  1);

        // The countdown runs on until the deferred switch: the main menu, once.
        runner.step();
        EXPECT_NE(dynamic_cast<MainMenuState*>(flixel::FlxG::state()), nullptr);
        // A quarter of a second more at 120 frames a second, enough for a late hook or tween
        // completion to raise a second alert.
        for (int i = 0; i < 30; ++i) runner.step();
        EXPECT_EQ(alerts(runner).size(), 1u);
        // is_empty throws for a missing folder, so the folder must exist as well as hold no
        // replay.
        EXPECT_TRUE(fs::is_empty("assets/replays"));
    }
}

// Contrast with the table's '9' and '-1': those number-like names end the script, while a plain
// word falls back to the first strum and the state stays open.
TEST(ModchartErrors, ANameThatMatchesNothingIsStrumZero) {
    PlayRunner runner;
    startScripted(runner, scriptedChart("Broken"), "function start() setActorX(77, 'nosuch') end\n");
    EXPECT_TRUE(alerts(runner).empty());
    EXPECT_DOUBLE_EQ(runner.playState().strumLineNotes->members[0]->x, 77);
    EXPECT_TRUE(runner.playState().modchart->isOpen());
}

// A script whose only hook is "start" plays the song to its end.
TEST(ModchartErrors, UndefinedHooksAreSkippedSilently) {
    LogCapture log;
    PlayRunner runner;
    auto chart = scriptedChart("Quiet");
    startScripted(runner, chart, "function start() started = true end\n");
    while (runner.outcome().empty() && runner.frame() < 120 * 20) runner.step();
    // An empty outcome here would mean the loop hit its cap of 2400 frames, 20 seconds of play,
    // before the song ended.
    EXPECT_EQ(runner.outcome(), "complete");
    EXPECT_TRUE(alerts(runner).empty());
    EXPECT_EQ(PlayState::lua, nullptr);
}
