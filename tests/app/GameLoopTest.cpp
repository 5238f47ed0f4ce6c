/*
 * Pins down the order of work inside a frame: screen switches, timers, input, updates, overlays
 * and pausing. The screens are RecordingState objects that write to the fixture's journal, while
 * HeadlessGame supplies a clock and an event queue that move only under the test's control. A
 * typical test starts a screen, steps some frames and compares the journal; clearing it in between
 * limits the comparison to the frames that follow.
 */
#include <gtest/gtest.h>

#include "RecordingState.h"
#include "app/FlxG.h"
#include "platform/headless/HeadlessGame.h"
#include "util/FlxTimer.h"

using namespace flixel;

namespace {

class GameLoop : public ::testing::Test {
protected:
    // Declared before headless so that it is destroyed after it: screens torn down along with the
    // game still write to it.
    std::vector<std::string> journal;
    HeadlessGame headless;

    std::shared_ptr<RecordingState> make(const std::string& name) {
        return std::make_shared<RecordingState>(name, journal);
    }
    // An unchecked cast, valid only while the running screen is one that make produced.
    RecordingState& current() { return *static_cast<RecordingState*>(FlxG::state()); }
    void startWith(const std::string& name) {
        headless.start([this, name] { return make(name); });
    }
};

// The journal holds no update yet: starting creates the screen, and the first update waits for a
// step.
TEST_F(GameLoop, StartRunsTheFirstCreateAtOnce) {
    startWith("title");
    EXPECT_EQ(journal, std::vector<std::string>{"title.create"});
    EXPECT_EQ(FlxG::game, headless.game.get());
}

TEST_F(GameLoop, SwitchIsDeferredAndTheFirstRequestWins) {
    startWith("a");
    auto b = make("b");
    auto c = make("c");
    current().onUpdate = [&](RecordingState& self) {
        FlxG::switchState(b);
        self.journal.push_back("after the call");
        FlxG::switchState(c);
    };
    headless.step();
    // The rest of the frame ran on the old screen; nothing was torn down yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.create", "a.update", "after the call"}));
    EXPECT_EQ(FlxG::state()->isDestroyed(), false);

    journal.clear();
    // The next frame destroys the old screen, creates b and updates it, all in one step. c was
    // never created, so the second request had no effect.
    headless.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.destroy", "b.create", "b.update"}));
    EXPECT_EQ(FlxG::state(), b.get());
}

TEST_F(GameLoop, PreStateSwitchFiresBeforeTheOldScreenIsDestroyed) {
    startWith("a");
    int id = FlxG::preStateSwitch.add([&] { journal.push_back("preStateSwitch"); });
    int post = FlxG::postStateSwitch.add([&] { journal.push_back("postStateSwitch"); });
    FlxG::switchState(make("b"));
    // Drops the lines from the start, leaving only what the switching frame writes.
    journal.clear();
    headless.step();
    // The signals belong to FlxG and outlast the fixture, while the handlers capture it; left in
    // place they would write to a destroyed journal in a later test.
    FlxG::preStateSwitch.remove(id);
    FlxG::postStateSwitch.remove(post);
    EXPECT_EQ(journal, (std::vector<std::string>{"preStateSwitch", "a.destroy", "b.create", "postStateSwitch",
                                                 "b.update"}));
}

TEST_F(GameLoop, TheOldScreensTimersEndWithIt) {
    startWith("a");
    int fired = 0;
    // Due in the frame right after the switch: it must never run on the new screen.
    FlxTimer::create()->start(1.5 / 120, [&](FlxTimer&) { ++fired; });
    FlxG::switchState(make("b"));
    // Three steps go past the timer's 1.5 frames, so a count of 0 means it was dropped, not that
    // it was still waiting.
    headless.step(3);
    EXPECT_EQ(fired, 0);
    // A timer of the new screen runs before the screen's update of its frame.
    FlxTimer::create()->start(0.5 / 120, [&](FlxTimer&) { journal.push_back("timer"); });
    journal.clear();
    headless.step();
    EXPECT_EQ(journal, (std::vector<std::string>{"timer", "b.update"}));
}

TEST_F(GameLoop, ResetStateMakesAFreshInstance) {
    startWith("play");
    FlxState* before = FlxG::state();
    FlxG::resetState();
    headless.step();
    EXPECT_NE(FlxG::state(), before);
    // recreate adds the "+", which tells the new instance from the old one in the journal.
    EXPECT_EQ(current().name, "play+");
    EXPECT_EQ(journal, (std::vector<std::string>{"play.create", "play.destroy", "play+.create", "play+.update"}));
}

TEST_F(GameLoop, SubStateOpenedMidFrameArrivesAtTheEndOfTheUpdate) {
    startWith("play");
    auto pause = std::make_shared<RecordingSubState>("pause", journal);
    bool sawOverlayDuringUpdate = true;
    // The hook runs in each update of the screen, so without this flag the final step, after the
    // overlay has closed, would open it again.
    bool opened = false;
    current().onUpdate = [&](RecordingState& self) {
        if (opened) return;
        opened = true;
        self.openSubState(pause);
        // The frame goes on with no overlay yet.
        sawOverlayDuringUpdate = self.subState != nullptr;
        self.journal.push_back("play goes on");
    };
    headless.step();
    EXPECT_FALSE(sawOverlayDuringUpdate);
    EXPECT_EQ(journal, (std::vector<std::string>{"play.create", "play.update", "play goes on", "pause.create",
                                                 "pause.update"}));
    // persistentUpdate is off: under the overlay only the overlay updates.
    journal.clear();
    headless.step();
    EXPECT_EQ(journal, std::vector<std::string>{"pause.update"});
    // Closing is checked only after another step; the screen's own updates are then looked for in
    // the frame after that.
    pause->close();
    headless.step();
    EXPECT_TRUE(pause->isDestroyed());
    journal.clear();
    headless.step();
    EXPECT_EQ(journal, std::vector<std::string>{"play.update"});
}

TEST_F(GameLoop, EventsReachTheGameInArrivalOrder) {
    startWith("menu");
    headless.platform.pushKey(FlxKey::A, true);
    // Puts time between the first key and the other two, which the comparison of timestamps below
    // relies on.
    headless.platform.advance(3);
    headless.platform.pushKey(FlxKey::B, true);
    headless.platform.pushKey(FlxKey::A, false);
    headless.step();
    const auto& events = headless.game->frameEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].key, static_cast<int>(FlxKey::A));
    EXPECT_EQ(events[1].key, static_cast<int>(FlxKey::B));
    EXPECT_EQ(events[2].type, InputEventType::KeyUp);
    EXPECT_LT(events[0].timeMs, events[1].timeMs);
    // The keyboard saw them all before the screen's update.
    EXPECT_TRUE(FlxG::keys.justPressed(FlxKey::B));
    EXPECT_TRUE(FlxG::keys.pressed(FlxKey::B));
    // Events belong to one frame: with nothing new queued, the next frame's list is empty.
    headless.step();
    EXPECT_TRUE(headless.game->frameEvents().empty());
}

