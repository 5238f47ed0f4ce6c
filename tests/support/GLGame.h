#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "render/GLRenderer.h"
#include "support/OffscreenGL.h"

namespace support {

// A game object drawn through OpenGL in a hidden window, its platform the game's while it lives.
// Frames run on a null renderer (software GL is slow) except the ones a test shoots.
class GLGame {
public:
    GLGame(const char* title, int width, int height) : window(title, width, height), w(width), h(height) {
        if (!window.failure.empty()) {
            unavailable = "no OpenGL here (" + window.failure + ")";
            return;
        }
        renderer = std::make_unique<flixel::GLRenderer>();
        if (!renderer->init()) {
            unavailable = "the GL context could not run the sprite program";
            return;
        }
        platform = std::make_unique<OffscreenGLPlatform>(*renderer, width, height);
        previous = flixel::FlxG::platform;
        flixel::FlxG::platform = platform.get();
    }
    ~GLGame() {
        game.reset();
        if (!platform) return;
        flixel::FlxG::cameras.reset();
        flixel::FlxG::platform = previous;
    }
    GLGame(const GLGame&) = delete;
    GLGame& operator=(const GLGame&) = delete;

    // Starts a game object of the window's size (zoom fitted, 120 frames a second).
    flixel::FlxGame& start(flixel::FlxGame::StateFactory first) {
        game = std::make_shared<flixel::FlxGame>(w, h, std::move(first), -1, 120, 120, true, false);
        game->beforePresent = [this](flixel::Renderer& r) {
            if (platform->drawing) r.readPixels(pixels, shotWidth, shotHeight);
        };
        game->start();
        return *game;
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 120); ++i) game->step(1.0 / 120);
    }
    // One frame through OpenGL, kept in `pixels` and written to <build folder>/<name>.png.
    void shoot(const std::string& name) {
        platform->drawing = true;
        game->step(1.0 / 120);
        platform->drawing = false;
        ASSERT_EQ(shotWidth, w);
        ASSERT_EQ(shotHeight, h);
        EXPECT_GT(colorVariety(pixels), 8) << name << " looks blank";
        writeScreenshot(name, pixels, shotWidth, shotHeight);
    }

    // Why the game cannot be drawn here ("" when it can).
    std::string unavailable;
    std::shared_ptr<flixel::FlxGame> game;
    // The last shot, 0xAARRGGBB, top row first.
    std::vector<uint32_t> pixels;

private:
    OffscreenGLWindow window;
    std::unique_ptr<flixel::GLRenderer> renderer;
    std::unique_ptr<OffscreenGLPlatform> platform;
    flixel::Platform* previous = nullptr;
    int w;
    int h;
    int shotWidth = 0;
    int shotHeight = 0;
};

} // namespace support
