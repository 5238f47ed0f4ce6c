/*
 * Runs the real play screen and checks how pausing, the alternate pause and game over act on the
 * song, on the offset marker and on the Lua state of a scripted song. playFor starts a new game
 * and plays until the song clock reaches a given time; pauseWith then presses ENTER with a fixed
 * random number, which decides between the two pause screens. The tests follow a key to the state
 * it leads to and look at PlayState's statics there. The last two tests go through the ways out of
 * a song and check that its script state is closed, first with a bare state on a host screen, then
 * with a script the play screen opened itself.
 */
#include "OverlayFixture.h"

#include <cmath>
#include <functional>

#include <lua.hpp>

#include "Conductor.h"
#include "FreeplayState.h"
#include "GameOverSubstate.h"
#include "GitarooPause.h"
#include "Lua_helper.h"
#include "ModchartHost.h"
#include "MainMenuState.h"
#include "PauseSubState.h"
#include "StoryMenuState.h"
#include "sound/FlxSound.h"

using flixel::FlxG;
using flixel::FlxKey;

namespace {

class PlayScreenOverlays : public OverlayTest {
protected:
    // A play screen whose song has played for at least ms.
    PlayState* playFor(double ms) {
        start<PlayState>();
        PlayState* ps = current<PlayState>();
        // Gives up after 3600 frames, 30 s of game time, so a song that does not start fails the
        // check below instead of looping forever.
        for (int i = 0; i < 120 * 30 && !(ps->songStarted && Conductor::songPosition >= ms); ++i) step();
        EXPECT_TRUE(ps->songStarted);
        return ps;
    }

    PauseSubState* pauseOverlay(PlayState* ps) const { return dynamic_cast<PauseSubState*>(ps->subState.get()); }

    void pauseWith(double randomFraction) {
        // The sequence is in place only for the two frames of the press, so other draws are left
        // alone. 0.5 becomes 50 on the 0 to 100 scale, far above the 0.1 limit, and opens the
        // normal overlay.
        FlxG::random.setSequence({randomFraction});
        press({FlxKey::ENTER});
        FlxG::random.clearSequence();
    }
};

} // namespace

TEST_F(PlayScreenOverlays, PauseHoldsTheSongAndResumeRealigns) {
    PlayState* ps = playFor(1500);
    auto music = FlxG::sound.music;
    ASSERT_TRUE(music && music->playing());
    pauseWith(0.5);
    ASSERT_NE(pauseOverlay(ps), nullptr);
    EXPECT_TRUE(ps->paused);

    const double position = Conductor::songPosition;
    const double musicTime = music->time();
    stepSeconds(2);
    // An exact comparison: 240 paused frames may not move the clock at all.
    EXPECT_DOUBLE_EQ(Conductor::songPosition, position);
    EXPECT_DOUBLE_EQ(music->time(), musicTime);
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(ps->vocals->playing());

    press({FlxKey::SPACE});
    EXPECT_EQ(ps->subState, nullptr);
    EXPECT_FALSE(ps->paused);
    EXPECT_TRUE(music->playing());
    EXPECT_NEAR(Conductor::songPosition, music->time(), 20);
    // The press itself takes two frames, about 17 ms, during which the song may already be running
    // again; 40 ms allows for that but not for a jump over the 2 s pause.
    EXPECT_NEAR(Conductor::songPosition, musicTime, 40);

    stepSeconds(1);
    EXPECT_NEAR(Conductor::songPosition, musicTime + 1000, 60);
    EXPECT_NEAR(Conductor::songPosition, music->time(), 20);
    EXPECT_NEAR(ps->vocals->time(), music->time(), 20);
}

