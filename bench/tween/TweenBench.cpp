/*
 * Times the tween and timer managers at steps of 1/120 s, under a fixed set of tweens, a set that
 * keeps turning over, and repeating timers. Each benchmark advances its own local manager by hand.
 */
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "util/FlxTimer.h"

#include "support/Probe.h"

using namespace flixel;

// A steady frame: N running two-property tweens advanced once.
static void BM_TweenUpdate(benchmark::State& state) {
    FlxTweenManager manager;
    std::vector<std::shared_ptr<Probe>> targets;
    for (int i = 0; i < state.range(0); ++i) {
        targets.push_back(std::make_shared<Probe>());
        // PINGPONG tweens run back and forth without finishing, so the count stays at N however
        // many iterations are timed.
        manager.tween(targets.back(), {{"x", 100}, {"alpha", 0}}, 1,
                      {.type = FlxTweenType::PINGPONG, .ease = FlxEase::sineInOut});
    }
    for (auto _ : state) manager.update(1.0 / 120);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000);

// Judgement-like churn: every frame starts 3 short fades and about 3 end.
static void BM_TweenChurn(benchmark::State& state) {
    // A fade lives 0.5 s of delay plus 0.2 s, about 84 frames, so the population levels off near 3
    // * 84 = 252.
    FlxTweenManager manager;
    auto target = std::make_shared<Probe>();
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i)
            manager.tween(target, {{"alpha", 0}}, 0.2, {.startDelay = 0.5, .onUpdate = [](FlxTween&) {}});
        manager.update(1.0 / 120);
    }
}
BENCHMARK(BM_TweenChurn);

static void BM_TimerUpdate(benchmark::State& state) {
    FlxTimerManager manager;
    int fired = 0;
    // Zero loops means repeating without end in Flixel; at 0.05 s each timer fires about every
    // sixth update.
    for (int i = 0; i < state.range(0); ++i)
        FlxTimer::create(&manager)->start(0.05, [&](FlxTimer&) { ++fired; }, 0);
    for (auto _ : state) manager.update(1.0 / 120);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimerUpdate)->Arg(1000);
