#include "AssetGenerator.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void runGenerator(benchmark::State& state, std::set<std::string> only) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "assetgen-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        assetgen::AssetGenerator::Options options;
        options.outDir = dir;
        options.only = only;
        benchmark::DoNotOptimize(assetgen::AssetGenerator(options).run());
    }
    std::filesystem::remove_all(dir);
}

// The whole tree, as the build writes it.
void BM_FullTree(benchmark::State& state) { runGenerator(state, {}); }
// Only the art (no audio, no video).
void BM_ArtOnly(benchmark::State& state) {
    runGenerator(state, {"notes", "hud", "characters", "stages", "menus", "alphabet", "dialogue"});
}
// Only the song audio: synthesis and Vorbis encoding.
void BM_SongAudio(benchmark::State& state) { runGenerator(state, {"songs"}); }

} // namespace

BENCHMARK(BM_FullTree)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ArtOnly)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_SongAudio)->Unit(benchmark::kSecond)->Iterations(1);