TEST_F(PlayScreenOverlays, RestartAndExitLeaveThePlayScreen) {
    for (bool restart : {true, false}) {
        PlayState::loadRep = false;
        PlayState* ps = playFor(1000);
        // Copied now, because the play screen it belongs to is replaced by the restart.
        const std::string song = ps->curSong;
        pauseWith(0.5);
        ASSERT_NE(pauseOverlay(ps), nullptr);
        // From "Resume", DOWN reaches "Restart Song" and UP wraps round to "Exit to menu".
        press({restart ? FlxKey::DOWN : FlxKey::UP});
        press({FlxKey::SPACE});
        if (restart) {
            PlayState* fresh = current<PlayState>();
            ASSERT_NE(fresh, nullptr);
            EXPECT_NE(fresh, ps);
            EXPECT_EQ(fresh->curSong, song);
            EXPECT_FALSE(fresh->songStarted);
            EXPECT_EQ(fresh->songScore, 0);
            // The restarted screen is still before the song's start, where the clock is negative.
            EXPECT_LT(Conductor::songPosition, 0);
        } else {
            EXPECT_NE(current<MainMenuState>(), nullptr);
        }
        EXPECT_EQ(PlayState::lua, nullptr);
    }
}

TEST_F(PlayScreenOverlays, OffsetChangeRenamesOrWritesTheMarker) {
    struct Case {
        const char* name;
        std::initializer_list<std::string> before;
        // The marker is gone by the time of the pause (the play screen writes one at the start).
        bool deleteMarker;
        FlxKey key;
        double after;
        const char* log;
    };
    for (Case c : {Case{"present", {"0.offset"}, false, FlxKey::RIGHT, 1, nullptr},
                   Case{"missing", {"0.offset"}, true, FlxKey::LEFT, -1, "No offset marker"}}) {
        // Removes the marker the previous case left, so that each case starts from "0.offset"
        // alone.
        std::filesystem::remove_all(dir / "assets");
        makeSongFolder("tutorial", c.before);
        PlayState::songOffset = 0;
        logLines.clear();
        PlayState* ps = playFor(500);
        if (c.deleteMarker) std::filesystem::remove(dir / "assets/data/tutorial/0.offset");
        pauseWith(0.5);
        ASSERT_NE(pauseOverlay(ps), nullptr) << c.name;
        press({c.key});
        EXPECT_DOUBLE_EQ(PlayState::songOffset, c.after) << c.name;
        // Exactly one marker may exist: 1.offset in the first case, -1.offset in the second.
        EXPECT_EQ(markers("tutorial"), std::set<std::string>{PauseSubState::markerName(c.after)}) << c.name;
        if (c.log) {
            EXPECT_TRUE(logged(c.log)) << c.name;
        }
        // Play goes on: the restarted song reads the new marker.
        press({FlxKey::SPACE});
        // The offset change has put "Restart Song" at index 0, so SPACE restarts here without a
        // move first.
        PlayState* fresh = current<PlayState>();
        ASSERT_NE(fresh, nullptr) << c.name;
        EXPECT_NE(fresh, ps) << c.name;
        // playFor builds another game, so fresh must not be used after this call. Playing up to
        // the start of the song has to leave the offset at the marker's value.
        playFor(0);
        EXPECT_DOUBLE_EQ(PlayState::songOffset, c.after) << c.name;
    }
}

TEST_F(PlayScreenOverlays, GameOverRetriesOrGoesBack) {
    enum Outcome { RETRY, STORY, FREEPLAY };
    struct Case {
        Outcome outcome;
        bool story;
        FlxKey key;
    };
    for (Case c : {Case{RETRY, false, FlxKey::SPACE}, Case{STORY, true, FlxKey::ESCAPE},
                   Case{FREEPLAY, false, FlxKey::ESCAPE}}) {
        PlayState::isStoryMode = c.story;
        PlayState* ps = playFor(800);
        ps->health = 0;
        // One frame is enough for zero health to open the game-over overlay.
        step();
        ASSERT_NE(dynamic_cast<GameOverSubstate*>(ps->subState.get()), nullptr) << c.outcome;
        EXPECT_FALSE(FlxG::sound.music->playing());
        EXPECT_FALSE(ps->vocals->playing());
        press({c.key});
        // Covers the wait and the fade of a retry; after going back, the menu must still be the
        // current screen at the end of that time.
        stepSeconds(3);
        switch (c.outcome) {
            case RETRY: {
                PlayState* fresh = current<PlayState>();
                ASSERT_NE(fresh, nullptr);
                EXPECT_NE(fresh, ps);
                EXPECT_FALSE(fresh->songStarted);
                EXPECT_DOUBLE_EQ(fresh->health, 1);
                break;
            }
            case STORY: EXPECT_NE(current<StoryMenuState>(), nullptr); break;
            case FREEPLAY: EXPECT_NE(current<FreeplayState>(), nullptr); break;
        }
    }
}

