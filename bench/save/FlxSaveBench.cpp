/*
 * Times FlxSave's flush and bind on a real file in a fresh temporary directory. Each benchmark
 * builds a BenchSave, which points the static save root at that directory, fills a save and
 * flushes it once; its destructor resets the root and deletes the directory. The range argument is
 * the autosave size in bytes, so the runs show how the cost grows with the save.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "save/FlxSave.h"

using flixel::FlxSave;

namespace {

// A save as the game fills it: the settings, fifty best scores and a chart autosave of the
// given size (0: none).
struct BenchSave {
    explicit BenchSave(size_t autosaveBytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "flxsave-bench-XXXXXX").string();
        // mkdtemp writes the unique suffix over the X's in place, so it needs the string's own
        // mutable buffer; pattern holds the real path only after this call.
        if (!mkdtemp(pattern.data())) std::abort();
        root = pattern;
        FlxSave::setRootDirectory(root);
        save.bind("marrowtune", "tallowcat77");
        for (const char* key : {"downscroll", "dfjk", "songPosition", "fps", "fpsRain", "npsDisplay"})
            save.data[key] = false;
        for (const char* key : {"accuracyDisplay", "watermark", "ghost", "distractions"}) save.data[key] = true;
        save.data["fpsCap"] = 120;
        save.data["scrollSpeed"] = 1.7;
        save.data["frames"] = 10;
        save.data["offset"] = 0;
        for (int i = 0; i < 50; ++i) save.data["songScores"]["Song" + std::to_string(i) + "-hard"] = 100000 + i;
        save.data["weekUnlocked"] = {true, true, true, false, false, false, false};
        if (autosaveBytes > 0) save.data["autosave"] = std::string(autosaveBytes, 'x');
        // Leaves a complete file behind: BM_FlushUnchanged then starts with nothing new to write,
        // and BM_Load has something to parse.
        save.flush();
    }
    ~BenchSave() {
        FlxSave::setRootDirectory("");
        // With an error_code a failed removal is ignored instead of throwing out of the
        // destructor, which would end the process.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    std::string root;
    FlxSave save;
};

void BM_FlushUnchanged(benchmark::State& state) {
    BenchSave b(static_cast<size_t>(state.range(0)));
    // Taken after the constructor's own flush, so files_written counts just the writes of the
    // timed loop.
    uint64_t before = b.save.writeCount();
    for (auto _ : state) benchmark::DoNotOptimize(b.save.flush());
    state.counters["files_written"] = static_cast<double>(b.save.writeCount() - before);
}
BENCHMARK(BM_FlushUnchanged)->Arg(0)->Arg(200 * 1024)->Unit(benchmark::kMicrosecond);

void BM_FlushOneChangedKey(benchmark::State& state) {
    BenchSave b(static_cast<size_t>(state.range(0)));
    int score = 0;
    for (auto _ : state) {
        // The score is 1, 2, 3 and so on, different from the stored one at each pass, so no flush
        // sees unchanged data.
        b.save.data["songScores"]["Song7-hard"] = ++score;
        benchmark::DoNotOptimize(b.save.flush());
    }
}
BENCHMARK(BM_FlushOneChangedKey)->Arg(0)->Arg(200 * 1024)->Arg(10 << 20)->Unit(benchmark::kMicrosecond);

// The title's bind: reading and parsing the whole file.
void BM_Load(benchmark::State& state) {
    BenchSave b(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        FlxSave again;
        benchmark::DoNotOptimize(again.bind("marrowtune", "tallowcat77"));
    }
}
BENCHMARK(BM_Load)->Arg(0)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

} // namespace
