#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "app/FlxG.h"
#include "sound/FlxSound.h"
#include "sound/OggFixture.h"
#include "sound/SoundData.h"
#include "sound/SoundFrontEnd.h"

using namespace flixel;
using soundtest::tone;

// One frame of FlxG::sound.update with n looping sounds playing on the silent mixer.
static void BM_SilentFrameUpdate(benchmark::State& state) {
    FlxG::sound.init(AudioMode::SILENT);
    std::string file = tone("bench_loop.ogg", 0.5);
    std::vector<std::shared_ptr<FlxSound>> keep;
    for (int i = 0; i < state.range(0); ++i) keep.push_back(FlxG::sound.load(file, 1, true, false, true));
    for (auto _ : state) FlxG::sound.update(1.0 / 120);
    FlxG::sound.shutdown();
}
BENCHMARK(BM_SilentFrameUpdate)->Arg(16)->Arg(256);

// A one-shot of a cached sound, from play() to its self-destruction at the end.
static void BM_OneShotLifetime(benchmark::State& state) {
    FlxG::sound.init(AudioMode::SILENT);
    std::string file = tone("bench_hit.ogg", 0.01);
    FlxG::sound.play(file);
    for (auto _ : state) {
        FlxG::sound.play(file, 0.5);
        FlxG::sound.update(0.02);
    }
    FlxG::sound.shutdown();
}
BENCHMARK(BM_OneShotLifetime);

// Decoding a 1 s stereo file whole: what the first use of a sound costs on a device.
static void BM_DecodeOneSecondStereo(benchmark::State& state) {
    std::string file = tone("bench_decode.ogg", 1.0, 44100, 2);
    for (auto _ : state) {
        auto data = SoundData::open(file);
        benchmark::DoNotOptimize(data.value()->pcm().data());
    }
}
BENCHMARK(BM_DecodeOneSecondStereo)->Unit(benchmark::kMillisecond);

// Reading the streamed music's time on OpenAL Soft's null device (queue walk under the stream lock).
static void BM_OpenALMusicTime(benchmark::State& state) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    FlxG::sound.init(AudioMode::OPENAL_DEVICE);
    if (FlxG::sound.isSilent()) {
        state.SkipWithError("no OpenAL device");
        return;
    }
    FlxG::sound.playMusic(tone("bench_music.ogg", 30.0, 44100, 2));
    double sum = 0;
    for (auto _ : state) sum += FlxG::sound.music->time();
    benchmark::DoNotOptimize(sum);
    FlxG::sound.shutdown();
}
BENCHMARK(BM_OpenALMusicTime);