TEST_F(PlayScreenOverlays, RareDrawSwitchesToTheAlternatePause) {
    struct Case {
        double fraction;
        bool alternate;
    };
    // FlxG::random.float_(0, 100) below 0.1 switches; 0.2 opens the overlay.
    for (Case c : {Case{0.0, true}, Case{0.000999, true}, Case{0.002, false}}) {
        PlayState* ps = playFor(500);
        pauseWith(c.fraction);
        if (!c.alternate) {
            EXPECT_NE(pauseOverlay(ps), nullptr) << c.fraction;
            continue;
        }
        auto* alt = current<GitarooPause>();
        ASSERT_NE(alt, nullptr) << c.fraction;
        EXPECT_FALSE(FlxG::sound.music->playing());
        EXPECT_DOUBLE_EQ(FlxG::sound.music->time(), 0);
        // Replay is selected first: the song starts again.
        press({FlxKey::SPACE});
        PlayState* fresh = current<PlayState>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_FALSE(fresh->songStarted);
    }
}

TEST_F(PlayScreenOverlays, EveryWayOutClosesTheScript) {
    // A script state opened just before the deciding key, so the play screen never drives it.
    auto openScript = [] { PlayState::lua = luaL_newstate(); };
    // A host screen stands below the overlay, so the closing cannot come from a play screen
    // underneath.
    auto onHost = [this](std::shared_ptr<flixel::FlxSubState> overlay) {
        start<HostState>();
        current<HostState>()->openSubState(std::move(overlay));
        step();
    };
    struct Case {
        const char* name;
        std::function<void()> run;
        // Resuming is the one case that must leave the state open, as the song goes on.
        bool closed;
    };
    // The menu moves come before openScript, so the accept key alone decides whether the state is
    // closed. The alternate pause needs no key: starting the screen is enough.
    const Case cases[] = {
        {"resume", [&] {
             onHost(std::make_shared<PauseSubState>(0, 0));
             openScript();
             press({FlxKey::SPACE});
         }, false},
        {"restart", [&] {
             onHost(std::make_shared<PauseSubState>(0, 0));
             press({FlxKey::DOWN});
             openScript();
             press({FlxKey::SPACE});
         }, true},
        {"exit to menu", [&] {
             onHost(std::make_shared<PauseSubState>(0, 0));
             press({FlxKey::UP});
             openScript();
             press({FlxKey::SPACE});
         }, true},
        {"game over, back", [&] {
             onHost(std::make_shared<GameOverSubstate>(0, 0));
             openScript();
             press({FlxKey::ESCAPE});
         }, true},
        {"game over, retry", [&] {
             onHost(std::make_shared<GameOverSubstate>(0, 0));
             openScript();
             press({FlxKey::SPACE});
             stepSeconds(2.9);
             EXPECT_NE(current<PlayState>(), nullptr);
         }, true},
        {"alternate pause", [&] { openScript(); start<GitarooPause>(); }, true},
    };
    for (const Case& c : cases) {
        c.run();
        EXPECT_EQ(PlayState::lua == nullptr, c.closed) << c.name;
        // Resuming leaves its state in PlayState::lua, so the statics are reset before the next
        // case puts a new one there.
        PlayState::leavePlayState();
    }
}

