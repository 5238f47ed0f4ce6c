/*
 * Runs property, number, angle and colour tweens against probe objects, with the global tween
 * manager advanced by hand. A tween waits out its start delay, reads its start values, writes
 * eased values on updates and calls back at the end; its type then decides whether it leaves,
 * repeats or stays. The tests cover that path and what may interrupt it: cancelling, pausing, a
 * lost target or a screen switch. Most use frames of 0.25 s, which are exact in binary, so that
 * values can be compared closely.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "support/Probe.h"
#include "tween/ColorTween.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "util/FlxTimer.h"
#include "util/Log.h"

using namespace flixel;

namespace {

constexpr double FRAME = 1.0 / 120;

class FlxTweenTest : public ::testing::Test {
protected:
    // Tweens live in a process-wide manager, so one left by another test would be advanced here
    // and spoil the size checks.
    void SetUp() override { FlxTween::globalManager.clear(); }
    void TearDown() override { FlxTween::globalManager.clear(); }

    static void step(double seconds, double frame = FRAME) {
        // The small slack stops a sum that lands just under the target from adding one more
        // update.
        for (double t = 0; t < seconds - 1e-9; t += frame) FlxTween::globalManager.update(frame);
    }

    // The fixture holds the target, so it outlives the tweens of a test.
    std::shared_ptr<Probe> probe = std::make_shared<Probe>();
};

} // namespace

// The judgement fade: alpha to 0 over 0.2 s after a one-beat delay, counting its updates.
TEST_F(FlxTweenTest, StartDelayRunsNoUpdatesAndTheFadeCountsAbout24) {
    int updates = 0;
    int completes = 0;
    FlxTween::tween(probe, {{"alpha", 0}}, 0.2,
                    {.startDelay = 0.5,
                     .onUpdate = [&](FlxTween&) { ++updates; },
                     .onComplete = [&](FlxTween&) { ++completes; }});
    // This makes 59 updates of 1/120 s, one short of the delay's 60.
    step(0.49);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(probe->alpha, 1);
    step(0.3);
    // 0.2 s at 120 updates a second is 24, the finishing update included.
    EXPECT_EQ(updates, 24);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(probe->alpha, 0);
    EXPECT_EQ(FlxTween::globalManager.size(), 0u);
}

TEST_F(FlxTweenTest, StartValuesAreReadWhenTheDelayEnds) {
    auto t = FlxTween::tween(probe, {{"x", 100}}, 1, {.startDelay = 0.5});
    step(0.25, 0.25);
    // Moved during the delay. A start value read at creation would give 25 at the end of this
    // test, not 70.
    probe->x = 60;
    step(0.5, 0.25);
    // 0.25 s into the run from 60 towards 100.
    EXPECT_DOUBLE_EQ(probe->x, 70);
    EXPECT_DOUBLE_EQ(t->percent(), 0.25);
}

TEST_F(FlxTweenTest, EaseShapesTheValuesAndTheEndIsExact) {
    probe->x = 10;
    FlxTween::tween(probe, {{"x", 20}, {"alpha", 0.3}}, 1, {.ease = FlxEase::cubeIn});
    step(0.5, 0.25);
    // Halfway, cubeIn gives 0.5 * 0.5 * 0.5 = 0.125 of the way from 10 to 20.
    EXPECT_DOUBLE_EQ(probe->x, 10 + 10 * 0.125);
    step(0.5, 0.25);
    EXPECT_EQ(probe->x, 20);
    // The end must be written as given: in doubles 1 + (0.3 - 1) comes out as 0.30000000000000004,
    // which would fail this exact comparison.
    EXPECT_EQ(probe->alpha, 0.3);
}

// The floating opponent: ping-pong with a loop delay at each end.
TEST_F(FlxTweenTest, PingPongWaitsLoopDelayAtEachEnd) {
    int completes = 0;
    FlxTween::tween(probe, {{"x", 100}}, 1,
                    {.type = FlxTween::PINGPONG,
                     .loopDelay = 0.5,
                     .onComplete = [&](FlxTween&) { ++completes; }});
    // The completion count rises on reaching either end, before the delay there, so it is 1 at x =
    // 100 and 2 back at x = 0.
    struct Row {
        double x;
        int completes;
    };
    // One row per 0.25 s.
    const Row rows[] = {
        {25, 0}, {50, 0}, {75, 0}, {100, 1},  // forward
        {100, 1}, {100, 1},                   // loop delay
        {75, 1}, {50, 1}, {25, 1}, {0, 2},    // back
        {0, 2}, {0, 2},                       // loop delay
        {25, 2},                              // forward again
    };
    int i = 0;
    for (const auto& r : rows) {
        FlxTween::globalManager.update(0.25);
        EXPECT_DOUBLE_EQ(probe->x, r.x) << "row " << i;
        EXPECT_EQ(completes, r.completes) << "row " << i;
        ++i;
    }
    // A ping-pong tween stays in the manager after completing.
    EXPECT_EQ(FlxTween::globalManager.size(), 1u);
}

TEST_F(FlxTweenTest, LoopingBackwardAndPersist) {
    auto a = std::make_shared<Probe>();
    auto b = std::make_shared<Probe>();
    auto c = std::make_shared<Probe>();
    auto looping = FlxTween::tween(a, {{"x", 100}}, 1, {.type = FlxTween::LOOPING});
    auto backward = FlxTween::tween(b, {{"x", 100}}, 1, {.type = FlxTween::BACKWARD});
    auto persist = FlxTween::tween(c, {{"x", 100}}, 1, {.type = FlxTween::PERSIST});
    step(0.25, 0.25);
    EXPECT_DOUBLE_EQ(a->x, 25);
    // A backward tween runs from the given value to the value the object had: 100 down to 0, so 75
    // after a quarter.
    EXPECT_DOUBLE_EQ(b->x, 75);
    step(1, 0.25);
    EXPECT_DOUBLE_EQ(a->x, 25);  // second loop, again from the start values
    // 1.25 s have passed, which is one full round and a quarter of the second.
    EXPECT_EQ(looping->executions, 1);
    EXPECT_EQ(b->x, 0);
    EXPECT_TRUE(backward->finished);
    EXPECT_TRUE(backward->isStopped());
    EXPECT_TRUE(persist->finished);
    // Finished but not stopped is what sets a persistent tween apart from the backward one, which
    // is both.
    EXPECT_FALSE(persist->isStopped());
    // A persistent tween stays in the manager and can run again.
    c->x = 0;
    // x was put back to 0 first because a run starts from the object's current value; from 100 to
    // 100 nothing would move.
    persist->start();
    step(0.5, 0.25);
    EXPECT_DOUBLE_EQ(c->x, 50);
}

TEST_F(FlxTweenTest, CancelInsideOnCompleteStopsALoop) {
    int completes = 0;
    FlxTween::tween(probe, {{"x", 100}}, 0.5,
                    {.type = FlxTween::LOOPING, .onComplete = [&](FlxTween& t) {
                         ++completes;
                         t.cancel();
                     }});
    // Long enough for four rounds of 0.5 s, so a loop that ignored the cancel would complete more
    // than once.
    step(2, 0.25);
    EXPECT_EQ(completes, 1);
    // Cancelling at the end keeps the value just reached.
    EXPECT_EQ(probe->x, 100);
    EXPECT_EQ(FlxTween::globalManager.size(), 0u);
}

TEST_F(FlxTweenTest, CallbacksMayCancelOthersAndStartNewTweens) {
    auto other = std::make_shared<Probe>();
    // Declared ahead because the first tween's callback captures them by reference. It runs only
    // in an update, when the second tween has already been assigned.
    std::shared_ptr<FlxTween> later;
    std::shared_ptr<FlxTween> spawned;
    FlxTween::tween(probe, {{"x", 100}}, 0.25, {.onComplete = [&](FlxTween&) {
                        later->cancel();
                        spawned = FlxTween::tween(probe, {{"alpha", 0}}, 0.25);
                    }});
    later = FlxTween::tween(other, {{"x", 100}}, 1);
    FlxTween::globalManager.update(0.25);
    // Cancelled before its turn in the same walk, and the new tween waits for the next one.
    EXPECT_EQ(other->x, 0);
    // Had the new tween been advanced in the walk that created it, alpha would already be 0.
    EXPECT_EQ(probe->alpha, 1);
    // Just the new tween is left: the first has finished and the second was cancelled.
    EXPECT_EQ(FlxTween::globalManager.size(), 1u);
    FlxTween::globalManager.update(0.25);
    EXPECT_EQ(probe->alpha, 0);
}

TEST_F(FlxTweenTest, RestartFromOwnOnCompleteKeepsTheTween) {
    int completes = 0;
    FlxTween::tween(probe, {{"x", 100}}, 0.5, {.onComplete = [&](FlxTween& t) {
                        // The manager must not drop a tween that its own callback has started
                        // again. Three runs of 0.5 s fit in the 3 s below; after the third there
                        // is no restart and the tween leaves.
                        if (++completes < 3) {
                            probe->x = 0;
                            t.start();
                        }
                    }});
    step(3, 0.25);
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(FlxTween::globalManager.size(), 0u);
}

TEST_F(FlxTweenTest, GoneOrDestroyedTargetEndsSilently) {
    auto destroyed = std::make_shared<Probe>();
    auto dropped = std::make_shared<Probe>();
    int calls = 0;
    TweenOptions counting{.onUpdate = [&](FlxTween&) { ++calls; },
                          .onComplete = [&](FlxTween&) { ++calls; }};
    FlxTween::tween(destroyed, {{"x", 100}}, 1, counting);
    FlxTween::tween(dropped, {{"x", 100}}, 1, counting);
    FlxTween::globalManager.update(0.25);
    // One onUpdate from each of the two tweens.
    EXPECT_EQ(calls, 2);
    destroyed->destroy();
    // This releases the test's own pointer. The tween must not keep its target alive, or its calls
    // would go on.
    dropped.reset();
    step(2, 0.25);
    EXPECT_EQ(calls, 2);
    // The destroyed object is still held here, so its x can be read: it stays at the value of the
    // single update.
    EXPECT_DOUBLE_EQ(destroyed->x, 25);
    EXPECT_EQ(FlxTween::globalManager.size(), 0u);
}

TEST_F(FlxTweenTest, SeveralTweensOnOnePropertyRunIndependently) {
    std::vector<std::string> done;
    FlxTween::tween(probe, {{"x", 100}}, 1, {.onComplete = [&](FlxTween&) { done.push_back("a"); }});
    FlxTween::tween(probe, {{"x", -100}}, 2, {.onComplete = [&](FlxTween&) { done.push_back("b"); }});
    step(1, 0.25);
    // Both tweens write x from the same start. The shorter one finishing must not end the longer,
    // which then runs on alone to -100.
    EXPECT_EQ(done, std::vector<std::string>{"a"});
    step(1, 0.25);
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(probe->x, -100);
}

TEST_F(FlxTweenTest, InactiveTweenHaltsAndResumes) {
    auto t = FlxTween::tween(probe, {{"x", 100}}, 1);
    FlxTween::globalManager.update(0.25);
    t->active = false;
    // Four updates pass while inactive. The next one continues from 25 to 50, so the pause does
    // not count as running time.
    step(1, 0.25);
    EXPECT_DOUBLE_EQ(probe->x, 25);
    t->active = true;
    FlxTween::globalManager.update(0.25);
    EXPECT_DOUBLE_EQ(probe->x, 50);
}

TEST_F(FlxTweenTest, UnknownPropertyIsLoggedAndSkipped) {
    std::vector<std::string> lines;
    // setSink() gives back the sink it replaces, which is kept to be restored.
    auto old = Log::setSink([&](const std::string& l) { lines.push_back(l); });
    bool completed = false;
    FlxTween::tween(probe, {{"nope", 5}, {"x", 10}}, 0.5,
                    {.onComplete = [&](FlxTween&) { completed = true; }});
    step(0.5, 0.25);
    // Restored before the checks, since a failing ASSERT returns at once and would leave a sink
    // that refers to this test's local vector.
    Log::setSink(old);
    EXPECT_TRUE(completed);
    EXPECT_EQ(probe->x, 10);
    // One line for two updates: the unknown name is reported once and not on each frame.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"nope\""), std::string::npos);
}

TEST_F(FlxTweenTest, NumColorAndAngleTweens) {
    std::vector<double> values;
    FlxTween::num(10, 20, 1, {}, [&](double v) { values.push_back(v); });
    FlxTween::angle(probe, -90, 90, 1);
    FlxTween::color(probe, 1, 0xFF000000, 0xFFFF8000);
    FlxColor viaSetter;
    // With no object to tint, the setter is the only receiver of the colour.
    FlxTween::color(nullptr, 1, 0xFFFFFFFF, 0xFF000000, {}, [&](FlxColor c) { viaSetter = c; });
    step(0.5, 0.25);
    EXPECT_EQ(values, (std::vector<double>{12.5, 15}));
    EXPECT_DOUBLE_EQ(probe->angle, 0);
    // Channels are mixed one by one: half of FF is 127.5, rounded up to 80, and half of 80 is 40.
    EXPECT_EQ(static_cast<uint32_t>(probe->color), 0xFF804000u);
    EXPECT_EQ(viaSetter.value, 0xFF808080u);
    step(0.5, 0.25);
    EXPECT_EQ(values.back(), 20);
    EXPECT_EQ(probe->angle, 90);
    EXPECT_EQ(static_cast<uint32_t>(probe->color), 0xFFFF8000u);
}

TEST_F(FlxTweenTest, ColorTweenTintsASprite) {
    auto sprite = std::make_shared<FlxSprite>();
    FlxTween::color(sprite, 1, FlxColor::WHITE, FlxColor::BLACK);
    step(1, 0.25);
    EXPECT_EQ(sprite->color.value, FlxColor::BLACK);
}

TEST_F(FlxTweenTest, CancelTweensOfOneObjectAndField) {
    auto other = std::make_shared<Probe>();
    FlxTween::tween(probe, {{"x", 100}}, 1);
    FlxTween::tween(probe, {{"alpha", 0}}, 1);
    FlxTween::angle(probe, 0, 90, 1);
    FlxTween::tween(other, {{"x", 100}}, 1);
    FlxTween::cancelTweensOf(probe.get(), {"x", "angle"});
    // The alpha tween and the other object's tween remain; the angle tween counts as a tween of
    // the field "angle".
    EXPECT_EQ(FlxTween::globalManager.size(), 2u);
    // Without field names, whatever is left on the object is cancelled.
    FlxTween::cancelTweensOf(probe.get());
    EXPECT_EQ(FlxTween::globalManager.size(), 1u);
    step(1, 0.25);
    // A cancelled tween leaves the value where it was and does not jump to its end.
    EXPECT_EQ(probe->x, 0);
    EXPECT_EQ(other->x, 100);
}

// Tweens and timers of a screen being left never fire again.
TEST_F(FlxTweenTest, PreStateSwitchCancelsTweensAndTimers) {
    int fired = 0;
    FlxTween::tween(probe, {{"x", 100}}, 1,
                    {.startDelay = 0.1, .onUpdate = [&](FlxTween&) { ++fired; },
                     .onComplete = [&](FlxTween&) { ++fired; }});
    FlxTimer::create()->start(0.5, [&](FlxTimer&) { ++fired; }, 0);
    FlxG::preStateSwitch.dispatch();
    step(2, 0.25);
    // step() advances tweens only, so the timers need their own 2 s here. Otherwise a surviving
    // timer would go unnoticed.
    for (int i = 0; i < 8; ++i) FlxTimer::globalManager.update(0.25);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(FlxTween::globalManager.size(), 0u);
    EXPECT_EQ(FlxTimer::globalManager.size(), 0u);
    EXPECT_EQ(probe->x, 0);
}

TEST_F(FlxTweenTest, ZeroDurationJumpsToTheEnd) {
    int completes = 0;
    FlxTween::tween(probe, {{"x", 7}}, 0, {.onComplete = [&](FlxTween&) { ++completes; }});
    // One frame must be enough, and a share of elapsed time over a duration of 0 must not reach x.
    FlxTween::globalManager.update(FRAME);
    EXPECT_EQ(probe->x, 7);
    EXPECT_EQ(completes, 1);
}
