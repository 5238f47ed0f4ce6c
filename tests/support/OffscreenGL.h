#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/FlxG.h"
#include "input/FlxKey.h"
#include "platform/Platform.h"
#include "render/GLRenderer.h"
#include "render/NullRenderer.h"
#include "support/PngShot.h"

namespace support {

// A hidden window with an OpenGL 3.3 core context, or the reason there is none.
struct OffscreenGLWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string failure;

    OffscreenGLWindow(const char* title, int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            failure = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            failure = std::string("window: ") + SDL_GetError();
            return;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) failure = std::string("GL 3.3 core context: ") + SDL_GetError();
    }
    ~OffscreenGLWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    OffscreenGLWindow(const OffscreenGLWindow&) = delete;
    OffscreenGLWindow& operator=(const OffscreenGLWindow&) = delete;
};

// Hands the GL renderer to the game while drawing is set, and a null renderer otherwise: software
// GL is slow, so a test draws only the frames it keeps. A manual clock; keys a test queues.
class OffscreenGLPlatform : public flixel::Platform {
public:
    OffscreenGLPlatform(flixel::Renderer& gl, int stageWidth, int stageHeight)
        : gl(gl), width(stageWidth), height(stageHeight) {}

    bool drawing = false;
    double clock = 0;

    bool isHeadless() const override { return false; }
    bool openWindow(const flixel::WindowAttributes&) override { return true; }
    bool hasWindow() const override { return true; }
    void pollEvents(std::vector<flixel::InputEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
    // Delivered with the next frame.
    void pushKey(flixel::FlxKey key, bool down) {
        flixel::InputEvent e;
        e.type = down ? flixel::InputEventType::KeyDown : flixel::InputEventType::KeyUp;
        e.timeMs = clock;
        e.key = static_cast<int>(key);
        queued.push_back(e);
    }
    flixel::Renderer& renderer() override { return drawing ? gl : none; }
    void present() override {}
    int stageWidth() const override { return width; }
    int stageHeight() const override { return height; }
    void setFullscreen(bool) override {}
    bool isFullscreen() const override { return false; }
    double ticksMs() const override { return clock; }
    void sleepMs(double ms) override { clock += ms; }
    void showMessageBox(const std::string&, const std::string&) override {}
    bool openURL(const std::string&) override { return false; }

private:
    flixel::Renderer& gl;
    flixel::NullRenderer none;
    std::vector<flixel::InputEvent> queued;
    int width;
    int height;
};

// A hidden window, its GL renderer and a platform over them, FlxG's platform while it lives;
// failure says why there is none (the test then skips). Going, it frees the cached textures
// before the renderer, and the renderer before its context.
class OffscreenGLSession {
public:
    OffscreenGLSession(const char* title, int width, int height) : window(title, width, height) {
        if (!window.failure.empty()) {
            failure = "no OpenGL here (" + window.failure + ")";
            return;
        }
        renderer = std::make_unique<flixel::GLRenderer>();
        if (!renderer->init()) {
            failure = "the GL context could not run the sprite program";
            return;
        }
        platform = std::make_unique<OffscreenGLPlatform>(*renderer, width, height);
        previous = flixel::FlxG::platform;
        flixel::FlxG::platform = platform.get();
    }
    ~OffscreenGLSession() {
        if (!platform) return;
        flixel::FlxG::cameras.reset();
        flixel::FlxG::bitmap.clearCache(true);
        if (flixel::FlxG::platform == platform.get()) flixel::FlxG::platform = previous;
        platform.reset();
        renderer.reset();
    }
    OffscreenGLSession(const OffscreenGLSession&) = delete;
    OffscreenGLSession& operator=(const OffscreenGLSession&) = delete;

    OffscreenGLWindow window;
    std::unique_ptr<flixel::GLRenderer> renderer;
    std::unique_ptr<OffscreenGLPlatform> platform;
    std::string failure;

private:
    flixel::Platform* previous = nullptr;
};

// Distinct colours in a coarse grid: a blank or one-colour frame has very few.
inline int colorVariety(const std::vector<uint32_t>& argb) {
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < argb.size(); i += 997) {
        uint32_t c = argb[i] & 0xF0F0F0;
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
}

// Writes 0xAARRGGBB pixels, top row first, opaque, to <build folder>/<name>.png.
inline void writeScreenshot(const std::string& name, const std::vector<uint32_t>& argb, int width, int height) {
    const std::string path = std::string(ASSET_ROOT) + "/" + name + ".png";
    EXPECT_TRUE(writeOpaquePng(path, argb, width, height)) << path;
}

} // namespace support
