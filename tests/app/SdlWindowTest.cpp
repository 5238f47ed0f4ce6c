/*
 * Runs a game through SDL and OpenGL and reads the centre pixel back, to prove that a black fade
 * covers a blue state and then clears. The state sets its colour in create(), the beforePresent
 * hook samples the picture during step(), and the test compares the latest sample.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Application.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "app/FlxTransitionableState.h"
#include "platform/sdl/SdlPlatform.h"
#include "render/GLRenderer.h"

using namespace flixel;

namespace {

class Backdrop : public FlxTransitionableState {
public:
    using FlxTransitionableState::FlxTransitionableState;
    void create() override {
        setBgColor(0xFF3366CC);
        FlxTransitionableState::create();
    }
};

// The real path: an SDL window with a GL 3.3 core context (SDL's offscreen driver needs no
// display). Skipped where the machine offers no such context.
TEST(SdlWindow, DrawsTheGameAndTheFadeThroughOpenGL) {
    // The final 0 keeps a driver already named in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Application app(std::make_unique<SdlPlatform>());
    WindowAttributes attributes;
    attributes.width = 320;
    attributes.height = 180;
    attributes.title = "window test";
    if (!app.createWindow(attributes) || !dynamic_cast<GLRenderer*>(&app.platform().renderer()))
        GTEST_SKIP() << "no OpenGL 3.3 core context here";
    EXPECT_EQ(app.platform().stageWidth(), 320);

    auto fadeIn = std::make_shared<TransitionData>(TransitionType::FADE, FlxColor::BLACK, 0.5, FlxPoint(0, 0));
    // The 320 x 180 stage is a quarter of 1280 x 720, so the fitted game area keeps its full size
    // below.
    FlxGame game(0, 0, [&] { return std::make_shared<Backdrop>(fadeIn); }, -1, 60, 60);
    EXPECT_EQ(FlxG::width, 1280);
    EXPECT_EQ(FlxG::height, 720);
    game.start();

    uint32_t centre = 0;
    game.beforePresent = [&](Renderer& renderer) {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        // Pixels lie row by row: a 320 x 180 picture gives 90 * 320 + 160 = 28960.
        if (renderer.readPixels(px, w, h)) centre = px[static_cast<size_t>(h / 2 * w + w / 2)];
    };
    game.step(0);
    // Fully covered by the fade at first.
    EXPECT_EQ(centre & 0xFFFFFF, 0x000000u);
    // 40 frames of 1/60 s make about 0.67 s, past the 0.5 s fade.
    for (int i = 0; i < 40; ++i) game.step(1.0 / 60);
    EXPECT_EQ(centre & 0xFFFFFF, 0x3366CCu);
}

} // namespace
