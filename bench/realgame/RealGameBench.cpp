// The real game loop, each run a fresh process (cold caches): see RealGameDriver.cpp.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Runs the driver once with a scratch save folder; the report, or null when it failed.
nlohmann::json runDriver(std::string& failure, const std::string& extra = "") {
    const fs::path scratch = fs::temp_directory_path() / ("marrowtune-realgame-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const fs::path report = scratch / "report.json";
    const std::string command = extra + " XDG_DATA_HOME='" + scratch.string() + "' REALGAME_REPORT='" + report.string() +
                                "' '" DRIVER_PATH "' '" ASSET_ROOT "' > '" + (scratch / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    nlohmann::json result;
    std::ifstream in(report);
    if (in) result = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (status != 0 || !result.is_object()) {
        failure = "the driver failed (status " + std::to_string(status) + "); its log: " + (scratch / "log.txt").string();
        return nullptr;
    }
    fs::remove_all(scratch);
    return result;
}

// Title -> main menu -> story menu -> first song (30 s of play) -> second song, GL on SDL's
// offscreen driver, OpenAL Soft's null output, presence client on.
void BM_RealGameLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::string failure;
        nlohmann::json r = runDriver(failure);
        if (r.is_null()) {
            state.SkipWithError(failure.c_str());
            return;
        }
        for (auto& [key, value] : r.items())
            if (value.is_number()) state.counters[key] = value.get<double>();
    }
}
BENCHMARK(BM_RealGameLoop)->Unit(benchmark::kSecond)->Iterations(1);

// A whole fresh process from main to the first frame that shows the title's art (the logo,
// the dancer, the prompt), on the same GL window and sound device.
void BM_ColdStartToTitleArt(benchmark::State& state) {
    double first = 0, art = 0;
    for (auto _ : state) {
        std::string failure;
        nlohmann::json r = runDriver(failure, "REALGAME_STOP_AT_TITLE=1");
        if (r.is_null()) {
            state.SkipWithError(failure.c_str());
            return;
        }
        first += r.value("first_frame_ms", 0.0);
        art += r.value("title_art_frame_ms", 0.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / n;
    state.counters["title_art_frame_ms"] = art / n;
}
BENCHMARK(BM_ColdStartToTitleArt)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
