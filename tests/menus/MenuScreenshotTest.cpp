#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "support/OffscreenGL.h"

#include "FreeplayState.h"
#include "app/FlxGame.h"
#include "render/GLRenderer.h"

using namespace flixel;
using namespace menus_test;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

class MenuScreenshots : public MenuTest {};

TEST_F(MenuScreenshots, MenusThroughOpenGL) {
    game.reset();
    support::OffscreenGLWindow gl("menus", W, H);
    if (!gl.failure.empty()) GTEST_SKIP() << "no OpenGL here (" << gl.failure << ")";
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
    support::OffscreenGLPlatform platform(*renderer, W, H);
    FlxG::platform = &platform;

    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    bool capture = false;
    {
        auto flx = std::make_shared<FlxGame>(W, H, [] { return std::make_shared<TitleState>(); }, -1, 120, 120, true,
                                             false);
        flx->beforePresent = [&](Renderer& r) {
            if (capture) r.readPixels(pixels, w, h);
        };
        flx->start();
        auto run = [&](double s) {
            for (int i = 0; i < static_cast<int>(s * 120); ++i) flx->step(FRAME);
        };
        auto shot = [&](const std::string& name) {
            capture = platform.drawing = true;
            flx->step(FRAME);
            capture = platform.drawing = false;
            ASSERT_EQ(w, W);
            ASSERT_EQ(h, H);
            EXPECT_GT(support::colorVariety(pixels), 8) << name << " looks blank";
            support::writeScreenshot(name, pixels, w, h);
        };
        auto* title = dynamic_cast<TitleState*>(FlxG::state());
        ASSERT_NE(title, nullptr);
        run(1.05);
        while (title->curBeat < 6) run(FRAME);
        shot("menus_title_intro");
        // Software GL is slow: skip ahead rather than wait for beat 16 and the flash.
        title->skipIntro();
        FlxG::camera->stopFlash();
        run(0.5);
        shot("menus_title");

        // Each switch: 0.7 s out, 1 s in.
        FlxG::switchState(std::make_shared<MainMenuState>());
        run(2);
        shot("menus_main_menu");
        FlxG::switchState(std::make_shared<StoryMenuState>());
        run(2);
        shot("menus_story_menu");
        FlxG::switchState(std::make_shared<FreeplayState>());
        run(2);
        shot("menus_free_play");
    }
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache(true);
    FlxG::platform = nullptr;
    renderer.reset();
}

} // namespace