// The same ways out of a song whose script really runs: each closes the state the play screen
// opened (lua_close runs its sentinel's finaliser), and a restarted screen reaches only its own.
TEST_F(PlayScreenOverlays, EveryWayOutOfAScriptedSongClosesItsState) {
    int closed = 0;
    Lua_helper::install();
    // Call this only once the play screen has opened its state, as the callback and the sentinel
    // are placed in that state.
    auto watchClose = [&] {
        lua_State* L = PlayState::lua;
        ASSERT_NE(L, nullptr);
        ASSERT_EQ(Lua_helper::add_callback(L, "stateClosed", [&](const Lua_helper::Args&) {
                      ++closed;
                      return Lua_helper::Value();
                  }),
                  0);
        // newproxy(true) makes a userdata with a metatable of its own. The global keeps it
        // reachable, so ordinary garbage collection leaves it alone and its __gc runs when the
        // state is closed.
        ASSERT_EQ(luaL_dostring(L, "sentinel = newproxy(true) getmetatable(sentinel).__gc = stateClosed"), 0);
    };
    struct Case {
        const char* name;
        std::function<void(PlayState*)> leave;
        // The way out starts the song again, with a state of its own.
        bool restarts;
    };
    // A random fraction of 0.5 leads to the normal pause menu and 0.0 to the alternate pause.
    // "script error" sets the global that the script's update function checks, so the next call
    // raises an error and the song must be left without a key press.
    const Case cases[] = {
        {"restart", [&](PlayState*) { pauseWith(0.5); press({FlxKey::DOWN}); press({FlxKey::SPACE}); }, true},
        {"exit to menu", [&](PlayState*) { pauseWith(0.5); press({FlxKey::UP}); press({FlxKey::SPACE}); }, false},
        {"game over, retry", [&](PlayState* ps) { ps->health = 0; step(); press({FlxKey::SPACE}); stepSeconds(3); }, true},
        {"game over, back", [&](PlayState* ps) { ps->health = 0; step(); press({FlxKey::ESCAPE}); step(); }, false},
        {"alternate pause", [&](PlayState*) { pauseWith(0.0); }, false},
        {"end of song", [&](PlayState* ps) { ps->endSong(); step(); }, false},
        {"end of week", [&](PlayState* ps) {
             PlayState::isStoryMode = true;
             PlayState::storyPlaylist = {"Tutorial"};
             ps->endSong();
             step();
         }, false},
        {"script error", [&](PlayState*) {
             ASSERT_EQ(luaL_dostring(PlayState::lua, "fail = true"), 0);
             step();
             step();
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The end-of-week case switches story mode on, so it is switched off again for each case.
        PlayState::isStoryMode = false;
        makeSongFolder("tutorial", {"0.offset"});
        // Written before playFor, since the play screen looks for the script when it starts the
        // song. Its update function does nothing until fail is set.
        std::ofstream(dir / "assets/data/tutorial/modchart.lua") << "function update() if fail then error('stop') end end\n";
        closed = 0;
        PlayState* ps = playFor(300);
        ASSERT_TRUE(ps->modchart->isOpen());
        watchClose();
        // Held past its screen's end, to ask it afterwards.
        auto held = std::static_pointer_cast<PlayState>(ps->shared_from_this());
        c.leave(ps);
        // Exactly one: 0 would mean the state stayed open.
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(held->modchart->isOpen());
        // After a restart PlayState::lua belongs to the new screen. The old one has to answer with
        // nothing rather than run that script.
        EXPECT_EQ(held->callLua("update", {0.0}), std::nullopt);
        if (c.restarts) {
            PlayState* fresh = current<PlayState>();
            ASSERT_NE(fresh, nullptr);
            EXPECT_NE(fresh, ps);
            EXPECT_TRUE(fresh->modchart->isOpen());
        } else {
            EXPECT_EQ(PlayState::lua, nullptr);
        }
        // Lets the old screen go before the statics are reset and the next case starts its game.
        held.reset();
        PlayState::leavePlayState();
    }
    // The callback holds a reference to the local closed, so it must not stay registered after
    // this test returns.
    Lua_helper::callbacks.erase("stateClosed");
}
