// The play screen's costs: set-up, note generation, one frame at the densest moment, heap
// allocations per frame and a whole song against real time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include <malloc.h>

#include "Conductor.h"
#include "CoolUtil.h"
#include "Highscore.h"
#include "Note.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "Song.h"
#include "Stages.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "platform/headless/HeadlessGame.h"
#include "support/AllocationCounter.h"
#include "util/Log.h"

#include "BenchScratch.h"

namespace {

namespace fs = std::filesystem;

// A scratch working folder (offset markers, replays) and the generated asset tree, once.
void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* song : {"quillbrand", "dense", "generated", "tiny"}) benchscratch::songFolder(song);
}

std::shared_ptr<Song> quillbrandHard() {
    static std::shared_ptr<Song> chart;
    if (!chart) chart = std::make_shared<Song>(Song::loadFromJson("quillbrand-hard", "quillbrand").value());
    return chart;
}

// Every note and hold piece of the densest pack chart as ten notes, 7.5 ms apart over the four
// lanes: ten times the notes at every moment, no holds.
std::shared_ptr<Song> tenTimesDenser() {
    static std::shared_ptr<Song> chart;
    if (chart) return chart;
    chart = std::make_shared<Song>(*quillbrandHard());
    chart->song = "Dense";
    const double step = 60000.0 / std::trunc(chart->bpm) / 4;
    for (Section& s : chart->notes) {
        std::vector<SectionNote> dense;
        for (const SectionNote& n : s.sectionNotes) {
            const int pieces = static_cast<int>(std::floor(n.sustainLength / step));
            for (int k = 0; k <= pieces; ++k) {
                for (int j = 0; j < 10; ++j) {
                    const double lane = std::fmod(std::fmod(n.noteData, 4) + j, 4);
                    dense.push_back({n.strumTime + k * step + j * 7.5, lane + (n.noteData > 3 ? 4 : 0), 0});
                }
            }
        }
        s.sectionNotes = std::move(dense);
    }
    return chart;
}

// The densest pack chart with every note as ten, 7.5 ms apart over the four lanes, each keeping
// its hold: ten times the notes, and held tails clipped at the strum line every frame.
std::shared_ptr<Song> tenTimesDenserHeld() {
    static std::shared_ptr<Song> chart;
    if (chart) return chart;
    chart = std::make_shared<Song>(*quillbrandHard());
    chart->song = "Dense";
    for (Section& s : chart->notes) {
        std::vector<SectionNote> dense;
        for (const SectionNote& n : s.sectionNotes)
            for (int j = 0; j < 10; ++j) {
                const double lane = std::fmod(std::fmod(n.noteData, 4) + j, 4);
                dense.push_back({n.strumTime + j * 7.5, lane + (n.noteData > 3 ? 4 : 0), n.sustainLength});
            }
        s.sectionNotes = std::move(dense);
    }
    return chart;
}

// A chart of n notes at 150 beats a minute, a third of them held, both sides.
std::shared_ptr<Song> generatedChart(int n) {
    std::mt19937 random(7);
    std::vector<Section> sections;
    const double stepMs = 100;
    int made = 0;
    for (int index = 0; made < n; ++index) {
        Section s(16);
        s.mustHitSection = index % 2 == 0;
        for (int k = 0; k < 16 && made < n; ++k, ++made) {
            const double sustain = random() % 3 == 0 ? stepMs * (1 + random() % 3) : 0;
            s.sectionNotes.push_back({(index * 16 + k) * stepMs, static_cast<double>(random() % 8), sustain});
        }
        sections.push_back(std::move(s));
    }
    auto chart = std::make_shared<Song>("Generated", std::move(sections), 150);
    chart->needsVoices = false;
    chart->speed = 2;
    return chart;
}

// Heap bytes the program holds now.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

PlayRunner::Options options(const std::shared_ptr<Song>& chart) {
    PlayRunner::Options o;
    o.song = chart->song;
    o.chart = chart;
    return o;
}

void playUntil(PlayRunner& runner, double songTime) {
    while (Conductor::songPosition < songTime && runner.outcome().empty()) runner.step();
}

// The start of the densest 3.5 s of a chart (notes and hold pieces alike).
double densestMoment(const Song& song) {
    const double step = 60000.0 / std::trunc(song.bpm) / 4;
    std::vector<double> times;
    for (const Section& s : song.notes)
        for (const SectionNote& n : s.sectionNotes)
            for (int k = 0; k <= static_cast<int>(std::floor(n.sustainLength / step)); ++k) times.push_back(n.strumTime + k * step);
    std::sort(times.begin(), times.end());
    size_t best = 0;
    double at = 0;
    for (size_t i = 0, j = 0; i < times.size(); ++i) {
        while (j < times.size() && times[j] < times[i] + 3500) ++j;
        if (j - i > best) {
            best = j - i;
            at = times[i];
        }
    }
    return at;
}

