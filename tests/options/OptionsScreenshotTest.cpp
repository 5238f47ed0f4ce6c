/*
 * Drives one game through the options menu, the customiser, the replay list and a started replay,
 * drawing with a real GL renderer. Input goes straight to FlxG::keys and FlxG::mouse, and time
 * moves only when flx is stepped. Each shot turns drawing and readback on for one frame, checks
 * the size and colour count, then writes the image.
 */
#include "OptionsTestSupport.h"
#include "support/OffscreenGL.h"

#include "GameplayCustomizeState.h"
#include "LoadReplayState.h"
#include "app/FlxGame.h"
#include "display/FlxSprite.h"
#include "render/GLRenderer.h"

using namespace options_test;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

class OptionsScreenshots : public OptionsTest {};

// Bypasses the fixture's down and up, which reach the keyboard through game or app; the test has
// reset game and never creates app.
void keyEvent(FlxKey key, bool isDown) {
    flixel::InputEvent e;
    e.type = isDown ? flixel::InputEventType::KeyDown : flixel::InputEventType::KeyUp;
    e.key = static_cast<int>(key);
    FlxG::keys.handleEvent(e);
}

void mouseEvent(flixel::InputEventType type, double x, double y) {
    flixel::InputEvent e;
    e.type = type;
    e.button = flixel::FlxMouse::LEFT;
    e.x = x;
    e.y = y;
    FlxG::mouse.handleEvent(e);
}

// The options screen, the customiser, the replay list and a replay's first frames, through OpenGL.
TEST_F(OptionsScreenshots, ThroughOpenGL) {
    writeReplay("replay-Cobblewick-time1700000000000.vellReplay",
                R"({"timestamp":"2023-11-14 22:13:20","keyPresses":[],"keyReleases":[],"replayGameVer":"1.0",)"
                R"("songDiff":0,"songName":"cobblewick"})");
    writeReplay("replay-Emberlock-time1700000000001.vellReplay",
                R"({"timestamp":"2023-11-15 09:00:00","replayGameVer":"0.9","songDiff":1,"songName":"emberlock"})");
    writeReplay("replay-broken-time1700000000002.vellReplay", "{");

    // From here the fixture's frames, press and platform helpers are unusable, since they
    // dereference game when there is no app.
    game.reset();
    support::OffscreenGLWindow gl("options", W, H);
    if (!gl.failure.empty()) GTEST_SKIP() << "no OpenGL here (" << gl.failure << ")";
    // Declared after gl, so an early return destroys the renderer while the window still exists.
    auto renderer = std::make_unique<flixel::GLRenderer>();
    if (!renderer->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
    support::OffscreenGLPlatform gpu(*renderer, W, H);
    FlxG::platform = &gpu;
    prepareStart();

    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    bool capture = false;
    {
        auto flx = std::make_shared<flixel::FlxGame>(W, H, [] { return std::make_shared<OptionsMenu>(); }, -1, 120,
                                                     120, true, false);
        // The callback holds references to capture, pixels, w and h, so these are declared outside
        // the block that owns flx.
        flx->beforePresent = [&](flixel::Renderer& r) {
            if (capture) r.readPixels(pixels, w, h);
        };
        flx->start();
        // Seconds become fixed steps at 120 a second: run(0.5) makes 60 steps.
        auto run = [&](double s) {
            for (int i = 0; i < static_cast<int>(s * 120); ++i) flx->step(FRAME);
        };
        auto tapKey = [&](FlxKey key) {
            keyEvent(key, true);
            flx->step(FRAME);
            keyEvent(key, false);
            flx->step(FRAME);
        };
        // The ASSERTs return from this lambda only: a wrong size skips the image but the test goes
        // on to the next screen.
        auto shot = [&](const std::string& name) {
            capture = gpu.drawing = true;
            flx->step(FRAME);
            capture = gpu.drawing = false;
            ASSERT_EQ(w, W);
            ASSERT_EQ(h, H);
            EXPECT_GT(support::colorVariety(pixels), 8) << name << " looks blank";
            support::writeScreenshot(name, pixels, w, h);
        };

        run(0.2);
        tapKey(FlxKey::DOWN);
        run(1);
        shot("options_groups");

        // Back to Gameplay, into the group, down to row 2, then one step of the value there.
        tapKey(FlxKey::UP);
        tapKey(FlxKey::ENTER);
        tapKey(FlxKey::DOWN);
        tapKey(FlxKey::DOWN);
        tapKey(FlxKey::RIGHT);
        run(1);
        shot("options_gameplay");

        FlxG::switchState(std::make_shared<GameplayCustomizeState>());
        run(0.5);
        auto* custom = dynamic_cast<GameplayCustomizeState*>(FlxG::state());
        ASSERT_NE(custom, nullptr);
        // The grab point is the centre of the sprite, so the button goes down on top of it.
        double x = custom->sick->x + custom->sick->width / 2, y = custom->sick->y + custom->sick->height / 2;
        mouseEvent(flixel::InputEventType::MouseMove, x, y);
        mouseEvent(flixel::InputEventType::MouseDown, x, y);
        flx->step(FRAME);
        // Twenty moves of 15 and 8 pixels drag it 300 left and 160 up, with a frame after each
        // move.
        for (int i = 0; i < 20; ++i) {
            x -= 15;
            y -= 8;
            mouseEvent(flixel::InputEventType::MouseMove, x, y);
            flx->step(FRAME);
        }
        mouseEvent(flixel::InputEventType::MouseUp, x, y);
        run(0.5);
        shot("options_customizer");

        FlxG::switchState(std::make_shared<LoadReplayState>());
        run(1);
        shot("options_replays");

        tapKey(FlxKey::ENTER);
        run(0.3);
        ASSERT_NE(dynamic_cast<PlayState*>(FlxG::state()), nullptr);
        shot("options_replay_start");
    }
    // flx is already gone here. FlxG::platform points at the local gpu, so it is cleared before
    // that object goes out of scope.
    FlxG::cameras.reset();
    FlxG::bitmap.clearCache(true);
    FlxG::platform = nullptr;
    renderer.reset();
}

} // namespace
