#include <gtest/gtest.h>

#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/FlxG.h"
#include "sound/FlxSound.h"
#include "sound/OggFixture.h"
#include "sound/OpenALBackend.h"
#include "sound/SoundFrontEnd.h"

using namespace flixel;
using soundtest::tone;
using Clock = std::chrono::steady_clock;

namespace {

// The device's own clock in ms: OpenAL Soft counts what it has mixed. Positions are checked
// against it rather than the wall, which a busy machine makes the null device lag behind.
double deviceClockMs() {
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    if (!device) return NAN;
    auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (!get) return NAN;
    ALCint64SOFT ns = 0;
    get(device, ALC_DEVICE_CLOCK_SOFT, 1, &ns);
    return static_cast<double>(ns) / 1e6;
}

// A position read from the mixer runs at most one mixer period (about 23 ms) ahead of the clock.
constexpr double CLOCK_TOLERANCE_MS = 30;

// The real OpenAL path on OpenAL Soft's null output: a device that plays nothing in real time.
class OpenALSoundTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Read by OpenAL Soft when it first starts, so before any device is opened.
        setenv("ALSOFT_DRIVERS", "null", 1);
        unsetenv("MARROWTUNE_AUDIO");
    }
    void SetUp() override {
        FlxG::sound.init(AudioMode::OPENAL_DEVICE);
        if (FlxG::sound.isSilent()) GTEST_SKIP() << "no OpenAL device opens here";
        if (std::isnan(deviceClockMs())) GTEST_SKIP() << "the OpenAL device has no clock to check against";
    }
    void TearDown() override { FlxG::sound.shutdown(); }

    // Runs frames for real time, as the game loop would; returns the wall time it took in ms.
    template <typename F>
    static double runFor(double seconds, F&& eachFrame) {
        auto start = Clock::now();
        auto last = start;
        while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            auto now = Clock::now();
            FlxG::sound.update(std::chrono::duration<double>(now - last).count());
            last = now;
            if (!eachFrame(std::chrono::duration<double>(now - start).count() * 1000)) break;
        }
        return std::chrono::duration<double>(Clock::now() - start).count() * 1000;
    }
    static double runFor(double seconds) {
        return runFor(seconds, [](double) { return true; });
    }
};

} // namespace

TEST_F(OpenALSoundTest, ShortSoundPlaysAdvancesAndCompletes) {
    int ends = 0;
    auto s = FlxG::sound.play(tone("short.ogg", 0.3, 44100, 2), 1, false, false, [&] { ++ends; });
    double start = deviceClockMs();
    EXPECT_TRUE(s->playing());
    double seenMid = -1;
    double clockMid = -1;
    double clockAtEnd = -1;
    runFor(3.0, [&](double wallMs) {
        if (wallMs > 100 && seenMid < 0) {
            seenMid = s->time();
            clockMid = deviceClockMs() - start;
        }
        if (ends > 0) {
            clockAtEnd = deviceClockMs() - start;
            return false;
        }
        return true;
    });
    EXPECT_EQ(ends, 1);
    EXPECT_GT(seenMid, 0);
    EXPECT_NEAR(seenMid, clockMid, CLOCK_TOLERANCE_MS);
    // It ends on the device's clock, not early.
    EXPECT_GT(clockAtEnd, 300 - CLOCK_TOLERANCE_MS);
    EXPECT_FALSE(s->playing());
    EXPECT_EQ(s->time(), 0);
}

TEST_F(OpenALSoundTest, StreamedMusicFollowsTheDeviceClockToTheEnd) {
    // 1.5 s is many stream buffers: the position must carry across each refill, and the
    // streamer must keep the device fed while the main thread stalls (a screen loading).
    FlxG::sound.playMusic(tone("music.ogg", 1.5, 44100, 2), 1, false);
    double start = deviceClockMs();
    auto music = FlxG::sound.music;
    int ends = 0;
    music->onComplete = [&] { ++ends; };
    double worstDrift = 0;
    double previous = 0;
    double worstStepBack = 0;
    double clockAtEnd = -1;
    bool stalled = false;
    runFor(6.0, [&](double wallMs) {
        if (ends > 0) {
            clockAtEnd = deviceClockMs() - start;
            return false;
        }
        if (!stalled && wallMs > 400) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            stalled = true;
            return true;
        }
        double t = music->time();
        double clock = deviceClockMs() - start;
        if (clock < 1450) worstDrift = std::max(worstDrift, std::abs(t - clock));
        worstStepBack = std::max(worstStepBack, previous - t);
        previous = t;
        return true;
    });
    EXPECT_EQ(ends, 1);
    EXPECT_GT(clockAtEnd, 1500 - CLOCK_TOLERANCE_MS);
    // A lost or doubled stream buffer would be about 93 ms.
    EXPECT_LT(worstDrift, CLOCK_TOLERANCE_MS);
    EXPECT_LT(worstStepBack, 0.5);
}