// Times the play screen's own update in each frame (from just before it to just after it).
struct UpdateClock {
    UpdateClock() {
        before = flixel::FlxG::preUpdate.add([this] { start = std::chrono::steady_clock::now(); });
        after = flixel::FlxG::postUpdate.add([this] { seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); });
    }
    ~UpdateClock() {
        flixel::FlxG::preUpdate.remove(before);
        flixel::FlxG::postUpdate.remove(after);
    }
    std::chrono::steady_clock::time_point start;
    double seconds = 0;
    int before = 0, after = 0;
};

} // namespace

// The whole set-up of the densest pack chart; warm with its images already cached, cold with
// every image and atlas decoded again, as on the first song of a run.
static void BM_PlayStateCreate(benchmark::State& state) {
    prepare();
    const bool cold = state.range(0) != 0;
    PlayRunner warm;
    warm.start(options(quillbrandHard()));
    warm.finish();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            flixel::FlxG::bitmap.clearCache(true);
            flixel::Assets::clearBitmapCache();
            state.ResumeTiming();
        }
        PlayRunner runner;
        runner.start(options(quillbrandHard()));
        state.PauseTiming();
        runner.finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlayStateCreate)->ArgName("cold")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The set-up (stage, characters, HUD and the notes of a fixture chart of 2000 notes) on each
// stage, chosen by the chart's song name; the stage's assets already cached.
static void BM_PlayStateCreateOnStage(benchmark::State& state) {
    prepare();
    const content::Stage& stage = content::stages()[static_cast<size_t>(state.range(0))];
    // A song the stage is chosen by; the last stage is every other song's.
    const std::string song = stage.songs.empty() ? "fixture" : std::string(stage.songs.front());
    fs::create_directories(fs::path("assets/data") / song);
    std::ofstream(fs::path("assets/data") / song / "0.offset");
    auto chart = std::make_shared<Song>(*generatedChart(2000));
    chart->song = song;
    PlayRunner warm;
    warm.start(options(chart));
    if (PlayState::curStage != stage.name) state.SkipWithError("the chart did not choose the stage");
    warm.finish();
    for (auto _ : state) {
        PlayRunner runner;
        runner.start(options(chart));
        state.PauseTiming();
        runner.finish();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(stage.name));
}
BENCHMARK(BM_PlayStateCreateOnStage)->DenseRange(0, static_cast<int>(content::stages().size()) - 1)->Unit(benchmark::kMillisecond);

// Generates a chart's notes once per iteration on a play screen made for a small chart; before
// and after run just around each generation. The notes made by the last one.
template <typename Before, typename After>
size_t generateEachIteration(benchmark::State& state, const std::shared_ptr<Song>& chart, Before before, After after) {
    PlayRunner runner;
    runner.start(options(generatedChart(16)));
    PlayState& play = runner.playState();
    // Hold pieces stop where this chart's sections end, not the warm-up chart's.
    play.sectionsEnd = Conductor::mapBPMChanges(*chart);
    size_t made = 0;
    for (auto _ : state) {
        PlayState::SONG = chart;
        before();
        play.generateSong(chart->song);
        after();
        state.PauseTiming();
        made = play.unspawnNotes.size();
        play.remove(play.notes, true);
        play.unspawnNotes.clear();
        state.ResumeTiming();
    }
    return made;
}

