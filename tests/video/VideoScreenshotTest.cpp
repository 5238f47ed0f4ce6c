/*
 * Renders the real clip over the play screen through OpenGL and saves a screenshot once the video
 * has been visible for a while. The working folder, the save, the song and the story settings must
 * be in place before the game starts, as the play state is created inside the start callback. The
 * end of the test puts the shared settings back after the game has stopped.
 */
#include "VideoTestSupport.h"
#include "support/GLGame.h"

#include <filesystem>

#include "LoadingState.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "display/BitmapData.h"
#include "play/PlaySupport.h"

using namespace videotest;
using namespace flixel;

namespace {

namespace fs = std::filesystem;

// Story "emberlock" a second into its clip, through OpenGL: the video over the play screen.
TEST(VideoScreenshot, TheClipOverThePlayScreen) {
    constexpr int W = 1280, H = 720;
    const std::string why = libvlcUnavailable();
    // Both skips come before any global setting is changed, so they have nothing to restore.
    if (!why.empty()) GTEST_SKIP() << why;
    support::GLGame gl("video", W, H);
    if (!gl.unavailable.empty()) GTEST_SKIP() << gl.unavailable;

    const fs::path home = fs::current_path();
    const fs::path scratch = scratchWithClip("video-shot");
    fs::current_path(scratch);
    PlayRunner::loadAssets(std::string(ASSET_ROOT) + "/");
    LibVlcPlayer::instanceArguments = QUIET;
    playtest::bindScratchSave();

    auto chart = Song::loadFromJson("emberlock-hard", "Emberlock");
    ASSERT_TRUE(chart) << chart.error();
    playtest::dataFolder("emberlock", {"0.offset"});
    PlayState::SONG = std::make_shared<Song>(chart.value());
    PlayState::isStoryMode = true;
    PlayState::storyPlaylist = {"Emberlock"};
    PlayState::storyDifficulty = 0;
    gl.start([] { return LoadingState::getNextState(std::make_shared<PlayState>()); }, true);
    {
        // The block ends this shared pointer before gl.stop(), so the test does not keep the
        // bitmap alive past the game.
        auto bitmap = MP4Handler::vlcBitmap.lock();
        ASSERT_NE(bitmap, nullptr);
        // The clip plays in real time: frames at its pace until a second of it has been shown.
        int shownAt = -1;
        // At most 960 frames, each with an 8 ms sleep: nearly 8 s for the first picture to arrive.
        for (int frame = 0; frame < 120 * 8; ++frame) {
            gl.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            if (shownAt < 0 && bitmap->bitmapData && (bitmap->bitmapData->getPixel32(320, 300) & 0xFFFFFF) != 0)
                shownAt = frame;
            // Waits 90 frames past the first picture that is not black, at least 0.72 s of sleep
            // plus the drawing time.
            if (shownAt >= 0 && frame - shownAt >= 90) break;
        }
        ASSERT_GE(shownAt, 0) << "no picture of the clip arrived";
        gl.shoot("video_over_play");
        // 16:9 at the window's height.
        EXPECT_DOUBLE_EQ(bitmap->width(), 1280);
        EXPECT_DOUBLE_EQ(bitmap->height(), 720);
    }
    gl.stop();

    playtest::unbindSave();
    PlayHandover::reset();
    LibVlcPlayer::instanceArguments.clear();
    FlxG::autoPause = true;
    fs::current_path(home);
    // With an error code, remove_all reports a failed deletion there instead of throwing.
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

} // namespace
