#include <memory>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "display/FlxBasic.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "util/FlxTimer.h"

using namespace flixel;

namespace {

class Target : public FlxBasic {
public:
    double x = 0;
    double alpha = 1;
    bool getProperty(std::string_view name, double& out) const override {
        if (name == "x") out = x;
        else if (name == "alpha") out = alpha;
        else return false;
        return true;
    }
    bool setProperty(std::string_view name, double value) override {
        if (name == "x") x = value;
        else if (name == "alpha") alpha = value;
        else return false;
        return true;
    }
};

} // namespace

// A steady frame: N running two-property tweens advanced once.
static void BM_TweenUpdate(benchmark::State& state) {
    FlxTweenManager manager;
    std::vector<std::shared_ptr<Target>> targets;
    for (int i = 0; i < state.range(0); ++i) {
        targets.push_back(std::make_shared<Target>());
        manager.tween(targets.back(), {{"x", 100}, {"alpha", 0}}, 1,
                      {.type = FlxTweenType::PINGPONG, .ease = FlxEase::sineInOut});
    }
    for (auto _ : state) manager.update(1.0 / 120);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(100)->Arg(1000);

// Judgement-like churn: every frame starts 3 short fades and about 3 end.
static void BM_TweenChurn(benchmark::State& state) {
    FlxTweenManager manager;
    auto target = std::make_shared<Target>();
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
    for (int i = 0; i < state.range(0); ++i)
        FlxTimer::create(&manager)->start(0.05, [&](FlxTimer&) { ++fired; }, 0);
    for (auto _ : state) manager.update(1.0 / 120);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TimerUpdate)->Arg(1000);