static void BM_GenerateSong(benchmark::State& state) {
    prepare();
    auto chart = generatedChart(static_cast<int>(state.range(0)));
    long allocated = 0;
    const size_t made = generateEachIteration(
        state, chart, [] { support::AllocationCounter::start(); },
        [&] { allocated = support::AllocationCounter::stop(); });
    state.counters["notes"] = static_cast<double>(made);
    state.counters["allocs_per_note"] = made ? static_cast<double>(allocated) / static_cast<double>(made) : 0;
    state.counters["ns_per_note"] = benchmark::Counter(static_cast<double>(made) * state.iterations(),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateSong)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The largest chart the hold budget allows: eight endless holds in one long section, cut to the
// chart's budget of pieces. Time, and the heap the notes hold once made (the peak: the
// generation's own lists are gone by then, smaller than the notes).
static void BM_GenerateSongAtTheHoldBudget(benchmark::State& state) {
    prepare();
    std::vector<SectionNote> holds;
    for (int lane = 0; lane < 8; ++lane) holds.push_back({0, static_cast<double>(lane), 1e12});
    Section section(16);
    section.lengthInSteps = 1e9;
    section.mustHitSection = true;
    section.sectionNotes = holds;
    auto chart = std::make_shared<Song>("Generated", std::vector<Section>{section}, 150);
    chart->needsVoices = false;
    size_t before = 0;
    double heldBytes = 0;
    const size_t made = generateEachIteration(
        state, chart, [&] { before = heapInUse(); },
        [&] { heldBytes = static_cast<double>(heapInUse() - before); });
    state.counters["notes"] = static_cast<double>(made);
    state.counters["heap_MB"] = heldBytes / (1024 * 1024);
    state.counters["bytes_per_note"] = made ? heldBytes / static_cast<double>(made) : 0;
}
BENCHMARK(BM_GenerateSongAtTheHoldBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame's update at the densest moment of a chart ten times as dense as the densest pack
// song, every player note pressed on time.
static void denseFrameUpdate(benchmark::State& state, const std::shared_ptr<Song>& chart) {
    prepare();
    const double moment = densestMoment(*chart);
    PlayRunner runner;
    auto o = options(chart);
    o.presses = PlayRunner::perfectPresses(*chart);
    runner.start(o);
    playUntil(runner, moment + 1500);
    UpdateClock clock;
    double live = 0;
    for (auto _ : state) {
        runner.step();
        state.SetIterationTime(clock.seconds);
        live += static_cast<double>(runner.playState().notes->members.size());
    }
    state.counters["live_notes"] = live / static_cast<double>(state.iterations());
    state.counters["outcome_ok"] = runner.outcome().empty() ? 1 : 0;
}
static void BM_DenseFrameUpdate(benchmark::State& state) { denseFrameUpdate(state, tenTimesDenser()); }
BENCHMARK(BM_DenseFrameUpdate)->UseManualTime()->Iterations(240)->Unit(benchmark::kMicrosecond);
// The same with the holds kept: held tails are clipped at the strum line.
static void BM_DenseFrameUpdateHeld(benchmark::State& state) { denseFrameUpdate(state, tenTimesDenserHeld()); }
BENCHMARK(BM_DenseFrameUpdateHeld)->UseManualTime()->Iterations(240)->Unit(benchmark::kMicrosecond);

// Heap allocations per frame in the middle of a song: over all frames, and over the frames in
// which no player note was judged.
static void allocationsPerFrame(benchmark::State& state, const std::shared_ptr<Song>& chart) {
    prepare();
    const double moment = densestMoment(*chart);
    for (auto _ : state) {
        PlayRunner runner;
        auto o = options(chart);
        o.presses = PlayRunner::perfectPresses(*chart);
        runner.start(o);
        playUntil(runner, moment);
        long total = 0, quietFrames = 0, quietAllocations = 0, worstQuiet = 0;
        const int frames = 1200;
        for (int i = 0; i < frames; ++i) {
            const int judged = PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits + PlayState::misses;
            support::AllocationCounter::start();
            runner.step();
            const long allocations = support::AllocationCounter::stop();
            total += allocations;
            if (judged == PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits + PlayState::misses) {
                ++quietFrames;
                quietAllocations += allocations;
                worstQuiet = std::max<long>(worstQuiet, allocations);
            }
        }
        state.counters["allocs_per_frame"] = static_cast<double>(total) / frames;
        state.counters["allocs_per_quiet_frame"] = quietFrames ? static_cast<double>(quietAllocations) / quietFrames : 0;
        state.counters["worst_quiet_frame"] = static_cast<double>(worstQuiet);
        state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    }
}
static void BM_AllocationsPerFrame_Quillbrand(benchmark::State& state) { allocationsPerFrame(state, quillbrandHard()); }
static void BM_AllocationsPerFrame_Dense(benchmark::State& state) { allocationsPerFrame(state, tenTimesDenser()); }
BENCHMARK(BM_AllocationsPerFrame_Quillbrand)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocationsPerFrame_Dense)->Iterations(1)->Unit(benchmark::kMillisecond);

// The densest pack song from set-up to its end, every note pressed, against its own length.
static void BM_WholeSong(benchmark::State& state) {
    prepare();
    auto chart = quillbrandHard();
    double songSeconds = 0;
    for (auto _ : state) {
        PlayRunner runner;
        auto o = options(chart);
        o.presses = PlayRunner::perfectPresses(*chart);
        auto result = runner.run(o);
        songSeconds = result ? result->frames / 120.0 : 0;
        if (!result || result->result != "complete") state.SkipWithError("the song did not complete");
    }
    state.counters["song_seconds"] = songSeconds;
    state.counters["x_realtime"] =
        benchmark::Counter(songSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeSong)->Unit(benchmark::kMillisecond)->Iterations(3);