class OpenALVoiceTest : public OpenALSoundTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OpenALVoiceTest, PauseSeekResumeAndStop) {
    auto s = std::make_shared<FlxSound>();
    s->loadEmbedded(tone("music.ogg", 1.5, 44100, 2), false, false, nullptr, GetParam());
    s->play();
    runFor(0.1);
    s->pause();
    double held = s->time();
    EXPECT_GT(held, 30);
    runFor(0.1);
    EXPECT_EQ(s->time(), held);

    s->setTime(1000);
    EXPECT_NEAR(s->time(), 1000, 1);
    double resumedAt = deviceClockMs();
    s->resume();
    runFor(0.1);
    EXPECT_NEAR(s->time(), 1000 + deviceClockMs() - resumedAt, CLOCK_TOLERANCE_MS);

    s->setTime(200);
    EXPECT_NEAR(s->time(), 200, 25);
    EXPECT_TRUE(s->playing());

    s->stop();
    EXPECT_FALSE(s->playing());
    EXPECT_EQ(s->time(), 0);
    s->play(false, 500);
    EXPECT_NEAR(s->time(), 500, 25);
}

TEST_P(OpenALVoiceTest, LoopingWrapsAndKeepsPlaying) {
    auto s = std::make_shared<FlxSound>();
    s->loadEmbedded(tone("loop.ogg", 0.25), true, false, nullptr, GetParam());
    int passes = 0;
    s->onComplete = [&] { ++passes; };
    s->play();
    double ran = runFor(3.0, [&](double) { return passes < 2; });
    EXPECT_EQ(passes, 2);
    // Two passes take 500 ms of the device's time: not much less of the wall's.
    EXPECT_GT(ran, 450);
    EXPECT_TRUE(s->playing());
    EXPECT_LT(s->time(), 250);
}

INSTANTIATE_TEST_SUITE_P(StaticAndStreamed, OpenALVoiceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Streamed" : "Static"; });

// A loopback device mixes only when told, on a clock the test holds: the streamed music's time is
// the mixed position, carried on by the clock between mixes but never past one period, and the
// stream is topped up by each mix through to the file's end.
TEST(OpenALLoopbackTest, StreamedMusicFollowsTheMixesOnTheGivenClock) {
    constexpr int RATE = 44100, PERIOD = 1024;
    constexpr double PERIOD_MS = PERIOD * 1000.0 / RATE;
    double now = 0;
    auto opened = OpenALBackend::openLoopback(RATE, PERIOD, [&now] { return now; });
    if (!opened) GTEST_SKIP() << opened.error();
    OpenALBackend* device = opened.value().get();
    FlxG::sound.init(std::move(opened.value()));
    // Longer than the stream's queue, so it only plays out if the mixes refill it.
    FlxG::sound.playMusic(tone("loopback_music.ogg", 1.5, RATE, 2), 1, false);
    auto music = FlxG::sound.music;
    bool completed = false;
    music->onComplete = [&completed] { completed = true; };
    std::vector<int16_t> mix(PERIOD * 2);

    int mixes = 0;
    auto mixOnce = [&] {
        device->render(mix.data(), PERIOD);
        ++mixes;
        now = std::max(now, mixes * PERIOD / double(RATE));
    };
    for (int i = 0; i < 10; ++i) mixOnce();
    EXPECT_NEAR(music->time(), 10 * PERIOD_MS, 1e-6);
    now += PERIOD / double(RATE) / 2; // half a period with no mix: carried on by the clock
    EXPECT_NEAR(music->time(), 10.5 * PERIOD_MS, 1e-6);
    now += 3 * PERIOD / double(RATE); // a stalled device: held one period ahead
    EXPECT_NEAR(music->time(), 11 * PERIOD_MS, 1e-6);
    mixOnce(); // the device catches up: never behind what was reported
    EXPECT_GE(music->time(), 11 * PERIOD_MS);

    while (!completed && mixes < 200) {
        mixOnce();
        FlxG::sound.update(PERIOD / double(RATE));
    }
    EXPECT_TRUE(completed);
    EXPECT_NEAR(mixes * PERIOD_MS, 1500, 2 * PERIOD_MS);
    FlxG::sound.shutdown();
}
