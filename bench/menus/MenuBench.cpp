/*
 * Times the menu screens in two ways: building one from nothing, and running one that has settled.
 * All of it happens in a single headless game, made on first use by world() and kept for the whole
 * program, so caches, settings and global managers carry over from one benchmark to the next and
 * each helper tidies up what it disturbs. createMenu() builds screens beside the running game
 * without switching to them, while menuFrame() switches the game to the screen and then steps it.
 * The replay and long-list benchmarks first put larger data where the screens will look for it.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "FreeplayState.h"
#include "GameStartup.h"
#include "GameplayCustomizeState.h"
#include "LoadReplayState.h"
#include "MainMenuState.h"
#include "OptionsMenu.h"
#include "ManifestResources.h"
#include "PlayHandover.h"
#include "Settings.h"
#include "StoryMenuState.h"
#include "TitleState.h"
#include "app/FlxG.h"
#include "app/FlxState.h"
#include "assets/AssetLibrary.h"
#include "assets/Assets.h"
#include "platform/headless/HeadlessGame.h"
#include "support/AllocationCounter.h"
#include "tween/FlxTween.h"
#include "util/FlxTimer.h"
#include "util/Log.h"

namespace {

constexpr double FRAME = 1.0 / 120;

// One headless game over the generated asset tree for the whole program, the save bound in
// a scratch folder, the rich-presence thread left off.
flixel::HeadlessGame& world() {
    // Built on the first call only; later calls return the same game with whatever state the last
    // benchmark left current.
    static std::unique_ptr<flixel::HeadlessGame> game;
    if (game) return *game;
    setenv("MARROWTUNE_AUDIO", "silent", 1);
    unsetenv("MARROWTUNE_DISCORD_APP_ID");
    flixel::Log::setSink([](const std::string&) {});
    nlohmann::json config = {{"rootPath", std::string(ASSET_ROOT) + "/"}};
    ManifestResources::init(&config);
    for (const std::string& name : ManifestResources::LIBRARIES) flixel::Assets::loadLibrary(name);
    // The save folder has to be chosen before the start-up work below, which would otherwise bind
    // the save somewhere else.
    flixel::FlxSave::setRootDirectory("/tmp/marrowtune-menu-bench");
    PlayHandover::reset();
    // The title screens made below run the start-up work again, with no client either.
    GameStartup::servicesStarted = true;
    GameStartup::run({.services = false});
    game = std::make_unique<flixel::HeadlessGame>();
    game->start([] { return std::make_shared<flixel::FlxState>(); });
    // Warm the caches (atlases, images, fonts, sounds) with one visit of each menu.
    for (auto make : std::initializer_list<std::function<std::shared_ptr<flixel::FlxState>()>>{
             [] { return std::make_shared<TitleState>(); }, [] { return std::make_shared<MainMenuState>(); },
             [] { return std::make_shared<StoryMenuState>(); }, [] { return std::make_shared<FreeplayState>(); },
             [] { return std::make_shared<OptionsMenu>(); }, [] { return std::make_shared<GameplayCustomizeState>(); }}) {
        flixel::FlxG::switchState(make());
        // 150 frames at 120 a second give each menu 1.25 simulated seconds to open and load what
        // it shows.
        game->step(150, FRAME);
    }
    return *game;
}

// Warm: the images are cached from an earlier visit; cold (argument 1): every image and atlas
// is decoded again, as on the first visit of a run.
template <typename T>
void createMenu(benchmark::State& state, bool withIntro = false) {
    auto& game = world();
    // Reads the benchmark's first argument, so a benchmark that calls this helper must be
    // registered with an Arg.
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            // Both caches are emptied, since a picture still held by either one could spare the
            // decoding that the cold case is meant to include. The clearing itself is not timed.
            flixel::FlxG::bitmap.clearCache(true);
            flixel::Assets::clearBitmapCache();
            state.ResumeTiming();
        }
        // The menu is never made the game's current state: create() is called directly, so the
        // time holds no state switch and no frame.
        auto menu = std::make_shared<T>();
        menu->create();
        // Decided at compile time, because the other screens need not have a startIntro() at all.
        if constexpr (std::is_same_v<T, TitleState>)
            if (withIntro) menu->startIntro();
        benchmark::DoNotOptimize(menu.get());
        // Taking the menu down is left out of the time, but it has to be complete before the next
        // pass builds another.
        state.PauseTiming();
        menu->destroy();
        menu.reset();
        // Screens that add cameras (the customiser) would leave them behind.
        flixel::FlxG::cameras.reset();
        // Timers and tweens live in global managers that outlast the menu. They are cleared before
        // the step below, which could otherwise run callbacks belonging to a destroyed screen.
        flixel::FlxTimer::globalManager.clear();
        flixel::FlxTween::globalManager.clear();
        flixel::FlxG::sound.destroySounds();
        game.step(1, FRAME);
        state.ResumeTiming();
    }
}

// A menu left running until it settles; then one frame at a time.
template <typename T>
void menuFrame(benchmark::State& state, bool wholeFrame) {
    auto& game = world();
    flixel::FlxG::switchState(std::make_shared<T>());
    // 600 frames are five simulated seconds, enough for opening animations to be over before
    // counting starts.
    game.step(600, FRAME);
    flixel::FlxState* menu = flixel::FlxG::state();
    // A screen that failed to open, or that has already moved on to another, would have its
    // successor measured under the wrong name.
    if (!dynamic_cast<T*>(menu)) {
        state.SkipWithError("the menu did not open");
        return;
    }
    state.counters["members"] = static_cast<double>(menu->length());
    long frames = 0;
    support::AllocationCounter::start();
    for (auto _ : state) {
        // A whole frame goes through the game's own loop; the other branch calls the state's
        // update alone, leaving out the rest of the frame's work.
        if (wholeFrame) game.step(1, FRAME);
        else menu->tryUpdate(FRAME);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(support::AllocationCounter::stop()) / static_cast<double>(frames);
}

// A working folder whose assets/replays holds 1,000 replay files, for the replay list.
class ReplayFolder {
public:
    // The old working folder is recorded before the constructor changes it. The change affects the
    // whole process, so the object must stay alive for as long as the replay screen is in use.
    ReplayFolder() : previous(std::filesystem::current_path()) {
        const std::filesystem::path root = "/tmp/marrowtune-menu-bench-replays";
        const std::filesystem::path folder = root / "assets" / "replays";
        std::filesystem::create_directories(folder);
        for (int i = 0; i < 1000; ++i) {
            const std::filesystem::path file =
                folder / ("replay-Cobblewick-time" + std::to_string(1700000000000LL + i) + ".vellReplay");
            // The files are left in place afterwards, so a later run finds them and writes only
            // those that are absent.
            if (std::filesystem::exists(file)) continue;
            std::ofstream(file) << R"({"timestamp":"2023-11-14 22:13:20","keyPresses":[],"keyReleases":[],)"
                                << R"("replayGameVer":"1.0","songDiff":0,"songName":"cobblewick"})";
        }
        std::filesystem::current_path(root);
    }
    ~ReplayFolder() { std::filesystem::current_path(previous); }

private:
    std::filesystem::path previous;
};

// The options screen open on the "Gameplay" group with "Scroll Speed" (a value entry) selected.
void openScrollSpeedEntry(flixel::HeadlessGame& game) {
    // Press and release each get a frame of their own, so that repeated taps of one key count as
    // separate presses and not as one long hold.
    auto tap = [&](flixel::FlxKey key) {
        game.platform.pushKey(key, true);
        game.step(1, FRAME);
        game.platform.pushKey(key, false);
        game.step(1, FRAME);
    };
    tap(flixel::FlxKey::ENTER);
    // The entry is reached by counting four steps down, so adding or reordering options above it
    // changes which one ends up selected.
    for (int i = 0; i < 4; ++i) tap(flixel::FlxKey::DOWN);
    game.step(120, FRAME);
}

// One frame of the options screen with the offset key held: the flush writes (and syncs) the
// save every frame.
void BM_OptionsHeldOffsetFrame(benchmark::State& state) {
    auto& game = world();
    flixel::FlxG::switchState(std::make_shared<OptionsMenu>());
    game.step(120, FRAME);
    // No release is sent until the loop has ended, so the key counts as held in each timed frame.
    game.platform.pushKey(flixel::FlxKey::RIGHT, true);
    const uint64_t before = flixel::FlxG::save.writeCount();
    long frames = 0;
    for (auto _ : state) {
        game.step(1, FRAME);
        ++frames;
    }
    game.platform.pushKey(flixel::FlxKey::RIGHT, false);
    // One more frame takes in the release, so the key is not still down for the next benchmark in
    // this shared game.
    game.step(1, FRAME);
    state.counters["writes/frame"] =
        static_cast<double>(flixel::FlxG::save.writeCount() - before) / static_cast<double>(frames);
    // The held key has moved the offset, and the flushes have stored it; both the setting and the
    // save go back to zero.
    Settings::offset.set(0);
    flixel::FlxG::save.flush();
}

void BM_OptionsValueEntryUpdate(benchmark::State& state) {
    auto& game = world();
    flixel::FlxG::switchState(std::make_shared<OptionsMenu>());
    game.step(120, FRAME);
    // Opening the entry happens before the allocation counter starts, so only updates with the
    // entry already selected are counted.
    openScrollSpeedEntry(game);
    flixel::FlxState* menu = flixel::FlxG::state();
    long frames = 0;
    support::AllocationCounter::start();
    for (auto _ : state) {
        menu->tryUpdate(FRAME);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(support::AllocationCounter::stop()) / static_cast<double>(frames);
}

void BM_ReplayListCreate(benchmark::State& s) {
    // Declared before the call so that the working folder is in place while the screens are built,
    // and is put back when the function returns.
    ReplayFolder folder;
    createMenu<LoadReplayState>(s);
}

void BM_ReplayListUpdate(benchmark::State& s) {
    ReplayFolder folder;
    menuFrame<LoadReplayState>(s, false);
}

void BM_ReplayListWholeFrame(benchmark::State& s) {
    ReplayFolder folder;
    menuFrame<LoadReplayState>(s, true);
}

// The extra argument adds startIntro() to the timed work, on top of construction and create().
void BM_TitleCreate(benchmark::State& s) { createMenu<TitleState>(s, true); }
void BM_MainMenuCreate(benchmark::State& s) { createMenu<MainMenuState>(s); }
void BM_StoryMenuCreate(benchmark::State& s) { createMenu<StoryMenuState>(s); }
void BM_FreeplayCreate(benchmark::State& s) { createMenu<FreeplayState>(s); }
void BM_OptionsCreate(benchmark::State& s) { createMenu<OptionsMenu>(s); }
void BM_CustomizeCreate(benchmark::State& s) { createMenu<GameplayCustomizeState>(s); }

// The free-play screen over a list of 10,000 songs (the pack's songs over and over).
void BM_FreeplayCreateLongList(benchmark::State& s) {
    // Called for its effect: the asset libraries must be loaded before the list can be looked up.
    world();
    namespace fs = std::filesystem;
    const std::string id = "assets/data/freeplaySonglist.txt";
    const auto original = flixel::Assets::getLibrary("default");
    const std::optional<std::string> shipped = flixel::Assets::getText(id);
    if (!original || !shipped) {
        s.SkipWithError("no free-play list");
        return;
    }
    std::vector<std::string> rows;
    // Splits the text into lines and skips empty ones: "a\n\nb" gives "a" and "b". A last line
    // without a newline is still taken, after which `rest` becomes empty and ends the loop.
    for (std::string_view rest = *shipped; !rest.empty();) {
        const size_t nl = rest.find('\n');
        const std::string_view line = rest.substr(0, nl);
        if (!line.empty()) rows.emplace_back(line);
        rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    }
    const fs::path list = fs::temp_directory_path() / "marrowtune-menu-bench-songs.txt";
    {
        // The inner scope closes the stream, so the whole list is on disk before the screen reads
        // it.
        std::ofstream out(list);
        for (size_t i = 0; i < 10000; ++i) out << rows[i % rows.size()] << '\n';
    }
    // The default library with the list pointing at the long one, put back afterwards.
    auto longer = std::make_shared<flixel::AssetLibrary>(*original);
    const fs::path libraryRoot = fs::path(flixel::Assets::rootPath()) / original->rootPath;
    // Asset paths are taken from the library's root, so the temporary file is written as a path
    // relative to that folder.
    longer->add(id, {fs::relative(list, fs::absolute(libraryRoot)).string(), flixel::AssetType::TEXT});
    flixel::Assets::registerLibrary(longer);
    createMenu<FreeplayState>(s);
    // The very object that was replaced goes back, not a copy; the cast only removes the const
    // that getLibrary() put on it. The file is deleted after this, when the registered library no
    // longer points to it.
    flixel::Assets::registerLibrary(std::const_pointer_cast<flixel::AssetLibrary>(original));
    fs::remove(list);
}

void BM_TitleUpdate(benchmark::State& s) { menuFrame<TitleState>(s, false); }
void BM_MainMenuUpdate(benchmark::State& s) { menuFrame<MainMenuState>(s, false); }
void BM_StoryMenuUpdate(benchmark::State& s) { menuFrame<StoryMenuState>(s, false); }
void BM_FreeplayUpdate(benchmark::State& s) { menuFrame<FreeplayState>(s, false); }
void BM_OptionsUpdate(benchmark::State& s) { menuFrame<OptionsMenu>(s, false); }
void BM_CustomizeUpdate(benchmark::State& s) { menuFrame<GameplayCustomizeState>(s, false); }

void BM_MainMenuWholeFrame(benchmark::State& s) { menuFrame<MainMenuState>(s, true); }
void BM_FreeplayWholeFrame(benchmark::State& s) { menuFrame<FreeplayState>(s, true); }

BENCHMARK(BM_TitleCreate)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MainMenuCreate)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoryMenuCreate)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeplayCreate)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OptionsCreate)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomizeCreate)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayListCreate)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// Registered for the warm case alone, so the figure reflects the length of the list and not the
// decoding of images.
BENCHMARK(BM_FreeplayCreateLongList)->ArgName("cold")->Arg(0)->Unit(benchmark::kMillisecond);
// The benchmarks built on menuFrame() read no argument, so they are registered without one.
BENCHMARK(BM_TitleUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoryMenuUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeplayUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OptionsUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OptionsValueEntryUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OptionsHeldOffsetFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CustomizeUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuWholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeplayWholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayListUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReplayListWholeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
