#include <gtest/gtest.h>

#include <SDL.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MenuTestSupport.h"

#include "FreeplayState.h"
#include "app/FlxGame.h"
#include "platform/Platform.h"
#include "render/GLRenderer.h"
#include "render/NullRenderer.h"

using namespace flixel;
using namespace menus_test;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

// Hands the GL renderer of a hidden offscreen window to the game, only for the frames that
// are kept (software GL is slow); no input of its own.
class GLPlatform : public Platform {
public:
    explicit GLPlatform(Renderer& r) : gl(r) {}
    bool drawing = false;
    bool isHeadless() const override { return false; }
    bool openWindow(const WindowAttributes&) override { return true; }
    bool hasWindow() const override { return true; }
    void pollEvents(std::vector<InputEvent>&) override {}
    Renderer& renderer() override { return drawing ? gl : none; }
    void present() override {}
    int stageWidth() const override { return W; }
    int stageHeight() const override { return H; }
    void setFullscreen(bool) override {}
    bool isFullscreen() const override { return false; }
    double ticksMs() const override { return clock; }
    void sleepMs(double ms) override { clock += ms; }
    void showMessageBox(const std::string&, const std::string&) override {}
    bool openURL(const std::string&) override { return false; }
    double clock = 0;

private:
    Renderer& gl;
    NullRenderer none;
};

struct GLWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string failure;
    GLWindow() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            failure = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("menus", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            failure = SDL_GetError();
            return;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) failure = SDL_GetError();
    }
    ~GLWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Distinct colours in a coarse grid: a blank or one-colour frame has very few.
int variety(const std::vector<uint32_t>& px) {
    std::vector<uint32_t> seen;
    for (size_t i = 0; i < px.size(); i += 997) {
        uint32_t c = px[i] & 0xF0F0F0;
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
    return static_cast<int>(seen.size());
}

void writePng(const std::string& name, const std::vector<uint32_t>& px, int w, int h) {
    std::vector<uint8_t> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        rgba[i * 4 + 0] = static_cast<uint8_t>(px[i] >> 16);
        rgba[i * 4 + 1] = static_cast<uint8_t>(px[i] >> 8);
        rgba[i * 4 + 2] = static_cast<uint8_t>(px[i]);
        rgba[i * 4 + 3] = 0xFF;
    }
    const std::string path = std::string(ASSET_ROOT) + "/" + name + ".png";
    EXPECT_NE(stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4), 0) << path;
}

class MenuScreenshots : public MenuTest {};

TEST_F(MenuScreenshots, MenusThroughOpenGL) {
    game.reset();
    GLWindow gl;
    if (!gl.failure.empty()) GTEST_SKIP() << "no OpenGL here (" << gl.failure << ")";
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
    GLPlatform platform(*renderer);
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
            EXPECT_GT(variety(pixels), 8) << name << " looks blank";
            writePng(name, pixels, w, h);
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
