#include "VideoTestSupport.h"

#include "app/Lib.h"
#include "app/Stage.h"
#include "display/BitmapData.h"

using namespace videotest;

namespace {

class VlcBitmapTest : public VideoTest {
protected:
    // A bitmap on the game's display list, playing a location through the fake decoder.
    std::shared_ptr<VlcBitmap> playing(const std::string& location = "file:///a.mp4") {
        auto bitmap = std::make_shared<VlcBitmap>();
        game.game->addChild(bitmap);
        ::testing::internal::CaptureStdout();
        bitmap->play(location);
        ::testing::internal::GetCapturedStdout();
        return bitmap;
    }
    // Names the callbacks as they fire.
    void record(VlcBitmap& bitmap) {
        auto note = [this](const char* name) { return [this, name] { fired.push_back(name); }; };
        bitmap.onVideoReady = note("ready");
        bitmap.onPlay = note("play");
        bitmap.onStop = note("stop");
        bitmap.onPause = note("pause");
        bitmap.onResume = note("resume");
        bitmap.onSeek = note("seek");
        bitmap.onProgress = note("progress");
        bitmap.onComplete = note("complete");
        bitmap.onError = note("error");
    }
    std::vector<std::string> fired;
};

TEST_F(VlcBitmapTest, ReachingTheStageMakesThePlayerAndSizesTheBitmapToTheStage) {
    auto bitmap = std::make_shared<VlcBitmap>();
    EXPECT_EQ(bitmap->libvlc, nullptr);
    bitmap->play("file:///a.mp4");
    EXPECT_TRUE(vlc.calls().empty()) << "nothing plays off the stage";
    game.game->addChild(bitmap);
    ASSERT_NE(bitmap->libvlc, nullptr);
    EXPECT_EQ(vlc.count("new --no-lua --no-xlib --aout=dummy --quiet"), 1);

    // 16:9 at the stage's height; the requested size is what width and height read.
    game.platform.resize(1000, 500);
    step();
    EXPECT_DOUBLE_EQ(bitmap->height(), 500);
    EXPECT_NEAR(bitmap->width(), 888.888888, 1e-5);
    // No bitmap data yet: the scale waits for it.
    EXPECT_DOUBLE_EQ(bitmap->scaleX, 1);
}

TEST_F(VlcBitmapTest, StatusWordsBecomeCallbacksInOrder) {
    auto bitmap = playing();
    record(*bitmap);
    for (libvlc_event_type_t type :
         {libvlc_MediaPlayerSeekableChanged, libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerEndReached,
          libvlc_MediaPlayerStopped, libvlc_MediaPlayerPaused, libvlc_MediaPlayerPlaying})
        vlc.raise(type);
    vlc.raise(libvlc_MediaPlayerTimeChanged, 2500);
    bitmap->checkFlags();
    EXPECT_EQ(fired, (std::vector<std::string>{"ready", "pause", "stop", "complete", "progress", "error", "seek"}));
    EXPECT_EQ(bitmap->time, 2500);
    EXPECT_FALSE(bitmap->isPlaying);
    EXPECT_EQ(log.count("VLC ERROR - File not found?"), 1);

    // Each flag once; the time word is never reset, so progress comes every poll.
    fired.clear();
    bitmap->checkFlags();
    EXPECT_EQ(fired, std::vector<std::string>{"progress"});
    // A second playing event does not set the video up again.
    vlc.raise(libvlc_MediaPlayerPlaying);
    fired.clear();
    bitmap->checkFlags();
    EXPECT_EQ(fired, std::vector<std::string>{"progress"});
}

TEST_F(VlcBitmapTest, PollingStopsOnceAnErrorIsHandled) {
    auto bitmap = playing();
    record(*bitmap);
    vlc.raise(libvlc_MediaPlayerEncounteredError);
    step();
    vlc.raise(libvlc_MediaPlayerStopped);
    step(3);
    EXPECT_EQ(fired, (std::vector<std::string>{"progress", "error"}));
    // The failed video stays on the display, empty.
    EXPECT_TRUE(game.game->contains(bitmap.get()));
    EXPECT_EQ(bitmap->bitmapData, nullptr);
}

// Each event raised while none of its kind is pending is handled exactly once, however the
// main thread's polls and libvlc's thread interleave.
TEST_F(VlcBitmapTest, EachEventIsHandledExactlyOnce) {
    auto bitmap = playing();
    std::atomic<int> paused{0}, stopped{0}, ended{0};
    bitmap->onPause = [&] { ++paused; };
    bitmap->onStop = [&] { ++stopped; };
    bitmap->onComplete = [&] { ++ended; };
    constexpr int ROUNDS = 100000;
    const struct {
        libvlc_event_type_t type;
        int word;
    } kinds[] = {{libvlc_MediaPlayerPaused, LibVlcPlayer::PAUSED},
                 {libvlc_MediaPlayerStopped, LibVlcPlayer::STOPPED},
                 {libvlc_MediaPlayerEndReached, LibVlcPlayer::END_REACHED}};
    std::atomic<bool> giveUp{false};
    std::thread events([&] {
        for (int i = 0; i < ROUNDS && !giveUp; ++i) {
            const auto& k = kinds[i % 3];
            while (bitmap->libvlc->status[k.word].load() == 1 && !giveUp) std::this_thread::yield();
            vlc.raise(k.type);
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (paused + stopped + ended < ROUNDS && std::chrono::steady_clock::now() < deadline) bitmap->checkFlags();
    giveUp = true;
    events.join();
    bitmap->checkFlags();
    EXPECT_EQ(paused, (ROUNDS + 2) / 3);
    EXPECT_EQ(stopped, (ROUNDS + 1) / 3);
    EXPECT_EQ(ended, ROUNDS / 3);
}

TEST_F(VlcBitmapTest, PlaybackStartSizesTheDataAndAppliesTheStoredVolume) {
    auto bitmap = playing();
    bitmap->setWidth(1280);
    bitmap->setHeight(720);
    bool ready = false;
    bitmap->onVideoReady = [&] { ready = true; };
    vlc.clearCalls();
    // Before playback the volume is only stored.
    EXPECT_DOUBLE_EQ(bitmap->set_volume(0.5), 0.5);
    EXPECT_TRUE(vlc.callsStartingWith("volume").empty());
    EXPECT_EQ(bitmap->getVolume(), 0);

    vlc.raise(libvlc_MediaPlayerPlaying);
    bitmap->checkFlags();
    EXPECT_TRUE(ready);
    EXPECT_TRUE(bitmap->initComplete);
    EXPECT_TRUE(bitmap->isPlaying);
    // 1 percent from libvlc's thread (playing is subscribed twice), then the stored volume.
    EXPECT_EQ(vlc.callsStartingWith("volume"), (std::vector<std::string>{"volume 1", "volume 1", "volume 50"}));
    ASSERT_NE(bitmap->bitmapData, nullptr);
    EXPECT_EQ(bitmap->bitmapData->width(), 320);
    EXPECT_EQ(bitmap->bitmapData->height(), 180);
    EXPECT_EQ(bitmap->bitmapData->getPixel32(10, 10), 0x00000000u);
    EXPECT_EQ(bitmap->frameSize, 320 * 180 * 4);
    EXPECT_DOUBLE_EQ(bitmap->duration, 6000);
    // Stretched to the size asked for, which is what width reads.
    EXPECT_DOUBLE_EQ(bitmap->scaleX, 4);
    EXPECT_DOUBLE_EQ(bitmap->width(), 1280);
    EXPECT_EQ(bitmap->getVolume(), 42);
    EXPECT_EQ(bitmap->getTime(), 1234);
}

TEST_F(VlcBitmapTest, PollsMoreThan28MsApartCopyAPicture) {
    auto bitmap = playing();
    vlc.raise(libvlc_MediaPlayerPlaying);
    bitmap->checkFlags();
    vlc.decode({{320, 180, 1}});
    vlc.waitForDecoder();
    struct Case {
        double afterMs;
        bool copies;
    };
    // The manual clock starts at 0, as does the last check.
    const Case cases[] = {{28, false}, {1, true}, {28, false}, {1, true}, {29, true}, {5, false}};
    for (const Case& c : cases) {
        game.platform.advance(c.afterMs);
        const uint64_t before = bitmap->bitmapData->getVersion();
        bitmap->render();
        EXPECT_EQ(bitmap->bitmapData->getVersion() != before, c.copies) << "at " << flixel::Lib::getTimer();
    }
}

TEST_F(VlcBitmapTest, DisposeIsIdempotentAndLeavesOnlyTheStoredVolume) {
    auto bitmap = playing();
    vlc.raise(libvlc_MediaPlayerPlaying);
    bitmap->checkFlags();
    bool called = false;
    bitmap->onComplete = [&] { called = true; };
    vlc.clearCalls();
    bitmap->dispose();
    EXPECT_EQ(vlc.calls(), (std::vector<std::string>{"stop", "stop", "media_player_release", "release"}));
    EXPECT_TRUE(bitmap->isDisposed);
    EXPECT_EQ(bitmap->libvlc, nullptr);
    EXPECT_EQ(bitmap->onComplete, nullptr);
    bitmap->dispose();
    bitmap->set_volume(0.25);
    EXPECT_DOUBLE_EQ(bitmap->get_volume(), 0.25);
    EXPECT_EQ(bitmap->getVolume(), 0);
    bitmap->play("file:///b.mp4");
    bitmap->pause();
    bitmap->seek(0.5);
    bitmap->stop();
    step(2);
    EXPECT_EQ(vlc.calls().size(), 4u);
    EXPECT_FALSE(called);
}

TEST_F(VlcBitmapTest, ABitmapDroppedWithoutDisposeReleasesItsPlayer) {
    auto bitmap = playing();
    vlc.raise(libvlc_MediaPlayerPlaying);
    step();
    vlc.clearCalls();
    game.game->removeChild(bitmap);
    bitmap.reset();
    EXPECT_EQ(vlc.calls(), (std::vector<std::string>{"stop", "media_player_release", "release"}));
    // Its stage listeners hold it weakly: frames go on.
    step(2);
}

TEST_F(VlcBitmapTest, ControlsReachThePlayerAndFireTheirCallbacks) {
    auto bitmap = playing();
    record(*bitmap);
    vlc.raise(libvlc_MediaPlayerPlaying);
    bitmap->checkFlags();
    fired.clear();
    vlc.clearCalls();
    bitmap->pause();
    EXPECT_FALSE(bitmap->isPlaying);
    bitmap->resume();
    EXPECT_TRUE(bitmap->isPlaying);
    bitmap->seek(0.25);
    bitmap->stop();
    bitmap->play();
    EXPECT_EQ(fired, (std::vector<std::string>{"pause", "resume", "seek", "stop", "play"}));
    // libvlc toggles pause; playing with no location plays what is open.
    EXPECT_EQ(vlc.calls(), (std::vector<std::string>{"pause", "pause", "set_position 0.250000", "stop", "play"}));
}

} // namespace
