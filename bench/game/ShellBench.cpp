// Chart loading, tempo lookups and the cold start of the game, headless.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Conductor.h"
#include "ManifestResources.h"
#include "PlayHandover.h"
#include "Song.h"
#include "TitleState.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "platform/headless/HeadlessGame.h"
#include "save/FlxSave.h"
#include "util/Log.h"

namespace {

// A chart of `notes` notes, eight to a 16-step section, as the game writes them.
std::string chartText(int notes) {
    nlohmann::json sections = nlohmann::json::array();
    int placed = 0;
    double t = 0;
    while (placed < notes) {
        nlohmann::json sectionNotes = nlohmann::json::array();
        // The second test lets the last section run short when the count is not a multiple of
        // eight: 10 notes give sections of 8 and 2.
        for (int i = 0; i < 8 && placed < notes; ++i, ++placed)
            sectionNotes.push_back({t + i * 200, placed % 8, (i % 4 == 0) ? 300 : 0});
        // By now `placed` has moved past this section's notes, so the flag is false for the first
        // full section (8 % 16 = 8), true for the second (16 % 16 = 0), and alternates from there.
        sections.push_back({{"sectionNotes", sectionNotes}, {"lengthInSteps", 16}, {"typeOfSection", 0},
                            {"mustHitSection", placed % 16 < 8}, {"bpm", 150}, {"changeBPM", false},
                            {"altAnim", false}});
        // Sixteen steps at 150 BPM last 1,600 ms, 100 ms a step, so sections meet without a gap
        // and notes 200 ms apart sit two steps from each other.
        t += 1600;
    }
    nlohmann::json song = {{"song", "Bench"}, {"notes", sections}, {"bpm", 150}, {"needsVoices", true},
                           {"speed", 2.2}, {"player1", "bf"}, {"player2", "ulvo"}, {"validScore", true}};
    return nlohmann::json{{"song", song}}.dump();
}

void BM_ChartParse(benchmark::State& state) {
    std::string text = chartText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto song = Song::parseJSONshit(text);
        benchmark::DoNotOptimize(song.ok());
    }
    state.SetLabel(std::to_string(text.size() / 1024) + " KiB");
}
BENCHMARK(BM_ChartParse)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ConductorStepLookup(benchmark::State& state) {
    std::vector<Section> sections;
    for (int i = 0; i < 1000; ++i) {
        Section s(16);
        s.changeBPM = true;
        // Neighbouring sections differ in tempo (100, 150, 100, ...) and the first differs from
        // the song's 120, so no section repeats the tempo before it.
        s.bpm = 100 + (i % 2) * 50;
        sections.push_back(s);
    }
    auto sink = flixel::Log::setSink([](const std::string&) {});
    Conductor::mapBPMChanges(Song("x", sections, 120));
    flixel::Log::setSink(sink);
    double end = Conductor::bpmChangeMap.back().songTime;
    double pos = 0;
    for (auto _ : state) {
        pos += 997.0;
        // Subtracting the end, rather than going back to zero, keeps the lookups inside the mapped
        // range and carries the remainder into the next pass.
        if (pos > end) pos -= end;
        benchmark::DoNotOptimize(Conductor::stepAt(pos));
    }
    state.SetLabel(std::to_string(Conductor::bpmChangeMap.size()) + " tempo changes");
}
BENCHMARK(BM_ConductorStepLookup);

// In this process, with the operating system's and the libraries' caches warm: the asset
// libraries, fonts, save and the title screen's start-up work to its first drawn frame (which
// comes before the title loads its art). The whole cold start is BM_ColdStartToTitleArt.
void BM_WarmStartToFirstFrame(benchmark::State& state) {
    auto saveDir = std::filesystem::temp_directory_path() / "marrowtune-bench-save";
    flixel::FlxSave::setRootDirectory(saveDir.string());
    ::setenv("MARROWTUNE_AUDIO", "silent", 1);
    auto sink = flixel::Log::setSink([](const std::string&) {});
    for (auto _ : state) {
        // What the previous pass left behind is dropped before anything is loaded again; this
        // clearing is part of the timed work.
        PlayHandover::reset();
        flixel::Assets::reset();
        flixel::FlxG::bitmap.clearCache(true);
        ManifestResources::init(nullptr);
        // No config was passed to init, so the root and the path of each library's manifest are
        // set by hand, ahead of the load that uses them.
        flixel::Assets::setRootPath(std::string(ASSET_ROOT) + "/");
        for (const std::string& lib : ManifestResources::LIBRARIES) {
            flixel::Assets::setLibraryPath(lib, std::string(ASSET_ROOT) + "/manifest/" + lib + ".json");
            flixel::Assets::loadLibrary(lib);
        }
        flixel::HeadlessGame headless;
        headless.start(flixel::FlxGame::factory<TitleState>());
        headless.step(1);
        benchmark::DoNotOptimize(headless.game->frameCount());
        // Closed in each pass so that the next one opens the save afresh, and so that none is open
        // when the folder is removed at the end.
        flixel::FlxG::save.close();
    }
    flixel::Log::setSink(sink);
    std::filesystem::remove_all(saveDir);
}
BENCHMARK(BM_WarmStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
