// The chart editor: opening the densest pack chart, one frame of a full section, saving.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ChartingState.h"
#include "Conductor.h"
#include "GameStartup.h"
#include "ManifestResources.h"
#include "PlayHandover.h"
#include "PlayState.h"
#include "Section.h"
#include "Song.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "platform/headless/HeadlessGame.h"
#include "save/FlxSave.h"
#include "util/AtomicFile.h"
#include "util/Log.h"

namespace {

namespace fs = std::filesystem;

// The asset tree, a throwaway save and a quiet log, once per program.
struct Setup {
    Setup() {
        ::setenv("MARROWTUNE_AUDIO", "silent", 1);
        ::unsetenv("FLX_SAVE_DIALOG");
        sink = flixel::Log::setSink([](const std::string&) {});
        nlohmann::json config = {{"rootPath", std::string(ASSET_ROOT) + "/"}};
        ManifestResources::init(&config);
        for (const std::string& name : ManifestResources::LIBRARIES) flixel::Assets::loadLibrary(name);
        saveDir = fs::temp_directory_path() / ("editor-bench-" + std::to_string(::getpid()));
        fs::create_directories(saveDir);
        flixel::FlxSave::setRootDirectory(saveDir.string());
        GameStartup::run({.services = false});
        PlayHandover::reset();
    }
    ~Setup() {
        flixel::FlxG::save.close();
        std::error_code ec;
        fs::remove_all(saveDir, ec);
        flixel::Log::setSink(sink);
    }
    fs::path saveDir;
    flixel::Log::Sink sink;
};

Setup& setup() {
    static Setup s;
    return s;
}

std::shared_ptr<Song> packChart() {
    auto chart = Song::loadFromJson("quillbrand-hard", "quillbrand");
    if (!chart) std::abort();
    return std::make_shared<Song>(std::move(chart.value()));
}

// A chart of `notes` notes, eight to a 16-step section, with sustains.
Song denseChart(int notes) {
    Song song("Bench", {}, 150);
    int placed = 0;
    double t = 0;
    while (placed < notes) {
        Section s(16);
        s.bpm = 150;
        for (int i = 0; i < 8 && placed < notes; ++i, ++placed)
            s.sectionNotes.push_back({t + i * 200 + 0.25, double(placed % 8), (i % 4 == 0) ? 300.0 : 0.0});
        song.notes.push_back(std::move(s));
        t += 1600;
    }
    return song;
}

// The editor opening on quillbrand-hard, the densest pack chart, assets warm: construction and
// create.
void BM_ChartingStateCreate(benchmark::State& state) {
    setup();
    const bool cold = state.range(0) != 0;
    const auto chart = packChart();
    // Opened on its densest section, the most notes to draw.
    size_t densest = 0;
    for (size_t i = 0; i < chart->notes.size(); ++i)
        if (chart->notes[i].sectionNotes.size() > chart->notes[densest].sectionNotes.size()) densest = i;
    ChartingState::lastSection = static_cast<int>(densest);
    flixel::HeadlessGame game;
    PlayState::SONG = std::make_shared<Song>(*chart);
    game.start([] { return std::make_shared<ChartingState>(); });
    game.step(1);
    for (auto _ : state) {
        PlayState::SONG = std::make_shared<Song>(*chart);
        // Cold: every image and atlas decoded again, as on the first opening of a run.
        if (cold) flixel::FlxG::bitmap.clearCache(true);
        const auto start = std::chrono::steady_clock::now();
        auto editor = std::make_shared<ChartingState>();
        editor->create();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        editor->destroy();
    }
    state.SetLabel(std::to_string(chart->notes.size()) + " sections, " +
                   std::to_string(chart->notes[densest].sectionNotes.size()) + " notes shown");
}
BENCHMARK(BM_ChartingStateCreate)->ArgName("cold")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame (update and draw into the null renderer) of a 16-step section with all 128 cells
// filled, each with a sustain bar.
void BM_EditorFrameFullSection(benchmark::State& state) {
    setup();
    auto song = std::make_shared<Song>("Bench", std::vector<Section>{}, 150);
    Section full(16);
    full.bpm = 150;
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 8; ++column) full.sectionNotes.push_back({row * 100.0, double(column), 250});
    song->notes.push_back(std::move(full));
    PlayState::SONG = song;
    ChartingState::lastSection = 0;
    flixel::HeadlessGame game;
    game.start([] { return std::make_shared<ChartingState>(); });
    game.step(2);
    auto* editor = dynamic_cast<ChartingState*>(flixel::FlxG::state());
    if (!editor || editor->curRenderedNotes->members.size() != 128) std::abort();
    for (auto _ : state) game.step(1);
    state.SetLabel(std::to_string(editor->curRenderedSustains->members.size()) + " bars, " +
                   std::to_string(game.platform.nullRenderer.lastFrameDrawCalls) + " draw calls");
}
BENCHMARK(BM_EditorFrameFullSection)->Unit(benchmark::kMicrosecond);

// The chart text alone, and with its atomic write (synced) into a temporary folder.
void BM_SaveChartText(benchmark::State& state) {
    const Song song = denseChart(static_cast<int>(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = song.toText();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetLabel(std::to_string(bytes / 1024) + " KiB");
}
BENCHMARK(BM_SaveChartText)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SaveChartFile(benchmark::State& state) {
    const Song song = denseChart(static_cast<int>(state.range(0)));
    const fs::path dir = fs::temp_directory_path() / ("editor-bench-save-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "bench.json").string();
    for (auto _ : state) {
        if (!flixel::AtomicFile::write(file, song.toText())) std::abort();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SaveChartFile)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
