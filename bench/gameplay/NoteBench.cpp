#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "Conductor.h"
#include "Note.h"
#include "PlayHandover.h"
#include "app/FlxG.h"
#include "assets/Assets.h"

namespace {

// Notes are built from the generated tree's note atlas, as a song's set-up builds them.
bool useGeneratedTree(benchmark::State& state) {
    flixel::Assets::setRootPath(ASSET_ROOT);
    PlayHandover::reset();
    Conductor::changeBPM(100);
    Note probe(0, 0);
    if (!probe.frames() || probe.frames()->isPlaceholder()) {
        state.SkipWithError("no generated note atlas under ASSET_ROOT (build the assets target)");
        return false;
    }
    return true;
}

// Head notes of a chart, the bulk of a song's set-up; the second argument builds them inside
// a skin scope, as the note generation does.
void BM_NoteHeads(benchmark::State& state) {
    if (!useGeneratedTree(state)) return;
    const int count = static_cast<int>(state.range(0));
    std::vector<std::shared_ptr<Note>> notes;
    notes.reserve(count);
    for (auto _ : state) {
        std::optional<Note::SkinScope> scope;
        if (state.range(1)) scope.emplace();
        std::shared_ptr<Note> prev;
        for (int i = 0; i < count; ++i) {
            prev = std::make_shared<Note>(i * 50.0, i % 4, prev, false);
            notes.push_back(prev);
        }
        benchmark::DoNotOptimize(notes.data());
        state.PauseTiming();
        prev.reset();
        notes.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NoteHeads)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

// Held notes: each piece turns the one before it into a stretched segment.
void BM_HoldPieces(benchmark::State& state) {
    if (!useGeneratedTree(state)) return;
    for (auto _ : state) {
        std::optional<Note::SkinScope> scope;
        if (state.range(0)) scope.emplace();
        std::shared_ptr<Note> prev = std::make_shared<Note>(0, 2);
        for (int k = 0; k < 1000; ++k) prev = std::make_shared<Note>(150.0 * (k + 1), 2, prev, true);
        benchmark::DoNotOptimize(prev.get());
        state.PauseTiming();
        prev.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_HoldPieces)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
