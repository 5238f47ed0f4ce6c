// Input latency over a whole song: the real frame loop (FlxGame::run on the headless platform's
// clock) with every player note's key press stamped at a known time, and how far each judged
// timing lies from the press's true timing against the music.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "Conductor.h"
#include "Note.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "Song.h"
#include "app/FlxG.h"
#include "input/FlxKey.h"
#include "platform/headless/HeadlessGame.h"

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

// One run of the densest pack song at fps frames a second through the game's own loop. The
// presses go into the platform's queue with their clock times once the countdown has started;
// the truth of a press is the music's time at that clock time.
struct Run {
    std::vector<Sample> samples;
    std::string outcome;
    // The song clock less the music's time, over the song's frames.
    double clockAhead = 0;
    double clockAheadWorst = 0;
};

Run playOnce(int fps, unsigned seed) {
    Run out;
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

    // Clock time of each head's press, by lane and head time.
    std::map<std::pair<int, double>, double> pressClock;
    bool scheduled = false;
    bool musicAnchored = false;
    double musicAnchorClock = 0, musicAnchorTime = 0;
    double clockSum = 0;
    long clockFrames = 0;
    const int listener = FlxG::postUpdate.add([&] {
        PlayState& play = runner.playState();
        const double now = platform.ticksMs();
        if (!scheduled && play.startedCountdown) {
            scheduled = true;
            // The clock stands for the song position the frame has just reached.
            const double toClock = now - Conductor::songPosition;
            for (const PlayRunner::KeyEvent& e : presses) {
                InputEvent key;
                key.type = e.down ? InputEventType::KeyDown : InputEventType::KeyUp;
                key.key = static_cast<int>(LANE_KEYS[e.lane]);
                key.timeMs = e.time + toClock;
                platform.push(key);
            }
            const auto heads = PlayRunner::perfectPresses(*chart);
            // Pair each scattered press with its head: the same lane's presses keep their order.
            std::vector<double> headTimes[4], pressTimes[4];
            for (const PlayRunner::KeyEvent& e : heads)
                if (e.down) headTimes[e.lane].push_back(e.time);
            for (const PlayRunner::KeyEvent& e : presses)
                if (e.down) pressTimes[e.lane].push_back(e.time + toClock);
            for (int lane = 0; lane < 4; ++lane)
                for (size_t i = 0; i < headTimes[lane].size() && i < pressTimes[lane].size(); ++i)
                    pressClock[{lane, headTimes[lane][i]}] = pressTimes[lane][i];
        }
        auto music = FlxG::sound.music;
        if (!musicAnchored && play.songStarted && music && music->playing()) {
            musicAnchored = true;
            musicAnchorClock = now;
            musicAnchorTime = music->time();
        }
        // Only while this song's screen runs (the menu's music follows it).
        if (musicAnchored && music && music->playing() && runner.outcome().empty()) {
            const double ahead = Conductor::songPosition - (musicAnchorTime + now - musicAnchorClock);
            clockSum += ahead;
            ++clockFrames;
            if (std::abs(ahead) > std::abs(out.clockAheadWorst)) out.clockAheadWorst = ahead;
        }
        if (!runner.outcome().empty() || game.frameCount() > 120L * 60 * 10) game.requestQuit();
    });

    std::vector<Sample>& samples = out.samples;
    runner.playState().onNoteHit = [&](const Note& note, double position) {
        if (note.isSustainNote || !note.mustPress) return;
        auto it = pressClock.find({note.noteData, std::max(0.0, note.strumTime)});
        if (it == pressClock.end() || !musicAnchored) return;
        const double truth = musicAnchorTime + (it->second - musicAnchorClock);
        samples.push_back({note.strumTime, position - truth});
    };
    game.run();
    FlxG::postUpdate.remove(listener);
    runner.playState().onNoteHit = nullptr;
    out.outcome = runner.outcome();
    out.clockAhead = clockFrames ? clockSum / static_cast<double>(clockFrames) : 0;
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.songTime < b.songTime; });
    return out;
}

// Judged note difference less true difference over the song, in ms: mean, spread (standard
// deviation), worst, and its drift over the song. Goal: the mean within one frame of zero and
// no drift.
void BM_InputLatency(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    Figures f;
    Run run;
    unsigned seed = 1;
    for (auto _ : state) {
        run = playOnce(fps, seed++);
        if (run.outcome != "complete") state.SkipWithError("the song did not complete");
        f = figuresOf(run.samples);
    }
    const size_t notes = run.samples.size();
    state.counters["clock_ahead_ms"] = run.clockAhead;
    state.counters["clock_ahead_worst_ms"] = run.clockAheadWorst;
    state.counters["notes"] = static_cast<double>(notes);
    state.counters["frame_ms"] = 1000.0 / fps;
    state.counters["mean_ms"] = f.mean;
    state.counters["spread_ms"] = f.spread;
    state.counters["worst_ms"] = f.worst;
    state.counters["drift_ms_per_min"] = f.driftPerMinute;
    state.counters["quarter_drift_ms"] = f.quarterDrift;
}
BENCHMARK(BM_InputLatency)->Arg(120)->Arg(60)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
