// Input latency over a whole song: the real frame loop (FlxGame::run) with every player note's
// key press made at a known time, and how far each judged timing lies from the press's true
// timing against the music as it is heard. Once on the headless platform's clock (exact frames,
// the silent mixer), once in real time (a window drawn through OpenGL, the music on OpenAL Soft,
// keys pushed into SDL's queue by a thread).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include <SDL.h>

#include "Conductor.h"
#include "LoadingState.h"
#include "Note.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "Song.h"
#include "app/Application.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "input/FlxKey.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/sdl/SdlPlatform.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"

#include "BenchScratch.h"

namespace {

using flixel::FlxG;
using flixel::FlxKey;
using flixel::InputEvent;
using flixel::InputEventType;

constexpr FlxKey LANE_KEYS[4] = {FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP, FlxKey::RIGHT};

// The perfect presses with every press moved by up to 8 ms either way, so that presses fall at
// every moment of a frame (the chart's grid alone would keep a few phases); releases stay.
std::vector<PlayRunner::KeyEvent> scatteredPresses(const Song& chart, unsigned seed) {
    std::vector<PlayRunner::KeyEvent> presses = PlayRunner::perfectPresses(chart);
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> offset(-8, 8);
    for (PlayRunner::KeyEvent& e : presses)
        if (e.down) e.time += offset(random);
    std::stable_sort(presses.begin(), presses.end(),
                     [](const PlayRunner::KeyEvent& a, const PlayRunner::KeyEvent& b) { return a.time < b.time; });
    return presses;
}

struct Sample {
    double songTime;
    double error;
};

struct Figures {
    double mean = 0;
    double spread = 0;
    double worst = 0;
    // Least-squares slope of the error over the song, ms per minute.
    double driftPerMinute = 0;
    // Mean of the last quarter of the notes less the mean of the first quarter.
    double quarterDrift = 0;
};

Figures figuresOf(const std::vector<Sample>& samples) {
    Figures f;
    const double n = static_cast<double>(samples.size());
    if (samples.empty()) return f;
    double sumT = 0, sumE = 0;
    for (const Sample& s : samples) {
        sumT += s.songTime;
        sumE += s.error;
        f.worst = std::max(f.worst, std::abs(s.error));
    }
    f.mean = sumE / n;
    const double meanT = sumT / n;
    double varE = 0, covTE = 0, varT = 0;
    for (const Sample& s : samples) {
        varE += (s.error - f.mean) * (s.error - f.mean);
        covTE += (s.songTime - meanT) * (s.error - f.mean);
        varT += (s.songTime - meanT) * (s.songTime - meanT);
    }
    f.spread = std::sqrt(varE / n);
    f.driftPerMinute = varT > 0 ? covTE / varT * 60000 : 0;
    const size_t quarter = samples.size() / 4;
    if (quarter > 0) {
        double first = 0, last = 0;
        for (size_t i = 0; i < quarter; ++i) {
            first += samples[i].error;
            last += samples[samples.size() - 1 - i].error;
        }
        f.quarterDrift = (last - first) / static_cast<double>(quarter);
    }
    return f;
}

struct Run {
    std::vector<Sample> samples;
    std::string outcome;
    // The song clock less the music's time as heard, over the song's frames: mean and worst.
    double clockAhead = 0;
    double clockAheadWorst = 0;
    // The music's own time about its fitted line: how unevenly the game sees it move.
    double musicJitter = 0;
    // Frames on which the song clock was pulled to the music.
    int realignments = 0;
    // From the moment a frame stands for to its finished picture (update and draw, before the
    // swap): how old a frame's notes already are when it is handed to the display.
    double drawnAfter = 0;
    // The audio output's buffering as the device reports it.
    double outputLatency = 0;
};

// For each head of the chart, by lane and time, the index of its press among presses: a lane's
// presses keep their order when they are scattered.
std::map<std::pair<int, double>, size_t> pressOfHead(const Song& chart, const std::vector<PlayRunner::KeyEvent>& presses) {
    std::vector<double> heads[4];
    for (const PlayRunner::KeyEvent& e : PlayRunner::perfectPresses(chart))
        if (e.down) heads[e.lane].push_back(e.time);
    std::map<std::pair<int, double>, size_t> found;
    size_t next[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < presses.size(); ++i) {
        const PlayRunner::KeyEvent& e = presses[i];
        if (e.down && next[e.lane] < heads[e.lane].size()) found[{e.lane, heads[e.lane][next[e.lane]++]}] = i;
    }
    return found;
}

// What one run records frame by frame and note by note, and the figures made from it.
struct Recorder {
    struct Frame {
        double clock, music, position;
    };
    struct Hit {
        int lane;
        double strumTime, position;
    };
    std::vector<Frame> frames;
    std::vector<Hit> hits;
    double lastPosition = std::numeric_limits<double>::quiet_NaN();
    int realignments = 0;

