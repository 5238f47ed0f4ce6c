#include <gtest/gtest.h>

#include <cstdio>

#include "support/AllocationCounter.h"
#include "text/FlxText.h"

using namespace flixel;

// A score line that changes every frame but keeps its length allocates nothing once warm.
TEST(SteadyFrame, ChangingScoreLineAllocatesNothing) {
    FlxText t(0, 0, 0, "", 20);
    t.setFormat("assets/fonts/vcr.ttf", 16, FlxColor::WHITE, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE,
                FlxColor::BLACK);
    char text[64];
    auto frame = [&](int i) {
        std::snprintf(text, sizeof text, "Score:%06d | Misses:%02d", 100000 + i * 37, i % 100);
        t.setText(text);
        t.drawFrame();
    };
    for (int i = 0; i < 10; ++i) frame(i);
    support::AllocationCounter::start();
    for (int i = 10; i < 200; ++i) frame(i);
    EXPECT_EQ(support::AllocationCounter::stop(), 0);
}
