/*
 * Covers the ends of lifetimes: a tween that outlives the Lua state, a sprite that outlives its
 * screen, a state left over from before, and a close requested from inside a running hook.
 * PlayState::lua and PlayState::luaSprites are static, so they carry over between screens and the
 * tests plant values in them. Where a close must be proved, a userdata with a __gc finaliser
 * counts it, because lua_close runs the finalisers still pending.
 */
#include "ModchartSupport.h"

#include "Character.h"
#include "display/FlxSprite.h"

using namespace modcharttest;

TEST(ModchartLifetime, ACompletionAfterTheCloseCallsNothing) {
    PlayRunner runner;
    startScripted(runner, scriptedChart(),
                  "function moved() setActorX(999, 4) end\n"
                  "function start() tweenPos('dad', 300, 100, 0.5, 'moved') end\n");
    PlayState& play = runner.playState();
    // Strum 4 is what moved() would push to 999, so its old place shows whether the completion
    // reached the script.
    const double strumX = play.strumLineNotes->members[4]->x;
    // As the end of the song does: the state goes, the screen stays until its switch.
    PlayState::leavePlayState();
    // 90 frames are 0.75 s, past the end of the 0.5 s tween, which still has to bring the sprite
    // to 300.
    for (int i = 0; i < 90; ++i) runner.step();
    EXPECT_DOUBLE_EQ(play.dad->x, 300);
    EXPECT_DOUBLE_EQ(play.strumLineNotes->members[4]->x, strumX);
    EXPECT_TRUE(alerts(runner).empty());
    // With no open state callLua returns nullopt instead of touching Lua.
    EXPECT_EQ(play.callLua("moved"), std::nullopt);
}

TEST(ModchartLifetime, TheLastSongsScriptSpriteIsHarmless) {
    // Held outside the block so the sprite can be inspected after the first runner is gone.
    std::shared_ptr<flixel::FlxSprite> old;
    {
        PlayRunner first;
        startScripted(first, scriptedChart("First"), "");
        writePng("assets/data/first", "pic", 64, 32, 0xFF336699);
        ASSERT_EQ(luaL_dostring(PlayState::lua, "makeSprite('pic', 'old', false)"), 0);
        old = PlayState::luaSprites.at("old");
        // A marker value: the second script must read the same 42 through getActorX.
        old->x = 42;
        first.step();
    }
    // The map keeps it, whole: it was never destroyed with its screen.
    EXPECT_FALSE(old->isDestroyed());
    EXPECT_EQ(PlayState::luaSprites.at("old"), old);

    // The next song of the run (a run of the runner starts clean, so it is handed the map).
    PlayRunner::Options next;
    const auto leftBehind = PlayState::luaSprites;
    // Captures the copy by reference, so leftBehind has to live until the second start has run
    // prepare.
    next.prepare = [&] { PlayState::luaSprites = leftBehind; };
    PlayRunner second;
    startScripted(second, scriptedChart("Second"),
                  "function done(name) doneWith = name end\n"
                  "function start()\n"
                  "  oldX = getActorX('old')\n"
                  "  setActorAlpha(0.5, 'old')\n"
                  "  tweenPos('old', 10, 20, 0.1, 'done')\n"
                  "end\n",
                  next);
    EXPECT_DOUBLE_EQ(globalNumber("oldX"), 42);
    // 24 frames are 0.2 s, twice the length of the tween.
    for (int i = 0; i < 24; ++i) second.step();
    EXPECT_EQ(globalText("doneWith"), "old");
    EXPECT_DOUBLE_EQ(old->x, 10);
    EXPECT_DOUBLE_EQ(old->y, 20);
    EXPECT_DOUBLE_EQ(static_cast<double>(old->alpha), 0.5);
    const auto& members = second.playState().members;
    // The sprite is not a member of the second screen, so reading, fading and tweening it work
    // through the map alone.
    EXPECT_EQ(std::find(members.begin(), members.end(), old), members.end());
    EXPECT_TRUE(alerts(second).empty());
}

TEST(ModchartLifetime, ANewSetUpClosesAStateLeftBehind) {
    PlayRunner runner;
    // A state some earlier screen left in the static: this screen's set-up closes it first.
    int closed = 0;
    lua_State* leftover = luaL_newstate();
    luaL_openlibs(leftover);
    Lua_helper::install();
    ASSERT_EQ(Lua_helper::add_callback(leftover, "leftoverClosed", [&](const Lua_helper::Args&) {
                  ++closed;
                  return Lua_helper::Value();
              }),
              0);
    // newproxy(true) makes a userdata with its own metatable. The global keeps it reachable, so
    // the collector cannot finalise it early and the count rises when the state closes.
    ASSERT_EQ(luaL_dostring(leftover, "sentinel = newproxy(true) getmetatable(sentinel).__gc = leftoverClosed"), 0);
    PlayRunner::Options options;
    options.prepare = [&] { PlayState::lua = leftover; };
    startScripted(runner, scriptedChart(), "", options);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(PlayState::lua, nullptr);
    EXPECT_TRUE(runner.playState().modchart->isOpen());
    // The callbacks table is shared, not part of one state, and this entry refers to the local
    // closed, so it is removed before that variable goes.
    Lua_helper::callbacks.erase("leftoverClosed");
}

// A close asked for while one of the state's calls runs waits for that call to return.
TEST(ModchartLifetime, AStateIsNotClosedUnderItsOwnCall) {
    PlayRunner runner;
    // The closing flag keeps update idle until the callbacks below are registered. The thousand
    // strings built after closeNow() make Lua allocate, which would break if the state had already
    // been freed.
    PlayState& play = intoScriptedSong(runner,
                                       "function update()\n"
                                       "  if not closing then return end\n"
                                       "  closeNow()\n"
                                       "  local t = {}\n"
                                       "  for i = 1, 1000 do t[i] = tostring(i) end\n"
                                       "  afterTheClose = #t\n"
                                       "end\n");
    int closes = 0;
    ASSERT_EQ(Lua_helper::add_callback(PlayState::lua, "closeNow", [](const Lua_helper::Args&) {
                  PlayState::leavePlayState();
                  return Lua_helper::Value();
              }),
              0);
    ASSERT_EQ(Lua_helper::add_callback(PlayState::lua, "finalised", [&](const Lua_helper::Args&) {
                  ++closes;
                  return Lua_helper::Value();
              }),
              0);
    // Arms the hook last, once both callbacks exist, so the next frame is the one that closes.
    ASSERT_EQ(luaL_dostring(PlayState::lua,
                            "closing = true sentinel = newproxy(true) getmetatable(sentinel).__gc = finalised"),
              0);
    runner.step();
    EXPECT_EQ(PlayState::lua, nullptr);
    // Exactly one: the postponed close did happen once the hook returned, and was not repeated.
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(play.modchart->isOpen());
    EXPECT_TRUE(alerts(runner).empty());
    Lua_helper::callbacks.erase("closeNow");
    Lua_helper::callbacks.erase("finalised");
}