// A key stamped ahead of the clock comes with the first frame whose clock has reached it, and the
// frame says when it read its events.
TEST_F(GameLoop, AnEventStampedAheadWaitsForItsTime) {
    startWith("menu");
    const double start = headless.platform.ticksMs();
    InputEvent later;
    later.type = InputEventType::KeyDown;
    later.key = static_cast<int>(FlxKey::C);
    // Two steps of 10 ms lead up to it: the first reaches start + 10 and must leave the key
    // waiting, the second reaches start + 20.
    later.timeMs = start + 20;
    headless.platform.push(later);
    headless.step(1, 0.01);
    EXPECT_TRUE(headless.game->frameEvents().empty());
    EXPECT_DOUBLE_EQ(headless.game->frameTimeMs(), start + 10);
    EXPECT_FALSE(FlxG::keys.pressed(FlxKey::C));
    // Reached exactly: it comes.
    headless.step(1, 0.01);
    ASSERT_EQ(headless.game->frameEvents().size(), 1u);
    EXPECT_TRUE(FlxG::keys.justPressed(FlxKey::C));
    EXPECT_DOUBLE_EQ(FlxG::keys.pressTimeMs(FlxKey::C), start + 20);
}

// Half a second is cut to maxElapsed, and the excess is not carried over: the next frame reports
// its own 1/120.
TEST_F(GameLoop, ElapsedIsCappedOnHitches) {
    startWith("a");
    headless.step(1, 0.5);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, FlxG::maxElapsed);
    headless.step(1, 1.0 / 120);
    EXPECT_DOUBLE_EQ(FlxG::elapsed, 1.0 / 120);
}

TEST_F(GameLoop, FocusLossPausesOnlyWithAutoPause) {
    startWith("a");
    headless.platform.pushFocus(false);
    journal.clear();
    headless.step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(headless.game->paused());
    headless.platform.pushFocus(true);
    headless.step();
    EXPECT_EQ(journal, std::vector<std::string>{"a.update"});

    // A global setting, put back to true before the checks so that even a failing one leaves it
    // right for later tests.
    FlxG::autoPause = false;
    headless.platform.pushFocus(false);
    headless.step();
    FlxG::autoPause = true;
    EXPECT_FALSE(headless.game->paused());
    // One update from regaining focus and one from the frame just run without it.
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(GameLoop, RunPacesToTheFrameRateAndEndsOnQuit) {
    int frames = 0;
    headless.start([&] { return make("a"); });
    current().onUpdate = [&](RecordingState&) {
        // One simulated second on the manual clock (which the loop's sleeps advance).
        if (++frames == 120) headless.game->requestQuit(0);
    };
    const double before = headless.platform.ticksMs();
    EXPECT_EQ(headless.game->run(), 0);
    EXPECT_EQ(frames, 120);
    // 120 frames at 120 per second take 1000 ms; the tolerance is one frame, about 8.33 ms, since
    // the quit falls inside the last one.
    EXPECT_NEAR(headless.platform.ticksMs() - before, 1000, 1000.0 / 120 + 1e-6);
    EXPECT_NEAR(FlxG::elapsed, 1.0 / 120, 1e-9);
}

TEST_F(GameLoop, ADestroyedGameLeavesNoDanglingGlobals) {
    startWith("a");
    headless.stopGame();
    EXPECT_EQ(FlxG::game, nullptr);
    EXPECT_EQ(journal.back(), "a.destroy");
    // With the game gone the request must be ignored: no screen appears and nothing reaches for
    // the old game.
    FlxG::switchState(make("b"));
    EXPECT_EQ(FlxG::state(), nullptr);
}

} // namespace
