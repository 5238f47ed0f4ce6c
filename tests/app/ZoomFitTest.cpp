#include <gtest/gtest.h>

#include "app/FlxG.h"
#include "app/FlxState.h"
#include "platform/headless/HeadlessGame.h"

using namespace flixel;

namespace {

struct Fit {
    int stageW, stageH;
    double zoom;
    int gameW, gameH;
};

TEST(ZoomFit, GameAreaGrowsToFillTheStage) {
    const Fit table[] = {
        {1280, 720, 1, 1280, 720},       {1920, 1080, 1.5, 1280, 720}, {1600, 720, 1, 1600, 720},
        {2560, 1080, 1.5, 1707, 720},    {1000, 720, 0.78125, 1280, 922}, {800, 600, 0.625, 1280, 960},
        {1366, 768, 1280.0 / 1200, 1281, 720},
    };
    for (const Fit& f : table) {
        SCOPED_TRACE(std::to_string(f.stageW) + "x" + std::to_string(f.stageH));
        GameArea area = FlxGame::fitGameArea(f.stageW, f.stageH);
        EXPECT_DOUBLE_EQ(area.zoom, f.zoom);
        // The game object with zoom -1 fits the same way, and FlxG reports the area.
        HeadlessGame headless(f.stageW, f.stageH);
        headless.start([] { return std::make_shared<FlxState>(); });
        EXPECT_EQ(FlxG::width, f.gameW);
        EXPECT_EQ(FlxG::height, f.gameH);
        EXPECT_DOUBLE_EQ(headless.game->zoom(), f.zoom);
        // At start the area fills the window to within a pixel: no bars.
        const FrameInfo& frame = headless.game->frameInfo();
        EXPECT_EQ(frame.viewportX, 0);
        EXPECT_EQ(frame.viewportY, 0);
        EXPECT_EQ(frame.viewportWidth, f.stageW);
        EXPECT_EQ(frame.viewportHeight, f.stageH);
    }
}

TEST(ZoomFit, ALaterResizeScalesTheAreaWithBars) {
    HeadlessGame headless(1280, 720);
    headless.start([] { return std::make_shared<FlxState>(); });
    headless.platform.resize(2560, 1080);
    headless.step();
    // The game area stays; it is scaled by 1.5 and centred between side bars.
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 720);
    const FrameInfo& frame = headless.game->frameInfo();
    EXPECT_EQ(frame.viewportWidth, 1920);
    EXPECT_EQ(frame.viewportHeight, 1080);
    EXPECT_EQ(frame.viewportX, 320);
    EXPECT_EQ(frame.viewportY, 0);
    EXPECT_EQ(headless.platform.nullRenderer.frameInfo().viewportX, 320);

    const FlxPoint topLeft = headless.game->windowToGame(320, 0);
    const FlxPoint bottomRight = headless.game->windowToGame(2240, 1080);
    EXPECT_DOUBLE_EQ(topLeft.x, 0);
    EXPECT_DOUBLE_EQ(topLeft.y, 0);
    EXPECT_DOUBLE_EQ(bottomRight.x, 1280);
    EXPECT_DOUBLE_EQ(bottomRight.y, 720);
    // In the bar, left of the game.
    EXPECT_LT(headless.game->windowToGame(100, 500).x, 0);
}

} // namespace
