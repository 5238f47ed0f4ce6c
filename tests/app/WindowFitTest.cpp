#include <gtest/gtest.h>

#include <cstdlib>

#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "app/FlxState.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace flixel;

namespace {

struct DisplayCase {
    int displayW, displayH;
    // The window the game opens for its 1280 x 720 request.
    int windowW, windowH;
};

// The window fits the display, the game area stays 1280 x 720, and full screen takes the whole
// display with the picture scaled to fit and centred (bars where the ratios differ), then
// gives the window back.
TEST(WindowFit, WindowFitsTheDisplayAndFullScreenCoversIt) {
    const DisplayCase table[] = {
        {1920, 1080, 1280, 720}, {1366, 768, 1280, 720}, {1280, 720, 1280, 720},
        {1000, 720, 992, 558},   {800, 600, 800, 450},   {1280, 700, 1232, 693},
    };
    for (const DisplayCase& c : table) {
        SCOPED_TRACE(std::to_string(c.displayW) + " x " + std::to_string(c.displayH));
        HeadlessPlatform platform;
        platform.setDisplaySize(c.displayW, c.displayH);
        WindowAttributes attributes;
        attributes.width = 1280;
        attributes.height = 720;
        ASSERT_TRUE(platform.openWindow(attributes));
        EXPECT_EQ(platform.stageWidth(), c.windowW);
        EXPECT_EQ(platform.stageHeight(), c.windowH);

        FlxG::platform = &platform;
        {
            FlxGame game(1280, 720, [] { return std::make_shared<FlxState>(); }, -1, 120, 120, true, false);
            game.start();
            EXPECT_EQ(FlxG::width, 1280);
            EXPECT_EQ(FlxG::height, 720);
            game.step(1.0 / 120);
            EXPECT_EQ(game.frameInfo().viewportWidth, c.windowW);
            EXPECT_EQ(game.frameInfo().viewportHeight, c.windowH);

            FlxG::setFullscreen(true);
            game.step(1.0 / 120);
            const FrameInfo& full = game.frameInfo();
            EXPECT_EQ(full.windowWidth, c.displayW);
            EXPECT_EQ(full.windowHeight, c.displayH);
            // Scaled to fit, centred, the ratio kept.
            EXPECT_TRUE(full.viewportWidth == c.displayW || full.viewportHeight == c.displayH);
            EXPECT_NEAR(static_cast<double>(full.viewportWidth) / full.viewportHeight, 16.0 / 9.0, 0.01);
            EXPECT_LE(std::abs(2 * full.viewportX + full.viewportWidth - c.displayW), 1);
            EXPECT_LE(std::abs(2 * full.viewportY + full.viewportHeight - c.displayH), 1);
            EXPECT_EQ(FlxG::width, 1280);

            FlxG::setFullscreen(false);
            game.step(1.0 / 120);
            EXPECT_EQ(game.frameInfo().windowWidth, c.windowW);
            EXPECT_EQ(game.frameInfo().windowHeight, c.windowH);
            EXPECT_EQ(game.frameInfo().viewportWidth, c.windowW);
        }
        FlxG::platform = nullptr;
    }
}

} // namespace
