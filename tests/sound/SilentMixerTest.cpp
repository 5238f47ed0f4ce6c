/*
 * Checks FlxG::sound and FlxSound on the silent mixer, where playback advances by the dt given to
 * FlxG::sound.update, so positions and end frames can be checked without waiting in real time. The
 * fixture starts the mixer before each test and shuts it down after, and the tests step it frame
 * by frame through generated tones. The last tests do without the fixture: they check which mixer
 * AudioMode::AUTO picks, two of them in a child process that answers with its exit code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "app/FlxG.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sound/FlxSound.h"
#include "sound/OggFixture.h"
#include "sound/SoundFrontEnd.h"
#include "support/LogCapture.h"

using namespace flixel;
using soundtest::tone;

namespace {

class SilentMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        FlxG::sound.init(AudioMode::SILENT);
        // FlxG::sound is shared by the tests, and one of them lowers the master volume and mutes
        // it, so both are set again here.
        FlxG::sound.setVolume(1);
        FlxG::sound.muted = false;
    }
    void TearDown() override { FlxG::sound.shutdown(); }

    // At the default dt, 12 frames are 100 ms and 30 frames are 250 ms; the expected positions
    // below come from this.
    static void step(int frames, double dt = 1.0 / 120) {
        for (int i = 0; i < frames; ++i) FlxG::sound.update(dt);
    }
};

using support::LogCapture;

} // namespace

TEST_F(SilentMixerTest, UsesTheSilentMixer) { EXPECT_TRUE(FlxG::sound.isSilent()); }

// endFrame is the first frame at which the summed dt reaches the length. For 0.5 s at 0.03 s a
// frame that is 17, since 16 frames make 0.48 s and 17 make 0.51 s.
struct EndCase {
    double seconds;
    double dt;
    int endFrame;
};

TEST_F(SilentMixerTest, MusicEndsOnTheFrameItsLengthIsReached) {
    const EndCase cases[] = {
        {1.0, 1.0 / 120, 120}, {1.0, 1.0 / 144, 144}, {0.5, 1.0 / 60, 30}, {0.5, 0.03, 17}, {0.25, 1.0 / 120, 30},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s at dt " << c.dt);
        // The length goes into the name because tone reuses a file that exists: 0.25 s becomes
        // len250.ogg and cannot be mistaken for the 1 s tone.
        FlxG::sound.playMusic(tone("len" + std::to_string(int(c.seconds * 1000)) + ".ogg", c.seconds), 1, false);
        auto music = FlxG::sound.music;
        ASSERT_TRUE(music->loaded());
        EXPECT_NEAR(music->length(), c.seconds * 1000, 1e-9);
        int completedAt = -1;
        int frame = 0;
        music->onComplete = [&] { completedAt = frame; };
        // The callback reads frame by reference, so it records the frame being updated. The five
        // extra frames would overwrite completedAt if the music completed a second time.
        for (frame = 1; frame <= c.endFrame + 5; ++frame) {
            FlxG::sound.update(c.dt);
            if (frame < c.endFrame) {
                EXPECT_TRUE(music->playing());
                EXPECT_NEAR(music->time(), frame * c.dt * 1000, 1e-6);
            }
        }
        EXPECT_EQ(completedAt, c.endFrame);
        EXPECT_FALSE(music->playing());
        EXPECT_EQ(music->time(), 0);
    }
}

// Time past the end carries over into the next pass: 600 ms in a 500 ms loop is one pass and 100
// ms, and 1100 ms is two passes and again 100 ms.
TEST_F(SilentMixerTest, LoopingWrapsAndCallsOnCompleteEachPass) {
    auto s = FlxG::sound.load(tone("half.ogg", 0.5), 1, true);
    int passes = 0;
    s->onComplete = [&] { ++passes; };
    s->play();
    step(72);  // 0.6 s
    EXPECT_TRUE(s->playing());
    EXPECT_NEAR(s->time(), 100, 1e-6);
    EXPECT_EQ(passes, 1);
    step(60);  // 1.1 s
    EXPECT_EQ(passes, 2);
    EXPECT_NEAR(s->time(), 100, 1e-6);
}

TEST_F(SilentMixerTest, PauseResumeSeekAndStop) {
    auto s = FlxG::sound.load(tone("one.ogg", 1.0));
    s->play();
    step(30);
    EXPECT_NEAR(s->time(), 250, 1e-6);

    s->pause();
    step(30);
    EXPECT_FALSE(s->playing());
    EXPECT_TRUE(s->paused());
    EXPECT_NEAR(s->time(), 250, 1e-6);

    // play() resumes a paused sound where it stood, and leaves a playing one alone.
    s->play(false, 900);
    // The 900 is ignored because the sound was paused: 250 ms plus 12 frames gives 350 ms.
    step(12);
    EXPECT_NEAR(s->time(), 350, 1e-6);
    s->play();
    EXPECT_NEAR(s->time(), 350, 1e-6);

    s->setTime(800);
    EXPECT_NEAR(s->time(), 800, 1e-6);
    step(12);
    EXPECT_NEAR(s->time(), 900, 1e-6);

    s->pause();
    // Seeking moves a paused sound without waking it, so the ten frames that follow leave it at
    // 100 ms.
    s->setTime(100);
    step(10);
    EXPECT_NEAR(s->time(), 100, 1e-6);
    s->resume();
    step(12);
    EXPECT_NEAR(s->time(), 200, 1e-6);

    s->stop();
    EXPECT_FALSE(s->playing());
    EXPECT_EQ(s->time(), 0);
    step(10);
    EXPECT_EQ(s->time(), 0);

    s->play(true, 200);
    EXPECT_NEAR(s->time(), 200, 1e-6);
    // A forced restart from a playing sound.
    step(12);
    s->play(true, 0);
    EXPECT_EQ(s->time(), 0);
}

// play() leaves a playing sound alone, so the restart works only if the sound has already stopped
// when onComplete runs. The callback restarts it once, and each run lasts 30 frames.
TEST_F(SilentMixerTest, OnCompleteMayStartTheSoundAgain) {
    auto s = FlxG::sound.load(tone("quarter.ogg", 0.25));
    int ends = 0;
    s->onComplete = [&] {
        ++ends;
        if (ends == 1) s->play();
    };
    s->play();
    step(30);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(s->playing());
    step(30);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(s->playing());
}

TEST_F(SilentMixerTest, VolumeIsClampedAndScaledByTheMasterVolume) {
    auto s = FlxG::sound.load(tone("one.ogg", 1.0));
    // Values outside 0 to 1 are clamped, and NaN counts as 0.
    const std::pair<double, double> volumes[] = {{-1, 0}, {0.25, 0.25}, {2, 1}, {NAN, 0}, {1, 1}};
    for (auto [in, out] : volumes) {
        s->setVolume(in);
        EXPECT_EQ(s->volume(), out) << in;
    }
    const std::pair<double, double> masters[] = {{1.5, 1}, {-0.2, 0}, {0.5, 0.5}};
    for (auto [in, out] : masters) {
        FlxG::sound.setVolume(in);
        EXPECT_EQ(FlxG::sound.volume(), out) << in;
    }
    s->setVolume(0.5);
    // The gain is the sound's 0.5 times the master's 0.5, which is left from the last entry of
    // masters.
    EXPECT_DOUBLE_EQ(s->gain(), 0.25);
    FlxG::sound.muted = true;
    EXPECT_EQ(s->gain(), 0);
}

// Fades are linear in frame time: 60 of 120 frames take the volume from 0 halfway to 0.8, which is
// 0.4. The fade-out starts from the current volume, so half of its 60 frames gives 0.4 again. The
// 3 s tone outlasts both fades, so its end cannot affect the last check.
TEST_F(SilentMixerTest, FadesMoveTheVolumeWithTheFrames) {
    auto s = FlxG::sound.load(tone("long.ogg", 3.0));
    int done = 0;
    s->fadeIn(1, 0, 0.8, [&] { ++done; });
    EXPECT_TRUE(s->playing());
    EXPECT_EQ(s->volume(), 0);
    step(60);
    EXPECT_NEAR(s->volume(), 0.4, 1e-9);
    step(60);
    EXPECT_NEAR(s->volume(), 0.8, 1e-9);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s->fading());

    s->fadeOut(0.5);
    step(30);
    EXPECT_NEAR(s->volume(), 0.4, 1e-9);
    step(30);
    EXPECT_EQ(s->volume(), 0);
    // A fade-out does not stop the sound; a fade-in on a stopped one starts it.
    EXPECT_TRUE(s->playing());
}

TEST_F(SilentMixerTest, MissingOrBrokenFileGivesAnEmptySilentSound) {
    std::string broken = soundtest::fixtureDir() + "/broken.ogg";
    std::ofstream(broken) << "this is not an ogg file";
    // One id names no file and the other a file that is not Ogg; both must end in the same empty
    // sound.
    const std::string ids[] = {"assets/music/notThere.ogg", broken};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // A new capture for each id lets the counts start from zero. The count must still be 1
        // after the one-shot below, which asks for the same id again.
        LogCapture log;
        FlxG::sound.playMusic(id);
        ASSERT_NE(FlxG::sound.music, nullptr);
        auto music = FlxG::sound.music;
        EXPECT_FALSE(music->loaded());
        EXPECT_EQ(log.count(id), 1);
        // Every method is a harmless no-op.
        music->play();
        music->setTime(500);
        music->fadeIn(1);
        step(10);
        EXPECT_FALSE(music->playing());
        EXPECT_EQ(music->time(), 0);
        EXPECT_EQ(music->length(), 0);
        // A one-shot of it is never null and stays out of the list; its failure is not logged again.
        auto once = FlxG::sound.play(id);
        ASSERT_NE(once, nullptr);
        EXPECT_FALSE(once->loaded());
        EXPECT_FALSE(FlxG::sound.list.contains(once));
        EXPECT_EQ(log.count(id), 1);
    }
    // A sound that was never given a file must accept the same calls.
    FlxSound empty;
    empty.play();
    empty.pause();
    empty.stop();
    EXPECT_FALSE(empty.playing());
    EXPECT_EQ(empty.length(), 0);
}

TEST_F(SilentMixerTest, SwitchDestroysTheScreensSoundsButKeepsPersistentOnesAndTheMusic) {
    FlxG::sound.playMusic(tone("long.ogg", 3.0));
    auto music = FlxG::sound.music;
    music->onComplete = [] {};
    auto screenSound = std::make_shared<FlxSound>();
    screenSound->loadEmbedded(tone("one.ogg", 1.0));
    FlxG::sound.list.add(screenSound);
    auto kept = FlxG::sound.load(tone("one.ogg", 1.0));
    kept->persist = true;
    auto oneShot = FlxG::sound.play(tone("quarter.ogg", 0.25));
    step(6);

    // This signal announces the switch. The music survives it although persist is not set on it
    // here, while a listed sound needs persist to stay.
    FlxG::preStateSwitch.dispatch();

    EXPECT_TRUE(screenSound->isDestroyed());
    EXPECT_TRUE(oneShot->isDestroyed());
    EXPECT_FALSE(kept->isDestroyed());
    EXPECT_TRUE(FlxG::sound.list.contains(kept));
    EXPECT_FALSE(FlxG::sound.list.contains(screenSound));
    ASSERT_EQ(FlxG::sound.music, music);
    EXPECT_TRUE(music->playing());
    // A callback could still refer to things of the old screen, so the switch clears it while the
    // music plays on.
    EXPECT_FALSE(music->onComplete);
    step(6);
    // Six frames before the switch and six after make 100 ms, so the music was neither restarted
    // nor held.
    EXPECT_NEAR(music->time(), 100, 1e-6);
}

TEST_F(SilentMixerTest, OneShotsShareTheCacheAndDestroyThemselvesWhenDone) {
    int ends = 0;
    auto a = FlxG::sound.play(tone("quarter.ogg", 0.25), 1, false, true, [&] { ++ends; });
    auto b = FlxG::sound.play(tone("quarter.ogg", 0.25), 0.5, false, true, [&] { ++ends; });
    EXPECT_EQ(FlxG::sound.cache().size(), 1u);
    EXPECT_EQ(FlxG::sound.list.countLiving(), 2);
    // Thirty frames are the whole 250 ms. The test still holds a and b, so it can see that they
    // were destroyed and not merely dropped from the list.
    step(30);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(a->isDestroyed());
    EXPECT_TRUE(b->isDestroyed());
    EXPECT_EQ(FlxG::sound.list.countLiving(), 0);
    EXPECT_EQ(FlxG::sound.loadedCount(), 0u);
}

TEST_F(SilentMixerTest, PlayMusicReplacesTheMusic) {
    FlxG::sound.playMusic(tone("one.ogg", 1.0), 0.5);
    auto first = FlxG::sound.music;
    EXPECT_EQ(first->volume(), 0.5);
    // Music loops unless told otherwise, which is why tests that wait for its end pass false.
    EXPECT_TRUE(first->looped);
    FlxG::sound.playMusic(tone("half.ogg", 0.5));
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_NE(FlxG::sound.music, first);
    EXPECT_TRUE(FlxG::sound.music->playing());
    // The replaced music no longer counts as loaded, even though first still points to it.
    EXPECT_EQ(FlxG::sound.loadedCount(), 1u);
}

// onFocus must tell its own pauses from the user's: the music comes back, but the sound paused
// before the focus was lost stays paused.
TEST_F(SilentMixerTest, FocusLossPausesAndResumesOnlyWhatItPaused) {
    FlxG::sound.playMusic(tone("long.ogg", 3.0));
    auto userPaused = FlxG::sound.load(tone("one.ogg", 1.0));
    userPaused->play();
    userPaused->pause();
    FlxG::sound.onFocusLost();
    EXPECT_FALSE(FlxG::sound.music->playing());
    FlxG::sound.onFocus();
    EXPECT_TRUE(FlxG::sound.music->playing());
    EXPECT_FALSE(userPaused->playing());
}

TEST_F(SilentMixerTest, DestroyedSoundIsSafeInsideItsOwnCallback) {
    auto s = std::make_shared<FlxSound>();
    s->loadEmbedded(tone("quarter.ogg", 0.25));
    std::weak_ptr<FlxSound> watch = s;
    // s is captured by reference, so the callback drops the test's own pointer while the sound is
    // still running its code. The expired watch then shows that nothing else keeps the sound alive
    // after the update.
    s->onComplete = [&s] {
        s->destroy();
        s.reset();
    };
    s->play();
    step(31);
    EXPECT_TRUE(watch.expired());
}

// With no device the OpenAL path falls back to the silent mixer, with one log line.
TEST(SoundBackendTest, NoDeviceFallsBackToTheSilentMixer) {
    // The threadsafe style runs the child as a fresh process, so the variables set there are in
    // place before OpenAL Soft first starts.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Failed expectations in a child would not reach this process, so the checks are gathered in
    // ok and returned as the exit code. The 120 frames play the 1 s tone to its end, which shows
    // the fallback still keeps time.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            unsetenv("MARROWTUNE_AUDIO");
            LogCapture log;
            FlxG::sound.init(AudioMode::AUTO);
            bool ok = FlxG::sound.isSilent() && log.count("No audio output") == 1 && log.lines.size() == 1;
            FlxG::sound.playMusic(tone("one.ogg", 1.0), 1, false);
            for (int i = 0; i < 120; ++i) FlxG::sound.update(1.0 / 120);
            ok = ok && FlxG::sound.music->time() == 0 && !FlxG::sound.music->playing();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A headless run keeps the frames' time even where a device would open.
TEST(SoundBackendTest, HeadlessPlatformGetsTheSilentMixer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The null driver can open a device, so a silent mixer here comes from the platform and not
    // from a failed open.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "null", 1);
            unsetenv("MARROWTUNE_AUDIO");
            HeadlessPlatform platform;
            FlxG::platform = &platform;
            FlxG::sound.init(AudioMode::AUTO);
            bool ok = FlxG::sound.isSilent();
            FlxG::sound.shutdown();
            FlxG::platform = nullptr;
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(SoundBackendTest, EnvironmentForcesTheSilentMixer) {
    // AUTO leaves the choice open, so the variable decides it. It must be set before init, and is
    // removed afterwards so that later tests in this process do not inherit it.
    setenv("MARROWTUNE_AUDIO", "silent", 1);
    FlxG::sound.init(AudioMode::AUTO);
    EXPECT_TRUE(FlxG::sound.isSilent());
    unsetenv("MARROWTUNE_AUDIO");
    FlxG::sound.shutdown();
}
