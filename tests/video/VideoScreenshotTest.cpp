#include "VideoTestSupport.h"
#include "support/OffscreenGL.h"

#include <filesystem>

#include "LoadingState.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "VellEngineData.h"
#include "app/Lib.h"
#include "display/BitmapData.h"
#include "play/PlaySupport.h"
#include "render/GLRenderer.h"
#include "save/FlxSave.h"

using namespace videotest;
using namespace flixel;

namespace {

namespace fs = std::filesystem;

// Story "emberlock" a second into its clip, through OpenGL: the video over the play screen.
TEST(VideoScreenshot, TheClipOverThePlayScreen) {
    constexpr int W = 1280, H = 720;
    const std::string why = libvlcUnavailable();
    if (!why.empty()) GTEST_SKIP() << why;
    support::OffscreenGLWindow gl("video", W, H);
    if (!gl.failure.empty()) GTEST_SKIP() << "no OpenGL here (" << gl.failure << ")";
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
    support::OffscreenGLPlatform platform(*renderer, W, H);
    Platform* previous = FlxG::platform;
    FlxG::platform = &platform;

    const fs::path home = fs::current_path();
    const fs::path scratch = fs::temp_directory_path() / ("video-shot-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "assets/replays");
    fs::create_directories(scratch / "assets/videos");
    fs::copy_file(fs::path(ASSET_ROOT) / "assets/videos/transition.mp4", scratch / "assets/videos/transition.mp4",
                  fs::copy_options::overwrite_existing);
    fs::current_path(scratch);
    PlayRunner::loadAssets(std::string(ASSET_ROOT) + "/");
    LibVlcPlayer::instanceArguments = QUIET;
    FlxG::save.close();
    FlxSave::setRootDirectory((scratch / "save").string());
    PlayerSettings::init();
    FlxG::save.bind("marrowtune", "tallowcat77");
    VellEngineData::initSave();

    auto chart = Song::loadFromJson("emberlock-hard", "Emberlock");
    ASSERT_TRUE(chart) << chart.error();
    playtest::dataFolder("emberlock", {"0.offset"});
    PlayState::SONG = std::make_shared<Song>(chart.value());
    PlayState::isStoryMode = true;
    PlayState::storyPlaylist = {"Emberlock"};
    PlayState::storyDifficulty = 0;
    PlayState::storyWeek = 0;

    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    bool capture = false;
    {
        auto flx = std::make_shared<FlxGame>(
            W, H, [] { return LoadingState::getNextState(std::make_shared<PlayState>()); }, -1, 120, 120, true, false);
        flx->beforePresent = [&](Renderer& r) {
            if (capture) r.readPixels(pixels, w, h);
        };
        // On the stage, as the game's main object puts it: the clip needs the stage.
        Lib::current->addChild(flx);
        auto bitmap = MP4Handler::vlcBitmap.lock();
        ASSERT_NE(bitmap, nullptr);
        // The clip plays in real time: frames at its pace until a second of it has been shown.
        int shownAt = -1;
        for (int frame = 0; frame < 120 * 8; ++frame) {
            platform.clock += 1000.0 / 120;
            flx->step(1.0 / 120);
            std::this_thread::sleep_for(std::chrono::milliseconds(8));
            if (shownAt < 0 && bitmap->bitmapData && (bitmap->bitmapData->getPixel32(320, 300) & 0xFFFFFF) != 0)
                shownAt = frame;
            if (shownAt >= 0 && frame - shownAt >= 90) break;
        }
        ASSERT_GE(shownAt, 0) << "no picture of the clip arrived";
        capture = platform.drawing = true;
        flx->step(1.0 / 120);
        capture = platform.drawing = false;
        EXPECT_DOUBLE_EQ(bitmap->width(), 1280);
        EXPECT_DOUBLE_EQ(bitmap->height(), 720);
        Lib::current->removeChild(flx);
    }
    ASSERT_EQ(w, W);
    ASSERT_EQ(h, H);
    EXPECT_GT(support::colorVariety(pixels), 8);
    support::writeScreenshot("video_over_play", pixels, w, h);

    FlxG::save.close();
    FlxSave::setRootDirectory("");
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache(true);
    FlxG::platform = previous;
    renderer.reset();
    PlayState::isStoryMode = false;
    LibVlcPlayer::instanceArguments.clear();
    FlxG::autoPause = true;
    fs::current_path(home);
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

} // namespace
