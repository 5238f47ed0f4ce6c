#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "text/FlxText.h"

// Counts heap allocations while a test asks for it.
namespace {
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
} // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    allocations = 0;
    counting = true;
    for (int i = 10; i < 200; ++i) frame(i);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
}
