#include "PlaySupport.h"
#include "PlayScreenCapture.h"
#include "support/OffscreenGL.h"

#include "Highscore.h"
#include "app/FlxG.h"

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
    support::OffscreenGLSession gl("play", W, H);
    if (!gl.failure.empty()) GTEST_SKIP() << gl.failure;
    support::OffscreenGLPlatform& platform = *gl.platform;

    bindSaveIn(fs::current_path() / "screenshot-save");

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
        PlayScreenCapture capture(platform, s.chart);
        capture.start();
        auto shot = [&](const std::string& name) {
            const std::vector<uint32_t>& pixels = capture.shot();
            ASSERT_EQ(capture.width, W);
            ASSERT_EQ(capture.height, H);
            EXPECT_GT(support::colorVariety(pixels), 8) << name << " looks blank";
            support::writeScreenshot(name, pixels, capture.width, capture.height);
        };
        shot(s.name + "_first_frame");
        capture.frames(static_cast<int>(s.later * 120));
        shot(s.name + "_playing");
    }
    unbindSave();
}
