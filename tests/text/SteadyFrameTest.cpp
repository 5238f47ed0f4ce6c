#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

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

// Texts whose size changes keep their bitmap: once each has shown its widest line, going back
// and forth between sizes allocates nothing.
TEST(SteadyFrame, TextsChangingSizeAllocateNothing) {
    struct Case {
        const char* name;
        FlxTextBorderStyle border;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {"timing", FlxTextBorderStyle::OUTLINE, {"-0123456789.ms", "3ms", "12.5ms", "-104.25ms", "0ms"}},
        {"score growing", FlxTextBorderStyle::OUTLINE, {"Score:0", "Score:350", "Score:12950", "Score:1029500"}},
        {"lines", FlxTextBorderStyle::NONE, {"one", "one\ntwo", "one\ntwo\nthree", "x"}},
        {"shadow", FlxTextBorderStyle::SHADOW, {"a", "abcdefghij", "abc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxText t(0, 0, 0, "", 20);
        t.setFormat("assets/fonts/vcr.ttf", 16, FlxColor::WHITE, FlxTextAlign::CENTER, c.border, FlxColor::BLACK);
        for (const char* line : c.lines) {
            t.setText(line);
            t.drawFrame();
        }
        support::AllocationCounter::start();
        for (int round = 0; round < 20; ++round) {
            for (const char* line : c.lines) {
                t.setText(line);
                t.drawFrame();
            }
        }
        EXPECT_EQ(support::AllocationCounter::stop(), 0);
    }
}

// A text given room for its longest line never makes a new bitmap as its line grows to it,
// and is sized by its own line, not by the room.
TEST(SteadyFrame, ReservedTextGrowsWithoutAllocating) {
    FlxText t(0, 0, 0, "", 20);
    t.setFormat("assets/fonts/vcr.ttf", 16, FlxColor::WHITE, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE,
                FlxColor::BLACK);
    t.reserveFor("Score:9999999 | Misses:9999");
    FlxText plain(0, 0, 0, "", 20);
    plain.setFormat("assets/fonts/vcr.ttf", 16, FlxColor::WHITE, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE,
                    FlxColor::BLACK);
    EXPECT_EQ(t.width, plain.width);
    EXPECT_EQ(t.height, plain.height);
    // The face's glyphs are made once for every text: made here before counting.
    plain.setText("Score:0123456789 | Misses:");
    plain.drawFrame();
    plain.setText("");
    const auto bitmap = t.pixels();
    char text[64];
    support::AllocationCounter::start();
    for (int score = 0; score < 9999999; score = score * 3 + 7) {
        std::snprintf(text, sizeof text, "Score:%d | Misses:%d", score, score % 9999);
        t.setText(text);
        t.drawFrame();
    }
    EXPECT_EQ(support::AllocationCounter::stop(), 0);
    EXPECT_EQ(t.pixels(), bitmap);
    // Back to nothing: the room stays.
    t.setText("");
    EXPECT_EQ(t.pixels(), bitmap);
    EXPECT_EQ(t.width, plain.width);
}
