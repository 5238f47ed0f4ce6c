// The song clock against what the audio device has played. A loopback device (OpenAL Soft's
// ALC_SOFT_loopback) mixes 1,024-frame periods at instants the benchmark picks, and the game's
// frames run at 120 Hz on the same simulated clock, so a 3-minute song takes well under a second
// and every run is repeatable. Each frame does what the play screen does to its clock: the step
// check of the music as heard at the clock's moment (its time less the frame the clock has not
// taken yet and the output's latency) against songPosition, resyncing past
// Conductor::RESYNC_MS; then songPosition += elapsed; the music starts where the clock stands.
//
// The device plays each period from the instant it is mixed at its true rate; the played position
// at a time is the file frames of the periods before plus the part of the current one heard so
// far. A device whose true rate is off (44,056 Hz against the 44,100 it claims) shows the
// re-alignment rule at work.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Conductor.h"
#include "app/FlxG.h"
#include "sound/FlxSound.h"
#include "sound/OggFixture.h"
#include "sound/OpenALBackend.h"
#include "sound/SoundFrontEnd.h"

using namespace flixel;

namespace {

constexpr int FILE_RATE = 44100;
constexpr int PERIOD = 1024;
constexpr double FRAME = 1.0 / 120;
constexpr double SONG_SECONDS = 180;

struct ClockRun {
    // songPosition minus the played position, after the song starts.
    double largestMs = 0;
    // Least squares slope of that difference inside the stretches between resyncs.
    double driftMsPerMinute = 0;
    double resyncs = 0;
    // Resyncs in the song's first two seconds.
    double earlyResyncs = 0;
    // The music's reported time (less the output's latency) minus the played position, on average.
    double musicLeadMs = 0;
    double minutes = 0;
};

// Plays `seconds` of the song on a device mixing at deviceHz; the count-in starts `phase`
// seconds after a mixer period.
ClockRun play(const std::string& song, double deviceHz, double seconds, double phase) {
    double now = 0;
    auto opened = OpenALBackend::openLoopback(FILE_RATE, PERIOD, [&now] { return now; });
    ClockRun run;
    if (!opened) return run;
    OpenALBackend* device = opened.value().get();
    FlxG::sound.init(std::move(opened.value()));

    Conductor::changeBPM(150);
    Conductor::bpmChangeMap.clear();
    Conductor::songPosition = -Conductor::crochet * 5;
    std::vector<int16_t> mix(static_cast<size_t>(PERIOD) * 2);

    const double devicePeriod = PERIOD / deviceHz;
    long nextMix = 0;
    long startMix = -1; // the first period the music is mixed in
    double startFrame = 0; // the file frame it starts at
    double nextFrame = phase;
    bool started = false;
    int curStep = Conductor::stepAt(Conductor::songPosition);

    auto playedMs = [&](double t) {
        if (startMix < 0) return 0.0;
        const double k = std::floor(t / devicePeriod);
        const double frames =
            startFrame + (k - static_cast<double>(startMix)) * PERIOD + (t - k * devicePeriod) * deviceHz;
        return std::max(0.0, frames) * 1000.0 / FILE_RATE;
    };

    // Pooled regression over the stretches between resyncs.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0, sxxAll = 0, sxyAll = 0, leadSum = 0, leadCount = 0;
    auto closeStretch = [&] {
        if (n > 1) {
            sxxAll += sxx - sx * sx / n;
            sxyAll += sxy - sx * sy / n;
        }
        n = sx = sy = sxx = sxy = 0;
    };

    double startTime = 0;
    while (!started || now - startTime < seconds) {
        // Whatever comes first: the device's next period or the game's next frame.
        const double mixAt = static_cast<double>(nextMix) * devicePeriod;
        if (mixAt <= nextFrame) {
            now = mixAt;
            if (started && startMix < 0) startMix = nextMix;
            device->render(mix.data(), PERIOD);
            ++nextMix;
            continue;
        }
        const double elapsed = FRAME;
        now = nextFrame;
        nextFrame += FRAME;
        FlxG::sound.update(elapsed);

        auto music = FlxG::sound.music;
        const int step = Conductor::stepAt(Conductor::songPosition);
        const double latency = FlxG::sound.outputLatencyMs();
        if (started && step != curStep && step > 0 && Conductor::strayed(music->time() - elapsed * 1000 - latency)) {
            Conductor::songPosition = music->time() - latency;
            ++run.resyncs;
            if (now - startTime < 2) ++run.earlyResyncs;
            closeStretch();
        }
        curStep = step;

        Conductor::songPosition += elapsed * 1000;
        if (!started && Conductor::songPosition >= 0) {
            FlxG::sound.playMusic(song, 1, false);
            if (const double startAt = Conductor::songPosition + FlxG::sound.outputLatencyMs(); startAt > 0)
                FlxG::sound.music->setTime(startAt);
            startFrame = std::round(FlxG::sound.music->time() * FILE_RATE / 1000.0);
            started = true;
            startTime = now;
        }
        if (started && startMix >= 0) {
            const double played = playedMs(now);
            const double diff = Conductor::songPosition - played;
            run.largestMs = std::max(run.largestMs, std::abs(diff));
            const double x = now - startTime;
            n += 1;
            sx += x;
            sy += diff;
            sxx += x * x;
            sxy += x * diff;
            leadSum += music->time() - FlxG::sound.outputLatencyMs() - played;
            leadCount += 1;
        }
    }
    closeStretch();
    run.driftMsPerMinute = sxxAll > 0 ? sxyAll / sxxAll * 60 : 0;
    run.musicLeadMs = leadCount > 0 ? leadSum / leadCount : 0;
    run.minutes = seconds / 60;
    FlxG::sound.shutdown();
    return run;
}

const std::string& song() {
    static const std::string path = soundtest::tone("clock_song.ogg", SONG_SECONDS + 2, FILE_RATE, 2);
    return path;
}

void report(benchmark::State& state, const ClockRun& run) {
    state.counters["drift_ms_per_min"] = run.driftMsPerMinute;
    state.counters["largest_ms"] = run.largestMs;
    state.counters["resyncs_per_min"] = run.resyncs / run.minutes;
    state.counters["music_lead_ms"] = run.musicLeadMs;
}

} // namespace

// A whole 3-minute song; the argument is the device's true rate in Hz.
static void BM_SongClockAgainstDevice(benchmark::State& state) {
    const std::string& file = song();
    ClockRun run;
    for (auto _ : state) run = play(file, static_cast<double>(state.range(0)), SONG_SECONDS, 0.003);
    if (run.minutes == 0) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    report(state, run);
}
BENCHMARK(BM_SongClockAgainstDevice)->Arg(44100)->Arg(44056)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first two seconds of a song from count-ins started at 32 phases across a mixer period: how
// many of the starts resync early.
static void BM_SongStartResyncs(benchmark::State& state) {
    const std::string& file = song();
    double early = 0, starts = 0, largest = 0;
    for (auto _ : state) {
        early = starts = largest = 0;
        for (int i = 0; i < 32; ++i) {
            ClockRun run = play(file, FILE_RATE, 2, (PERIOD / double(FILE_RATE)) * i / 32.0);
            if (run.minutes == 0) break;
            early += run.earlyResyncs > 0 ? 1 : 0;
            largest = std::max(largest, run.largestMs);
            ++starts;
        }
    }
    if (starts == 0) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    state.counters["starts_resynced"] = early;
    state.counters["starts"] = starts;
    state.counters["largest_ms"] = largest;
}
BENCHMARK(BM_SongStartResyncs)->Unit(benchmark::kMillisecond)->Iterations(1);
