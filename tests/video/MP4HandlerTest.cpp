/*
 * Drives MP4Handler through a headless game while a fake decoder stands in for libvlc, so no video
 * is decoded and every player event is raised by hand. A test starts a video with play(), raises a
 * libvlc event, then steps frames; the expectations are read after the step, from the decoder's
 * recorded calls, the captured log and the game's child list. The log runs through a whole test,
 * so counts taken inside a loop add up over its passes. The CheckFile test needs no game and
 * exercises only the path-to-address conversion.
 */
#include "VideoTestSupport.h"

#include <filesystem>

#include "display/BitmapData.h"
#include "display/FlxSprite.h"

using namespace videotest;
using flixel::FlxG;
using flixel::FlxKey;

namespace {

namespace fs = std::filesystem;

// The screen a finished video hands over to.
class NextScreen : public flixel::FlxState {};

class MP4HandlerTest : public VideoTest {
protected:
    // Standard output is captured just around playMP4, which prints the address it opens; printed
    // holds the text of the latest call only.
    std::shared_ptr<MP4Handler> play(std::shared_ptr<flixel::FlxState> next = nullptr,
                                     std::shared_ptr<flixel::FlxSprite> sprite = nullptr) {
        auto handler = std::make_shared<MP4Handler>();
        ::testing::internal::CaptureStdout();
        handler->playMP4("assets/videos/transition.mp4", std::move(next), std::move(sprite));
        printed = ::testing::internal::GetCapturedStdout();
        return handler;
    }
    // Playback has started, as the bitmap sees it.
    void started() {
        vlc.raise(libvlc_MediaPlayerPlaying);
        step();
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(bitmap()->isPlaying);
    }
    // Null once the bitmap is freed. The returned pointer owns a share, so a test that expects the
    // bitmap to be freed must keep only a weak_ptr to it.
    std::shared_ptr<VlcBitmap> bitmap() const { return MP4Handler::vlcBitmap.lock(); }
    std::string printed;
};

TEST_F(MP4HandlerTest, PlaysOverEveryCameraAt16By9OfTheWindowHeight) {
    // Set to true first, so that the false below can only come from playMP4; TearDown puts true
    // back for later tests.
    FlxG::autoPause = true;
    auto handler = play();
    EXPECT_FALSE(FlxG::autoPause);
    // The width follows from the height: 720 * 16 / 9 = 1280.
    EXPECT_TRUE(log.contains("Setting width to 1280"));
    EXPECT_TRUE(log.contains("Setting height to 720"));
    auto shown = bitmap();
    ASSERT_NE(shown, nullptr);
    // The last child of the game: drawn after every camera.
    EXPECT_EQ(game.game->getChildAt(game.game->numChildren() - 1), shown);
    EXPECT_EQ(printed, "settin' path: " + MP4Handler::checkFile("assets/videos/transition.mp4") + "\n");
    EXPECT_EQ(vlc.count("media_new_location " + MP4Handler::checkFile("assets/videos/transition.mp4")), 1);
    EXPECT_EQ(vlc.count("option input-repeat=0"), 1);
    started();
    EXPECT_TRUE(log.contains("video loaded!"));
    EXPECT_DOUBLE_EQ(shown->width(), 1280);
    EXPECT_DOUBLE_EQ(shown->scaleY, 4);
}

TEST_F(MP4HandlerTest, TheVideoVolumeFollowsTheMasterVolume) {
    auto handler = play();
    started();
    // The mapping is not proportional: half the master volume still gives 80, while a tenth is
    // already silent.
    const struct {
        double master;
        std::string applied;
    } cases[] = {{1.0, "volume 100"}, {0.5, "volume 80"}, {0.1, "volume 0"}, {0, "volume 0"}};
    for (const auto& c : cases) {
        FlxG::sound.setVolume(c.master);
        vlc.clearCalls();
        step();
        // The calls were cleared just before the step, so the last one belongs to this master
        // volume.
        EXPECT_EQ(vlc.callsStartingWith("volume").back(), c.applied) << c.master;
    }
}

TEST_F(MP4HandlerTest, AnEndStopsAtOnceAndCleansUpAFifthOfASecondOnLater) {
    for (bool withScreen : {false, true}) {
        SCOPED_TRACE(withScreen ? "with a screen" : "without one");
        auto next = std::make_shared<NextScreen>();
        auto handler = play(withScreen ? next : nullptr);
        // Held weakly, since a shared_ptr here would keep the bitmap alive and expired() below
        // could not become true.
        std::weak_ptr<VlcBitmap> shown = bitmap();
        started();
        vlc.clearCalls();
        vlc.raise(libvlc_MediaPlayerEndReached);
        step();
        EXPECT_EQ(vlc.count("stop"), 1) << "stopped at once";
        // The log is not cleared between passes, so 1 and then 2 mean one finish for each video.
        EXPECT_EQ(log.count("Video Finished"), withScreen ? 2 : 1);
        // 0.25 s is 30 frames and the 0.1 s below is 12. With the frame already stepped, the
        // release must come after frame 31 and no later than frame 43.
        seconds(0.25);
        EXPECT_EQ(vlc.count("release"), 0);
        EXPECT_TRUE(game.game->contains(shown.lock().get()));
        seconds(0.1);
        EXPECT_EQ(vlc.count("release"), 1);
        EXPECT_TRUE(shown.expired()) << "disposed, removed and freed";
        // Without a screen, next is created but not passed on, so it must not become the current
        // state.
        EXPECT_EQ(game.game->currentState() == next, withScreen);
    }
}

TEST_F(MP4HandlerTest, ASkipInTheFrameTheEndArrivesReleasesOnce) {
    auto handler = play();
    started();
    vlc.clearCalls();
    vlc.raise(libvlc_MediaPlayerEndReached);
    // tap() pushes the key before its step, so the end event and the key press meet in one frame.
    // Both log a finish, yet the player may be released only once.
    tap(FlxKey::ENTER);
    EXPECT_EQ(log.count("Video Finished"), 2);
    seconds(0.5);
    EXPECT_EQ(vlc.count("release"), 1);
    EXPECT_EQ(children<VlcBitmap>().size(), 0u);
}

TEST_F(MP4HandlerTest, AScreenSwitchDuringTheCleanUpStillDisposes) {
    // Only a weak_ptr is kept, so the test itself does not prolong the handler's life.
    std::weak_ptr<MP4Handler> handler = play();
    started();
    tap(FlxKey::SPACE);
    EXPECT_EQ(vlc.count("stop"), 1);
    // The screen that held the handler goes; the video's callbacks keep it.
    FlxG::switchState(std::make_shared<NextScreen>());
    step();
    EXPECT_FALSE(handler.expired());
    seconds(0.4);
    EXPECT_EQ(vlc.count("release"), 1);
    EXPECT_EQ(children<VlcBitmap>().size(), 0u);
    // Once the clean-up has run, nothing may own the handler any more; a leftover cycle between it
    // and the bitmap's callbacks would show here.
    EXPECT_TRUE(handler.expired());
}

TEST_F(MP4HandlerTest, SkipKeysDoNothingBeforePlaybackStarts) {
    // started() is left out on purpose: without the playing event, neither key may stop the video
    // or finish it.
    auto handler = play();
    tap(FlxKey::ENTER);
    tap(FlxKey::SPACE);
    EXPECT_EQ(vlc.count("stop"), 0);
    EXPECT_FALSE(log.contains("Video Finished"));
}

TEST_F(MP4HandlerTest, AFailedVideoStaysOnTheDisplayAndHandsOverToItsScreen) {
    for (bool withScreen : {false, true}) {
        SCOPED_TRACE(withScreen ? "with a screen" : "without one");
        auto next = std::make_shared<NextScreen>();
        auto handler = play(withScreen ? next : nullptr);
        auto shown = bitmap();
        vlc.clearCalls();
        vlc.raise(libvlc_MediaPlayerEncounteredError);
        step(3);
        EXPECT_EQ(log.count("VLC ERROR - File not found?"), withScreen ? 2 : 1);
        EXPECT_TRUE(game.game->contains(shown.get()));
        EXPECT_FALSE(shown->isDisposed);
        EXPECT_EQ(shown->bitmapData, nullptr);
        EXPECT_EQ(vlc.count("release"), 0);
        EXPECT_EQ(game.game->currentState() == next, withScreen);
        // The error path leaves the bitmap among the game's children, so it is taken off by hand
        // before the next pass.
        game.game->removeChild(shown);
    }
}

TEST_F(MP4HandlerTest, ASpriteSharesTheVideoPictures) {
    auto sprite = std::make_shared<flixel::FlxSprite>();
    auto handler = play(nullptr, sprite);
    // The bitmap itself is invisible; its pictures are seen through the sprite, which holds the
    // same bitmap data.
    EXPECT_DOUBLE_EQ(bitmap()->alpha, 0);
    EXPECT_EQ(handler->sprite, sprite);
    started();
    EXPECT_EQ(sprite->pixels(), bitmap()->bitmapData);
}

TEST(CheckFile, MakesAFileAddressThatKeepsTheWholeName) {
    const fs::path home = fs::current_path();
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("checkfile-" + std::to_string(::getpid()));
    struct Case {
        const char* folder;
        const char* path;
        // Of what follows "file:///" + the working folder + "/".
        const char* relative;
    };
    const Case relatives[] = {
        {"plain", "assets/videos/transition.mp4", "assets/videos/transition.mp4"},
        {"with space", "assets/videos/transition.mp4", "assets/videos/transition.mp4"},
        {"hash#1", "v.mp4", "v.mp4"},
        {"per%41cent", "v.mp4", "v.mp4"},
        {"what?", "clip #2?.mp4", "clip %232%3F.mp4"},
    };
    // Encodes one character at a time, so a percent sign already in a name is escaped too:
    // "per%41cent" becomes "per%2541cent". Spaces stay as they are.
    auto encoded = [](std::string s) {
        std::string out;
        for (char c : s) out += c == '#' ? "%23" : c == '%' ? "%25" : c == '?' ? "%3F" : std::string(1, c);
        return out;
    };
    for (const Case& c : relatives) {
        SCOPED_TRACE(c.folder);
        fs::create_directories(root / c.folder);
        fs::current_path(root / c.folder);
        // The expected folder is read back from the system instead of taken from root, because a
        // temporary folder reached through a symbolic link can have another name once it is
        // current.
        EXPECT_EQ(MP4Handler::checkFile(c.path), "file:///" + encoded(fs::current_path().string()) + "/" + c.relative);
    }
    // The working folder must move out of root before root is deleted, or the process would be
    // left in a folder that no longer exists.
    fs::current_path(home);
    fs::remove_all(root);

    const std::pair<const char*, const char*> absolute[] = {
        {"C:/x.mp4", "file:///C:/x.mp4"},
        {"http://a/b.mp4", "file:///http://a/b.mp4"},
        {"file:///http/x.mp4", "file:///http/x.mp4"},
        {"file:///http/a#b.mp4", "file:///http/a#b.mp4"},
        {"D:/a#b.mp4", "file:///D:/a%23b.mp4"},
    };
    for (const auto& [path, location] : absolute) EXPECT_EQ(MP4Handler::checkFile(path), location) << path;
}

} // namespace
