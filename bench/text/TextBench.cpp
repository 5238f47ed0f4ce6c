#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <memory>

#include "display/BitmapData.h"
#include "support/AllocationCounter.h"
#include "text/FlxText.h"
#include "text/FontRegistry.h"
#include "text/TextRasterizer.h"

using namespace flixel;

namespace {

TextStyle scoreStyle() {
    TextStyle s;
    s.face = &FontRegistry::find("assets/fonts/vcr.ttf");
    s.size = 16;
    s.alignment = FlxTextAlign::CENTER;
    s.borderStyle = FlxTextBorderStyle::OUTLINE;
    s.borderColor = 0xFF000000;
    return s;
}

} // namespace

// The play screen's score line, changed every frame: lay out and draw with the outline.
static void BM_ScoreLineRedraw(benchmark::State& state) {
    TextRasterizer r;
    const TextStyle s = scoreStyle();
    std::shared_ptr<BitmapData> bmp;
    char text[128];
    int score = 100000;
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "Score:%d | Combo Breaks:%d | Accuracy:%.2f %% | (SFC) Sick!", score,
                      score % 7, 99.5);
        score += 350;
        r.layout(text, s);
        bmp = r.renderInto(std::move(bmp));
        benchmark::DoNotOptimize(bmp->data().data());
    }
}
BENCHMARK(BM_ScoreLineRedraw);

// A wrapped dialogue paragraph at size 32 without a border.
static void BM_DialogueLayout(benchmark::State& state) {
    TextRasterizer r;
    TextStyle s;
    s.face = &FontRegistry::find("Pixel Arial 11 Bold");
    s.size = 32;
    s.fieldWidth = 768;
    const char* text = "Beep bop skee doo, the quick brown fox jumps over the lazy dog while the music plays on.";
    std::shared_ptr<BitmapData> bmp;
    for (auto _ : state) {
        r.layout(text, s);
        bmp = r.renderInto(std::move(bmp));
        benchmark::DoNotOptimize(bmp->data().data());
    }
}
BENCHMARK(BM_DialogueLayout);

// The score text as the play screen drives it: a new line every frame, drawn before the frame.
// Its length changes now and then (allocs_per_change counts the heap allocations per line).
static void BM_FlxTextScoreChange(benchmark::State& state) {
    FlxText t(0, 0, 0, "", 20);
    t.setFormat("assets/fonts/vcr.ttf", 16, FlxColor::WHITE, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE,
                FlxColor::BLACK);
    char text[128];
    int score = 100000;
    int step = 0;
    auto nextLine = [&] {
        std::snprintf(text, sizeof text, "Score:%d | Combo Breaks:%d | Accuracy:%.2f %%", score, step % 13, 99.5);
        // A miss now and then takes the score down a digit.
        score = step % 50 == 49 ? score / 10 + 100 : score + 350;
        ++step;
        t.setText(text);
        t.drawFrame();
    };
    // The first lines, as the song's first seconds: the text has met its sizes.
    for (int i = 0; i < 200; ++i) nextLine();
    support::AllocationCounter::start();
    for (auto _ : state) nextLine();
    state.counters["allocs_per_change"] =
        static_cast<double>(support::AllocationCounter::stop()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FlxTextScoreChange);

// A pooled timing text shown again with another judgement's timing: most change its size.
static void BM_FlxTextTimingChange(benchmark::State& state) {
    FlxText t(0, 0, 0, "-0123456789.ms", 20);
    t.setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor::BLACK, 1);
    t.drawFrame();
    const char* timings[] = {"3ms", "-12.25ms", "104.5ms", "0ms", "-7.5ms", "41ms"};
    size_t i = 0;
    support::AllocationCounter::start();
    for (auto _ : state) {
        t.setText(timings[i++ % std::size(timings)]);
        t.drawFrame();
    }
    state.counters["allocs_per_change"] =
        static_cast<double>(support::AllocationCounter::stop()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FlxTextTimingChange);

// A frame where the line did not change: nothing is laid out or drawn.
static void BM_FlxTextSteady(benchmark::State& state) {
    FlxText t(0, 0, 0, "Score:0 | Combo Breaks:0 | Accuracy:0 %", 16);
    t.drawFrame();
    for (auto _ : state) {
        t.setText("Score:0 | Combo Breaks:0 | Accuracy:0 %");
        t.drawFrame();
    }
}
BENCHMARK(BM_FlxTextSteady);
