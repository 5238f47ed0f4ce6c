/*
 * Tests timers by feeding chosen frame times to a timer manager, mostly the global one. A started
 * timer is advanced by the manager's update, calls back at the end of a loop, and leaves the
 * manager when its loops are used up or it is cancelled. Callbacks may change the interval, cancel
 * or restart their own timer, so several tests act from inside them.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "util/FlxTimer.h"

using namespace flixel;

namespace {

class FlxTimerTest : public ::testing::Test {
protected:
    void SetUp() override { FlxTimer::globalManager.clear(); }
    void TearDown() override { FlxTimer::globalManager.clear(); }

    // Steps of 0.125 s are exact in binary, so loop ends fall on known updates.
    static void step(int updates, double frame = 0.125) {
        // Only the global manager is advanced; a timer in another manager needs its own updates.
        for (int i = 0; i < updates; ++i) FlxTimer::globalManager.update(frame);
    }
};

} // namespace

TEST_F(FlxTimerTest, LoopsOneFiveAndForever) {
    struct Row {
        int loops;
        int updates;  // of 0.125 s, with a 0.5 s timer
        int fired;
        bool finished;
    };
    // Zero loops means forever. Twelve updates make 1.5 s, so a five-loop timer of 0.5 s has fired
    // 3 times.
    const Row rows[] = {
        {1, 3, 0, false}, {1, 4, 1, true}, {1, 40, 1, true},
        {5, 12, 3, false}, {5, 20, 5, true},        {5, 40, 5, true},
        {0, 40, 10, false},
    };
    for (const auto& r : rows) {
        // The row before may leave a running timer whose callback refers to that row's counter,
        // which no longer exists.
        FlxTimer::globalManager.clear();
        int fired = 0;
        auto t = FlxTimer::create()->start(0.5, [&](FlxTimer&) { ++fired; }, r.loops);
        step(r.updates);
        EXPECT_EQ(fired, r.fired) << "loops " << r.loops << " updates " << r.updates;
        EXPECT_EQ(t->finished, r.finished) << "loops " << r.loops << " updates " << r.updates;
        EXPECT_EQ(t->elapsedLoops(), r.fired);
        // With 0 loops there is no number left to compare.
        if (r.loops > 0) {
            EXPECT_EQ(t->loopsLeft(), r.loops - r.fired);
        }
    }
}

// The countdown: five ticks, each seeing the loop counters already advanced.
TEST_F(FlxTimerTest, CallbackSeesLoopCounters) {
    std::vector<int> left;
    std::vector<int> done;
    FlxTimer::create()->start(0.25, [&](FlxTimer& t) {
        left.push_back(t.loopsLeft());
        done.push_back(t.elapsedLoops());
    }, 5);
    // Five loops of two updates use up exactly these ten.
    step(10);
    EXPECT_EQ(left, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(done, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(FlxTimer::globalManager.size(), 0u);
}

// The typed text: every tick picks the interval of the next one.
TEST_F(FlxTimerTest, TimeWrittenInTheCallbackSetsTheNextInterval) {
    std::vector<double> at;
    double clock = 0;
    FlxTimer::create()->start(0.25, [&](FlxTimer& t) {
        // The clock moves before the update, so this is the time at the frame's end. The first
        // call at 0.25 sets 0.5, giving 0.75; the later calls set 0.125, giving 0.875 and 1.0.
        at.push_back(clock);
        t.time = at.size() == 1 ? 0.5 : 0.125;
    }, 4);
    for (int i = 0; i < 12; ++i) {
        clock += 0.125;
        FlxTimer::globalManager.update(0.125);
    }
    EXPECT_EQ(at, (std::vector<double>{0.25, 0.75, 0.875, 1.0}));
}

TEST_F(FlxTimerTest, InactiveTimerHaltsAndResumes) {
    int fired = 0;
    auto t = FlxTimer::create()->start(0.5, [&](FlxTimer&) { ++fired; });
    // Two updates are 0.25 s, half the timer. The 20 updates while inactive must add nothing to
    // that.
    step(2);
    t->active = false;
    step(20);
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(t->elapsedTime(), 0.25);
    EXPECT_DOUBLE_EQ(t->progress(), 0.5);
    t->active = true;
    step(2);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(t->finished);
}

TEST_F(FlxTimerTest, CancelInsideTheCallbackEndsAForeverTimer) {
    int fired = 0;
    FlxTimer::create()->start(0.25, [&](FlxTimer& t) {
        if (++fired == 3) t.cancel();
    }, 0);
    step(40);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(FlxTimer::globalManager.size(), 0u);
}

TEST_F(FlxTimerTest, LongFrameEndsSeveralLoopsAndResetRestarts) {
    int fired = 0;
    auto t = FlxTimer::create()->start(0.25, [&](FlxTimer&) { ++fired; }, 3);
    // 0.6 s covers two loops of 0.25 s and carries 0.1 s over, which leaves 0.15 s of the third.
    FlxTimer::globalManager.update(0.6);
    EXPECT_EQ(fired, 2);
    EXPECT_NEAR(t->timeLeft(), 0.15, 1e-12);
    // The carried 0.1 s and this 0.6 s would cover two more loops, but only one is left.
    FlxTimer::globalManager.update(0.6);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(t->finished);
    t->reset(0.5);
    EXPECT_FALSE(t->finished);
    step(4);
    EXPECT_EQ(fired, 4);
}

TEST_F(FlxTimerTest, RestartFromOwnCallbackAndOwnManager) {
    FlxTimerManager mine;
    int fired = 0;
    FlxTimer::create(&mine)->start(0.5, [&](FlxTimer& t) {
        // The timer hands its own running callback back to start(), so the callback has to survive
        // being set again while it executes.
        if (++fired < 3) t.start(0.5, t.onComplete);
    });
    for (int i = 0; i < 20; ++i) mine.update(0.125);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(mine.size(), 0u);
    EXPECT_EQ(FlxTimer::globalManager.size(), 0u);
}

// Summed frame times are not exact; a loop still ends on the frame that reaches its time.
TEST_F(FlxTimerTest, RoundedFrameTimesEndOnTheRightFrame) {
    int fired = 0;
    int frames = 0;
    FlxTimer::create()->start(1, [&](FlxTimer&) { ++fired; }, 3);
    // The frame limit ends the loop if the timer never fires three times.
    while (fired < 3 && frames < 1000) {
        FlxTimer::globalManager.update(0.1);
        ++frames;
        // Ten additions of 0.1 give slightly less than 1 in doubles, so a bare comparison would
        // fire on frame 11. Frames divisible by ten are passed over here; a late loop shows up on
        // the next frame or in the final count.
        if (frames % 10 != 0) {
            ASSERT_EQ(fired, frames / 10) << "frame " << frames;
        }
    }
    EXPECT_EQ(frames, 30);
}
