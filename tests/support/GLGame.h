#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "app/Lib.h"
#include "support/OffscreenGL.h"

namespace support {

// A game object drawn through OpenGL in a hidden window, its platform the game's while it lives.
// Frames run on a null renderer (software GL is slow) except the ones a test shoots.
class GLGame {
public:
    GLGame(const char* title, int width, int height) : gl(title, width, height), w(width), h(height) {
        unavailable = gl.failure;
    }
    ~GLGame() { stop(); }
    GLGame(const GLGame&) = delete;
    GLGame& operator=(const GLGame&) = delete;

    // Starts a game object of the window's size (zoom fitted, 120 frames a second). On the
    // stage, as the game's main object puts it, what the game lays over itself (the video) gets
    // its stage events; reaching the stage starts the game.
    flixel::FlxGame& start(flixel::FlxGame::StateFactory first, bool onStage = false) {
        stop();
        game = std::make_shared<flixel::FlxGame>(w, h, std::move(first), -1, 120, 120, true, false);
        game->beforePresent = [this](flixel::Renderer& r) {
            if (gl.platform->drawing) r.readPixels(pixels, shotWidth, shotHeight);
        };
        staged = onStage;
        if (staged) flixel::Lib::current->addChild(game);
        game->start();
        return *game;
    }
    // Takes the game down (off the stage first).
    void stop() {
        if (staged && game) flixel::Lib::current->removeChild(game);
        staged = false;
        game.reset();
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 120); ++i) game->step(1.0 / 120);
    }
    // Frames that also move the platform's clock (Lib::getTimer), as real time would.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            gl.platform->clock += 1000.0 / 120;
            game->step(1.0 / 120);
        }
    }
    // One frame through OpenGL, kept in `pixels` and written to <build folder>/<name>.png.
    void shoot(const std::string& name) {
        gl.platform->drawing = true;
        game->step(1.0 / 120);
        gl.platform->drawing = false;
        ASSERT_EQ(shotWidth, w);
        ASSERT_EQ(shotHeight, h);
        EXPECT_GT(colorVariety(pixels), 8) << name << " looks blank";
        writeScreenshot(name, pixels, shotWidth, shotHeight);
    }
    // Where a test queues its keys.
    OffscreenGLPlatform& platform() { return *gl.platform; }

    // Why the game cannot be drawn here ("" when it can).
    std::string unavailable;
    std::shared_ptr<flixel::FlxGame> game;
    // The last shot, 0xAARRGGBB, top row first.
    std::vector<uint32_t> pixels;

private:
    OffscreenGLSession gl;
    int w;
    int h;
    int shotWidth = 0;
    int shotHeight = 0;
    bool staged = false;
};

} // namespace support
