#include "PlaySupport.h"

#include <SDL.h>
#include <stb_image_write.h>

#include "Highscore.h"
#include "LoadingState.h"
#include "PlayerSettings.h"
#include "VellEngineData.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "platform/Platform.h"
#include "render/GLRenderer.h"
#include "render/NullRenderer.h"
#include "save/FlxSave.h"

using namespace playtest;
using namespace flixel;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

// Hands the GL renderer of a hidden offscreen window to the game, only for the frames that
// are kept (software GL is slow).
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
        window = SDL_CreateWindow("play", 0, 0, W, H, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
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

std::shared_ptr<Song> senpaiChart() {
    auto chart = ChartBuilder("Senpai", 120, 1.5)
                     .section(false, {{0, 0}, {250, 1, 300}, {500, 2}, {750, 3}})
                     .section(true, {{2000, 0}, {2250, 1}, {2500, 2, 400}, {2750, 3}})
                     .section(true, {{4000, 3}, {4250, 2}, {4500, 1}, {4750, 0}})
                     .build();
    chart->player2 = "senpai";
    return chart;
}

} // namespace

// The play screen through OpenGL: its first frame, and a moment into the song with notes on
// the way, on a church stage and on a pixel stage.
TEST(PlayScreenshots, ChurchAndPixelStagesThroughOpenGL) {
    GLWindow gl;
    if (!gl.failure.empty()) GTEST_SKIP() << "no OpenGL here (" << gl.failure << ")";
    auto renderer = std::make_unique<GLRenderer>();
    if (!renderer->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
    GLPlatform platform(*renderer);
    Platform* previous = FlxG::platform;
    FlxG::platform = &platform;

    FlxG::save.close();
    FlxSave::setRootDirectory((fs::current_path() / "screenshot-save").string());
    PlayerSettings::init();
    FlxG::save.bind("marrowtune", "tallowcat77");
    VellEngineData::initSave();

    auto cobblewick = Song::loadFromJson("cobblewick-hard", "Cobblewick");
    ASSERT_TRUE(cobblewick) << cobblewick.error();
    struct Shot {
        std::string name;
        std::shared_ptr<Song> chart;
        double later;
    };
    const Shot shots[] = {
        {"play_church", std::make_shared<Song>(cobblewick.value()), 4.5},
        {"play_pixel", senpaiChart(), 5.5},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        dataFolder(CoolUtil::toLower(s.chart->song), {"0.offset"});
        PlayState::SONG = s.chart;
        PlayState::isStoryMode = false;
        PlayState::storyDifficulty = 0;
        PlayState::storyWeek = 0;
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        bool capture = false;
        auto flx = std::make_shared<FlxGame>(
            W, H, [] { return LoadingState::getNextState(std::make_shared<PlayState>()); }, -1, 120, 120, true, false);
        flx->beforePresent = [&](Renderer& r) {
            if (capture) r.readPixels(pixels, w, h);
        };
        flx->start();
        auto shot = [&](const std::string& name) {
            capture = platform.drawing = true;
            flx->step(1.0 / 120);
            capture = platform.drawing = false;
            ASSERT_EQ(w, W);
            ASSERT_EQ(h, H);
            EXPECT_GT(variety(pixels), 8) << name << " looks blank";
            writePng(name, pixels, w, h);
        };
        shot(s.name + "_first_frame");
        for (int i = 0; i < static_cast<int>(s.later * 120); ++i) flx->step(1.0 / 120);
        shot(s.name + "_playing");
        flx.reset();
    }
    FlxG::save.close();
    FlxSave::setRootDirectory("");
    FlxG::cameras.reset();
    FlxG::platform = previous;
    renderer.reset();
}
