/*
 * Drives flickers on a probe object by hand, without a running game. Starting a flicker puts a
 * timer in the global timer manager, step() advances that manager in frames of 1/120 s, and the
 * tests then read the probe's visibility and the callback counts.
 */
#include <memory>

#include <gtest/gtest.h>

#include "app/FlxG.h"
#include "support/Probe.h"
#include "util/FlxFlicker.h"
#include "util/FlxTimer.h"

using namespace flixel;

namespace {

class FlxFlickerTest : public ::testing::Test {
protected:
    // The manager is shared by the whole process, so a leftover timer could call into a finished
    // test's locals.
    void SetUp() override { FlxTimer::globalManager.clear(); }
    void TearDown() override { FlxTimer::globalManager.clear(); }

    static void step(double seconds) {
        // The added 0.5 rounds to the nearest frame count, so a product just under a whole number
        // does not lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 120 + 0.5); ++i)
            FlxTimer::globalManager.update(1.0 / 120);
    }

    std::shared_ptr<Probe> item = std::make_shared<Probe>();
};

} // namespace

// The chosen menu item: 1 s at 0.06 s, invisible at the end, then the callback.
TEST_F(FlxFlickerTest, TogglesThenEndsAtEndVisibility) {
    int toggles = 0;
    int completes = 0;
    bool sawHidden = false;
    FlxFlicker::flicker(item, 1, 0.06, false, false,
                        [&](FlxFlicker&) { ++completes; },
                        [&](FlxFlicker&) {
                            ++toggles;
                            sawHidden |= !item->visible;
                        });
    EXPECT_TRUE(FlxFlicker::isFlickering(item.get()));
    step(0.9);
    EXPECT_EQ(completes, 0);
    step(0.2);
    // 1 / 0.06 is 16.67, so 16 whole intervals fit. The last ends at 0.96 s, between the checks at
    // 0.9 s and 1.1 s.
    EXPECT_EQ(toggles, 16);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(sawHidden);
    EXPECT_FALSE(item->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(item.get()));
}

TEST_F(FlxFlickerTest, RestartOnlyWhenForced) {
    auto first = FlxFlicker::flicker(item, 1, 0.1, true, true);
    EXPECT_EQ(FlxFlicker::flicker(item, 2, 0.1, true, false), first);
    auto second = FlxFlicker::flicker(item, 2, 0.1, true, true);
    EXPECT_NE(second, first);
    // The replaced flicker's timer must stop, or two timers would toggle the same object.
    EXPECT_TRUE(first->timer->isStopped());
    FlxFlicker::stopFlickering(item.get());
    EXPECT_TRUE(item->visible);
    EXPECT_FALSE(FlxFlicker::isFlickering(item.get()));
}

TEST_F(FlxFlickerTest, EndsWithTheScreen) {
    int completes = 0;
    FlxFlicker::flicker(item, 1, 0.1, false, true, [&](FlxFlicker&) { ++completes; });
    FlxG::preStateSwitch.dispatch();
    step(2);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(FlxFlicker::isFlickering(item.get()));
}
