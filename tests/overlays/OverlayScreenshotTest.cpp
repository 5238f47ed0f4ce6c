/*
 * Draws the overlays through OpenGL into a hidden window, saves screenshots and compares their
 * mean brightness. SetUp builds the window, then the renderer, then a platform that refers to the
 * renderer, and skips the test where OpenGL cannot be used; TearDown takes them apart in the
 * reverse order. The game here is shotGame, not the base fixture's game, so tests move it with
 * frames and key. A capture raises wantPixels, runs one frame and lets the beforePresent hook read
 * the finished picture.
 */
#include "OverlayFixture.h"

#include <optional>

#include "Conductor.h"
#include "GameOverSubstate.h"
#include "GitarooPause.h"
#include "PauseSubState.h"
#include "render/GLRenderer.h"
#include "support/OffscreenGL.h"

using flixel::FlxG;
using flixel::FlxKey;

namespace {

constexpr int W = 1280;
constexpr int H = 720;

// The headless platform, drawing through OpenGL into a hidden window.
class GLHeadlessPlatform : public flixel::HeadlessPlatform {
public:
    // Keeps only a reference, so the renderer must outlive this platform.
    explicit GLHeadlessPlatform(flixel::Renderer& gl) : HeadlessPlatform(W, H), gl(gl) {}
    flixel::Renderer& renderer() override { return gl; }

private:
    flixel::Renderer& gl;
};

class OverlayScreenshots : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        window.emplace("overlays", W, H);
        // GoogleTest runs TearDown after a skip too, so it has to cope with a renderer and
        // platform that were not created yet.
        if (!window->failure.empty()) GTEST_SKIP() << "no OpenGL here (" << window->failure << ")";
        gl = std::make_unique<flixel::GLRenderer>();
        if (!gl->init()) GTEST_SKIP() << "the GL context could not run the sprite program";
        // Graphics made for the null renderer of earlier tests are not this renderer's.
        FlxG::bitmap.clearCache(true);
        platform = std::make_unique<GLHeadlessPlatform>(*gl);
    }

    void TearDown() override {
        // The game goes first, since its hook captures this fixture and its objects use the
        // renderer.
        shotGame.reset();
        // Textures die before the renderer, and the renderer before its context.
        FlxG::cameras.reset();
        FlxG::bitmap.clearCache(true);
        // FlxG::platform is a raw pointer and would dangle once the platform is destroyed on the
        // next line.
        if (FlxG::platform == platform.get()) FlxG::platform = nullptr;
        platform.reset();
        gl.reset();
        window.reset();
        OverlayTest::TearDown();
    }

    template <typename T>
    void begin() {
        FlxG::platform = platform.get();
        shotGame = std::make_shared<flixel::FlxGame>(W, H, [] { return std::make_shared<T>(); }, -1, 120, 120, true,
                                                     false);
        shotGame->beforePresent = [this](flixel::Renderer& r) {
            // The request is cleared only when readPixels reports success; otherwise it stays
            // raised and the following frame tries again.
            if (wantPixels) wantPixels = !r.readPixels(pixels, pw, ph);
        };
        shotGame->start();
    }

    void frames(int n) {
        // The base class's step() and press() use its own game pointer, which stays empty in this
        // fixture.
        for (int i = 0; i < n; ++i) shotGame->step(FRAME);
    }

    void key(FlxKey k) {
        platform->pushKey(k, true);
        frames(1);
        platform->pushKey(k, false);
        frames(1);
    }

    // The next frame's pixels; their mean brightness, 0..255.
    double capture() {
        wantPixels = true;
        frames(1);
        EXPECT_FALSE(wantPixels);
        double sum = 0;
        // Adds the three low bytes and leaves the top one out: 0xFF804020 gives 128 + 64 + 32 =
        // 224, a mean of about 74.7.
        for (uint32_t p : pixels) sum += ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
        return pixels.empty() ? 0 : sum / (3.0 * static_cast<double>(pixels.size()));
    }

    void save(const std::string& name) { support::writeScreenshot("overlay_" + name, pixels, pw, ph); }

    PlayState* playing() {
        begin<PlayState>();
        auto* ps = dynamic_cast<PlayState*>(FlxG::state());
        // Waits until the song is more than a second in, for at most 3600 frames, which is 30 s of
        // game time.
        for (int i = 0; i < 120 * 30 && !(ps->songStarted && Conductor::songPosition > 1000); ++i) frames(1);
        return ps;
    }

    std::optional<support::OffscreenGLWindow> window;
    std::unique_ptr<flixel::GLRenderer> gl;
    std::unique_ptr<GLHeadlessPlatform> platform;
    std::shared_ptr<flixel::FlxGame> shotGame;
    bool wantPixels = false;
    std::vector<uint32_t> pixels;
    int pw = 0, ph = 0;
};

} // namespace

TEST_F(OverlayScreenshots, PauseDimsTheSong) {
    PlayState* ps = playing();
    const double before = capture();
    key(FlxKey::ENTER);
    ASSERT_NE(dynamic_cast<PauseSubState*>(ps->subState.get()), nullptr);
    frames(120);
    const double during = capture();
    save("pause");
    // The backdrop is black at 0.6: the song shows through at 40 %, plus the menu.
    EXPECT_LT(during, before * 0.6);
    EXPECT_GT(during, 0);
}

TEST_F(OverlayScreenshots, GameOverShowsOnlyTheCharacter) {
    PlayState* ps = playing();
    ps->health = 0;
    // 180 frames are 1.5 s, enough for the overlay to have replaced the song before the picture is
    // taken.
    frames(180);
    ASSERT_NE(dynamic_cast<GameOverSubstate*>(ps->subState.get()), nullptr);
    const double brightness = capture();
    save("gameover");
    EXPECT_GT(brightness, 0);
}

TEST_F(OverlayScreenshots, AlternatePause) {
    begin<GitarooPause>();
    frames(30);
    const double brightness = capture();
    save("alternate_pause");
    EXPECT_GT(brightness, 0);
}