    // After each update of the song's screen while its music plays.
    void frame(double clock) {
        auto music = FlxG::sound.music;
        if (!music || !music->playing()) return;
        // A step that is not the frame's time is a pull to the music.
        if (!std::isnan(lastPosition) && std::abs(Conductor::songPosition - lastPosition - FlxG::elapsed * 1000) > 0.5)
            ++realignments;
        lastPosition = Conductor::songPosition;
        frames.push_back({clock, music->time(), Conductor::songPosition});
    }
    void hit(const Note& note, double position) {
        if (!note.isSustainNote && note.mustPress) hits.push_back({note.noteData, note.strumTime, position});
    }

    // pressClock(i): the platform clock when press i happened; heardAfter: how long after the
    // music reports a moment it is heard (the truth is what the player hears).
    template <typename PressClock>
    Run figures(const Song& chart, const std::vector<PlayRunner::KeyEvent>& presses, PressClock pressClock,
                double heardAfter = 0) const {
        Run out;
        out.outputLatency = heardAfter;
        out.realignments = realignments;
        if (frames.size() < 2) return out;
        // The music's time as a line over the clock, fitted to every frame.
        double mc = 0, mm = 0;
        for (const Frame& f : frames) {
            mc += f.clock;
            mm += f.music;
        }
        mc /= static_cast<double>(frames.size());
        mm /= static_cast<double>(frames.size());
        double cov = 0, var = 0;
        for (const Frame& f : frames) {
            cov += (f.clock - mc) * (f.music - mm);
            var += (f.clock - mc) * (f.clock - mc);
        }
        const double rate = var > 0 ? cov / var : 1;
        auto musicAt = [&](double clock) { return mm + (clock - mc) * rate; };
        auto heardAt = [&](double clock) { return musicAt(clock) - heardAfter; };
        double ahead = 0, jitter = 0;
        for (const Frame& f : frames) {
            const double a = f.position - heardAt(f.clock);
            ahead += a;
            if (std::abs(a) > std::abs(out.clockAheadWorst)) out.clockAheadWorst = a;
            jitter += (f.music - musicAt(f.clock)) * (f.music - musicAt(f.clock));
        }
        out.clockAhead = ahead / static_cast<double>(frames.size());
        out.musicJitter = std::sqrt(jitter / static_cast<double>(frames.size()));

        const auto pressIndex = pressOfHead(chart, presses);
        for (const Hit& h : hits) {
            auto it = pressIndex.find({h.lane, std::max(0.0, h.strumTime)});
            if (it == pressIndex.end()) continue;
            const double clock = pressClock(it->second);
            if (std::isnan(clock)) continue;
            out.samples.push_back({h.strumTime, h.position - heardAt(clock)});
        }
        std::sort(out.samples.begin(), out.samples.end(),
                  [](const Sample& a, const Sample& b) { return a.songTime < b.songTime; });
        return out;
    }
};

// The densest pack song at fps frames a second through the game's own loop on the headless
// platform's clock. The presses go into the platform's queue with their clock times once the
// countdown has started.
Run playOnce(int fps, unsigned seed) {
    benchscratch::songFolder("quillbrand");
    static const auto chart = std::make_shared<Song>(Song::loadFromJson("quillbrand-hard", "quillbrand").value());
    const std::vector<PlayRunner::KeyEvent> presses = scatteredPresses(*chart, seed);

    PlayRunner runner;
    PlayRunner::Options options;
    options.chart = chart;
    options.framesPerSecond = fps;
    runner.start(options);
    flixel::HeadlessPlatform& platform = runner.game().platform;
    flixel::FlxGame& game = *runner.game().game;

    Recorder record;
    double toClock = std::numeric_limits<double>::quiet_NaN();
    const int listener = FlxG::postUpdate.add([&] {
        PlayState& play = runner.playState();
        const double now = platform.ticksMs();
        if (std::isnan(toClock) && play.startedCountdown) {
            // The clock stands for the song position the frame has just reached.
            toClock = now - Conductor::songPosition;
            for (const PlayRunner::KeyEvent& e : presses) {
                InputEvent key;
                key.type = e.down ? InputEventType::KeyDown : InputEventType::KeyUp;
                key.key = static_cast<int>(LANE_KEYS[e.lane]);
                key.timeMs = e.time + toClock;
                platform.push(key);
            }
        }
        if (!runner.outcome().empty() || game.frameCount() > 120L * 60 * 10) game.requestQuit();
        else if (play.songStarted) record.frame(now);
    });
    runner.playState().onNoteHit = [&](const Note& note, double position) { record.hit(note, position); };
    game.run();
    FlxG::postUpdate.remove(listener);
    runner.playState().onNoteHit = nullptr;

    Run out = record.figures(*chart, presses, [&](size_t i) { return presses[i].time + toClock; });
    out.outcome = runner.outcome();
    return out;
}

// A shorter pack song in real time: a 1280 x 720 window drawn through OpenGL (SDL's offscreen
// driver), the music on OpenAL Soft (its null output, which still mixes in real time), and a
// thread that pushes each key into SDL's queue at its moment, as a keyboard would. The truth of
// a press is the clock when it was pushed.
Run playRealTime(int fps, unsigned seed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchscratch::songFolder("hollowmere");
    static const auto chart = std::make_shared<Song>(Song::loadFromJson("hollowmere-hard", "hollowmere").value());
    const std::vector<PlayRunner::KeyEvent> presses = scatteredPresses(*chart, seed);
    constexpr SDL_Keycode LANE_SDL_KEYS[4] = {SDLK_LEFT, SDLK_DOWN, SDLK_UP, SDLK_RIGHT};

    Run out;
    std::string saveFolder = (std::filesystem::temp_directory_path() / "marrowtune-latency-XXXXXX").string();
    if (!mkdtemp(saveFolder.data())) {
        out.outcome = "no save folder";
        return out;
    }
    FlxG::save.close();
    flixel::FlxSave::setRootDirectory(saveFolder);
    {
        flixel::Application app(std::make_unique<flixel::SdlPlatform>());
        flixel::WindowAttributes attributes;
        attributes.width = 1280;
        attributes.height = 720;
        attributes.title = "latency";
        if (!app.createWindow(attributes)) {
            out.outcome = "no window";
            return out;
        }
        flixel::Platform& platform = app.platform();
        FlxG::sound.init(flixel::AudioMode::OPENAL_DEVICE);
        PlayRunner::Options options;
        options.chart = chart;
        PlayRunner::handOver(options, chart);
        std::shared_ptr<PlayState> play;
        flixel::FlxGame game(
            1280, 720,
            [&] {
                play = std::make_shared<PlayState>();
                return LoadingState::getNextState(play, false);
            },
            -1, fps, fps, true, false);
        game.start();

        Recorder record;
        std::vector<double> pushedAt(presses.size(), std::numeric_limits<double>::quiet_NaN());
        std::atomic<double> toClock{std::numeric_limits<double>::quiet_NaN()};
        std::atomic<bool> stop{false};
        std::thread keyboard([&] {
            while (!stop && std::isnan(toClock.load())) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (size_t i = 0; i < presses.size() && !stop; ++i) {
                const double at = presses[i].time + toClock.load();
                // Sleep most of the wait, then spin for the last stretch.
                while (!stop && platform.ticksMs() < at - 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                while (!stop && platform.ticksMs() < at) {
                }
                SDL_Event key{};
                key.type = presses[i].down ? SDL_KEYDOWN : SDL_KEYUP;
                key.key.state = presses[i].down ? SDL_PRESSED : SDL_RELEASED;
                key.key.keysym.sym = LANE_SDL_KEYS[presses[i].lane];
                pushedAt[i] = platform.ticksMs();
                SDL_PushEvent(&key);
            }
        });
        const int listener = FlxG::postUpdate.add([&] {
            const double now = platform.ticksMs();
            if (std::isnan(toClock.load()) && play->startedCountdown) toClock = now - Conductor::songPosition;
            const bool ended = game.currentState() != play || game.switchPending() || play->subState;
            if (ended || now > 400000) game.requestQuit();
            else if (play->songStarted) record.frame(now);
        });
        play->onNoteHit = [&](const Note& note, double position) { record.hit(note, position); };
        double drawnSum = 0;
        long drawnFrames = 0;
        game.beforePresent = [&](flixel::Renderer&) {
            drawnSum += platform.ticksMs() - game.frameTimeMs();
            ++drawnFrames;
        };
        game.run();
        game.beforePresent = nullptr;
        stop = true;
        keyboard.join();
        FlxG::postUpdate.remove(listener);
        play->onNoteHit = nullptr;
        out = record.figures(*chart, presses, [&](size_t i) { return pushedAt[i]; }, FlxG::sound.outputLatencyMs());
        out.drawnAfter = drawnFrames ? drawnSum / static_cast<double>(drawnFrames) : 0;
        out.outcome = play->subState ? "gameover" : game.currentState() != play || game.switchPending() ? "complete" : "";
        FlxG::sound.init(flixel::AudioMode::SILENT);
    }
    FlxG::save.close();
    flixel::FlxSave::setRootDirectory("");
    std::error_code ec;
    std::filesystem::remove_all(saveFolder, ec);
    return out;
}

// Runs play once per iteration at the benchmark's frame rate and reports the judged note
// difference less the true difference over the song, in ms: mean, spread (standard deviation),
// worst, and its drift over the song (goal: the mean within one frame of zero, no drift); and
// the song clock against the music.
void measure(benchmark::State& state, Run (*play)(int fps, unsigned seed)) {
    const int fps = static_cast<int>(state.range(0));
    Run run;
    unsigned seed = 1;
    for (auto _ : state) run = play(fps, seed++);
    if (run.outcome != "complete") state.SkipWithError(("the song did not complete: " + run.outcome).c_str());
    const Figures f = figuresOf(run.samples);
    state.counters["notes"] = static_cast<double>(run.samples.size());
    state.counters["frame_ms"] = 1000.0 / fps;
    state.counters["mean_ms"] = f.mean;
    state.counters["spread_ms"] = f.spread;
    state.counters["worst_ms"] = f.worst;
    state.counters["drift_ms_per_min"] = f.driftPerMinute;
    state.counters["quarter_drift_ms"] = f.quarterDrift;
    state.counters["clock_ahead_ms"] = run.clockAhead;
    state.counters["clock_ahead_worst_ms"] = run.clockAheadWorst;
    state.counters["music_jitter_ms"] = run.musicJitter;
    state.counters["realignments"] = run.realignments;
    state.counters["drawn_after_ms"] = run.drawnAfter;
    state.counters["output_latency_ms"] = run.outputLatency;
}

void BM_InputLatency(benchmark::State& state) { measure(state, playOnce); }
BENCHMARK(BM_InputLatency)->Arg(120)->Arg(60)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InputLatencyRealTime(benchmark::State& state) { measure(state, playRealTime); }
BENCHMARK(BM_InputLatencyRealTime)->Arg(120)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
