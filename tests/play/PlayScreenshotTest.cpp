#include "PlaySupport.h"
#include "support/OffscreenGL.h"

#include "GameStartup.h"
#include "LoadingState.h"
#include "PlayHandover.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "render/GLRenderer.h"
#include "save/FlxSave.h"

using namespace playtest;
using namespace flixel;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

std::shared_ptr<Song> senpaiChart() {
    auto chart = ChartBuilder("Senpai", 120, 1.5)
                     .section(false, {{0, 0}, {250, 1, 300}, {500, 2}, {750, 3}})
                     .section(true, {{2000, 0}, {2250, 1}, {2500, 2, 400}, {2750, 3}})
                     .section(true, {{4000, 3}, {4250, 2}, {4500, 1}, {4750, 0}})
                     .build();
    chart->player2 = "senpai";
    return chart;
}

} // namespace

// The play screen through OpenGL: its first frame, and a moment into the song with notes on
// the way, on a church stage and on a pixel stage.
TEST(PlayScreenshots, ChurchAndPixelStagesThroughOpenGL) {
    support::OffscreenGLWindow gl("play", W, H);
    if (!gl.failure.empty()) GTEST_SKIP() << "no OpenGL here (" << gl.failure << ")";
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
    support::OffscreenGLPlatform platform(*renderer, W, H);
    Platform* previous = FlxG::platform;
    FlxG::platform = &platform;

    FlxG::save.close();
    FlxSave::setRootDirectory((fs::current_path() / "screenshot-save").string());
    GameStartup::run({.services = false});

    auto cobblewick = Song::loadFromJson("cobblewick-hard", "Cobblewick");
    ASSERT_TRUE(cobblewick) << cobblewick.error();
    struct Shot {
        std::string name;
        std::shared_ptr<Song> chart;
        double later;
    };
    const Shot shots[] = {
        {"play_church", std::make_shared<Song>(cobblewick.value()), 4.5},
        {"play_pixel", senpaiChart(), 5.5},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        dataFolder(CoolUtil::toLower(s.chart->song), {"0.offset"});
        PlayHandover::reset();
        PlayState::SONG = s.chart;
        PlayState::storyDifficulty = 0;
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        bool capture = false;
        auto flx = std::make_shared<FlxGame>(
            W, H, [] { return LoadingState::getNextState(std::make_shared<PlayState>()); }, -1, 120, 120, true, false);
        flx->beforePresent = [&](Renderer& r) {
            if (capture) r.readPixels(pixels, w, h);
        };
        flx->start();
        auto shot = [&](const std::string& name) {
            capture = platform.drawing = true;
            flx->step(1.0 / 120);
            capture = platform.drawing = false;
            ASSERT_EQ(w, W);
            ASSERT_EQ(h, H);
            EXPECT_GT(support::colorVariety(pixels), 8) << name << " looks blank";
            support::writeScreenshot(name, pixels, w, h);
        };
        shot(s.name + "_first_frame");
        for (int i = 0; i < static_cast<int>(s.later * 120); ++i) flx->step(1.0 / 120);
        shot(s.name + "_playing");
        flx.reset();
    }
    FlxG::save.close();
    FlxSave::setRootDirectory("");
    FlxG::cameras.reset();
    FlxG::platform = previous;
    renderer.reset();
}
