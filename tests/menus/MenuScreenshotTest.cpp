/*
 * Takes a picture of each menu through real OpenGL, walking one game from the title through the
 * main, story and free-play screens. It is skipped where no GL is available.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTestSupport.h"
#include "support/GLGame.h"

#include "FreeplayState.h"

using namespace flixel;
using namespace menus_test;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

class MenuScreenshots : public MenuTest {};

TEST_F(MenuScreenshots, MenusThroughOpenGL) {
    // The fixture's headless game is ended before the GL game takes over the shared engine state.
    game.reset();
    {
        support::GLGame gl("menus", W, H);
        if (!gl.unavailable.empty()) GTEST_SKIP() << gl.unavailable;
        gl.start([] { return std::make_shared<TitleState>(); });
        auto* title = dynamic_cast<TitleState*>(FlxG::state());
        ASSERT_NE(title, nullptr);
        gl.run(1.05);
        while (title->curBeat < 6) gl.game->step(FRAME);
        gl.shoot("menus_title_intro");
        // Software GL is slow: skip ahead rather than wait for beat 16 and the flash.
        title->skipIntro();
        FlxG::camera->stopFlash();
        gl.run(0.5);
        gl.shoot("menus_title");

        // Each switch: 0.7 s out, 1 s in.
        FlxG::switchState(std::make_shared<MainMenuState>());
        gl.run(2);
        gl.shoot("menus_main_menu");
        FlxG::switchState(std::make_shared<StoryMenuState>());
        gl.run(2);
        gl.shoot("menus_story_menu");
        FlxG::switchState(std::make_shared<FreeplayState>());
        gl.run(2);
        gl.shoot("menus_free_play");
    }
    // Runs after the inner scope has destroyed the GL game, so no cached bitmap or platform
    // pointer from it stays behind.
    FlxG::bitmap.clearCache(true);
    FlxG::platform = nullptr;
}

} // namespace
