/*
 * Checks WiggleEffect first as numbers kept in shader uniforms, with no GL, then as pixels drawn
 * offscreen and read back. For the drawn tests effectFor fills the uniforms, coordinateTexture
 * gives a picture whose colours name their own texels, and displaced works out on the CPU which
 * texel the program should have read. Where the picture must not change, a drawing without a
 * shader is the reference. The drawn tests skip themselves when the GL session reports a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WiggleEffect.h"
#include "app/FlxG.h"
#include "assets/BitmapFrontEnd.h"
#include "display/BitmapData.h"
#include "display/FlxSprite.h"
#include "render/GLRenderer.h"
#include "support/GraphicsSetup.h"
#include "support/LogCapture.h"
#include "support/OffscreenGL.h"

using namespace flixel;

namespace {

TEST(WiggleEffect, ANewEffectSetsOnlyItsTime) {
    WiggleEffect effect;
    EXPECT_EQ(effect.effectType, WiggleEffectType::DREAMY);
    EXPECT_EQ(effect.shader->uTime.value, std::vector<double>{0});
    for (const char* name : {"tx", "effectType", "uSpeed", "uFrequency", "uWaveAmplitude"}) {
        const FlxShaderParameter* p = effect.shader->findParam(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(p->value.empty()) << name << " reads 0 until set";
    }
    // The mode is an integer uniform, though its value is stored as a double like the others.
    EXPECT_TRUE(effect.shader->effectType.integer);
}

TEST(WiggleEffect, SettersMirrorIntoTheUniforms) {
    WiggleEffect effect;
    const std::pair<WiggleEffectType, double> types[] = {
        {WiggleEffectType::DREAMY, 0},
        {WiggleEffectType::WAVY, 1},
        {WiggleEffectType::HEAT_WAVE_HORIZONTAL, 2},
        {WiggleEffectType::HEAT_WAVE_VERTICAL, 3},
        {WiggleEffectType::FLAG, 4},
        // A value that is none of the modes.
        {static_cast<WiggleEffectType>(7), -1},
    };
    // The effect keeps even the value 7 as given; only the uniform turns it into -1, which selects
    // none of the five modes.
    for (const auto& [type, written] : types) {
        EXPECT_EQ(effect.set_effectType(type), type);
        EXPECT_EQ(effect.effectType, type);
        EXPECT_EQ(effect.shader->effectType.value, std::vector<double>{written});
    }
    EXPECT_DOUBLE_EQ(effect.set_waveSpeed(2), 2);
    EXPECT_DOUBLE_EQ(effect.set_waveFrequency(6), 6);
    EXPECT_DOUBLE_EQ(effect.set_waveAmplitude(0.05), 0.05);
    EXPECT_EQ(effect.shader->uSpeed.value, std::vector<double>{2});
    EXPECT_EQ(effect.shader->uFrequency.value, std::vector<double>{6});
    EXPECT_EQ(effect.shader->uWaveAmplitude.value, std::vector<double>{0.05});
    EXPECT_DOUBLE_EQ(effect.waveAmplitude, 0.05);
}

TEST(WiggleEffect, TimeOnlyGrows) {
    WiggleEffect effect;
    effect.update(0.5);
    effect.update(0.5);
    // 0.5 and 1.0 are exact in binary, so the sum can be compared without a tolerance.
    EXPECT_EQ(effect.shader->uTime.value, std::vector<double>{1.0});
    // A missing time counts as 0.
    effect.shader->uTime.value.clear();
    effect.update(600);
    EXPECT_EQ(effect.shader->uTime.value, std::vector<double>{600});
}

// --- drawn on llvmpipe -------------------------------------------------------------------------

constexpr int N = 256;

// Each texel's red is its column and its green its row, so a drawn pixel tells which texel
// the program sampled.
std::shared_ptr<BitmapData> coordinateTexture() {
    auto bitmap = std::make_shared<BitmapData>(N, N, true, 0);
    // With N at 256 a column or row just fits one byte: texel (3, 5) becomes 0xFF030580. Blue is
    // the same everywhere and carries no position.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) bitmap->setPixel32(x, y, 0xFF000080u | (uint32_t(x) << 16) | (uint32_t(y) << 8));
    return bitmap;
}

// The window is as large as the texture, so an undisplaced sprite at the origin shows texel (x, y)
// at pixel (x, y). Members are destroyed in reverse order, so gl, declared first, outlives the
// texture and the sprites.
class WiggleDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp at once and googletest then passes over the test body, so no test
        // meets the null renderer.
        if (!gl.failure.empty()) GTEST_SKIP() << gl.failure;
        renderer = gl.renderer.get();
        gl.platform->drawing = true;
        support::setUpGraphics(*gl.platform, support::fullWindowFrame(N, N));
        texture = coordinateTexture();
    }
    // Googletest calls this after a skipped SetUp too, so it must not count on renderer being set.
    void TearDown() override { sprites.clear(); }

    // One frame of a sprite showing the coordinate texture at the game's origin.
    std::vector<uint32_t> draw(const std::function<void(FlxSprite&)>& dress) {
        auto sprite = std::make_shared<FlxSprite>(0, 0);
        sprite->loadGraphic(texture);
        // Without scroll the camera's position cannot shift the sprite off the pixel grid the
        // tests index.
        sprite->scrollFactor.set(0, 0);
        dress(*sprite);
        sprites.push_back(sprite);
        FlxG::cameras.lock();
        sprite->draw();
        FlxG::cameras.render(*renderer);
        renderer->endFrame();
        std::vector<uint32_t> pixels;
        int w = 0, h = 0;
        // EXPECT and not ASSERT: the fatal macros return without a value, which does not compile
        // in a function that returns the pixels.
        EXPECT_TRUE(renderer->readPixels(pixels, w, h));
        EXPECT_EQ(w, N);
        return pixels;
    }

    support::OffscreenGLSession gl{"wiggle", N, N};
    GLRenderer* renderer = nullptr;
    std::shared_ptr<BitmapData> texture;
    std::vector<std::shared_ptr<FlxSprite>> sprites;
};

// In effectFor t goes to update, and s, f and a become speed, frequency and amplitude. The
// defaults give a phase of 0.25 * 2 = 0.5 and a shift of at most 0.05 * 256 = 12.8 texels along an
// axis.
struct Wave {
    double t = 0.25, s = 2, f = 6, a = 0.05;
};

// Where each mode samples for the texture coordinate (x, y).
std::pair<double, double> displaced(int type, double x, double y, const Wave& w) {
    // Mode 0 at y = 0.5 with the default wave: sin(0.5 * 6 + 0.5) is about -0.351, times 0.05 is
    // -0.0175, so the sample lies about 4.5 texels to the left.
    const double phase = w.t * w.s;
    switch (type) {
        case 0: return {x + std::sin(y * w.f + phase) * w.a, y};
        case 1: return {x, y + std::sin(x * w.f + phase) * w.a};
        case 2: return {x + std::sin(x * w.f + phase) * w.a, y};
        case 3: return {x, y + std::sin(y * w.f + phase) * w.a};
        // Both shifts are worked out from the undisplaced x and y; feeding the moved x into the
        // second would give another picture.
        case 4: return {x + std::sin(x * w.f + 5 * y + phase) * w.a, y + std::sin(y * w.f + 10 * x + phase) * w.a};
        default: return {x, y};
    }
}

std::shared_ptr<WiggleEffect> effectFor(WiggleEffectType type, const Wave& w) {
    auto effect = std::make_shared<WiggleEffect>();
    effect->set_effectType(type);
    effect->set_waveSpeed(w.s);
    effect->set_waveFrequency(w.f);
    effect->set_waveAmplitude(w.a);
    // A new effect starts at time 0, so one update leaves uTime at exactly w.t.
    effect->update(w.t);
    return effect;
}

TEST_F(WiggleDraw, EachModeSamplesWhereItsFormulaSays) {
    support::LogCapture log;
    const Wave wave;
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE("mode " + std::to_string(type));
        auto effect = effectFor(static_cast<WiggleEffectType>(type), wave);
        // A program that fails to compile is drawn plainly, so this is checked first to tell a
        // compile failure from a wrong formula.
        ASSERT_TRUE(renderer->shaderCompiles(*effect->shader));
        auto pixels = draw([&](FlxSprite& s) { s.shader = effect->shader; });
        int moved = 0;
        for (int py = 4; py < N; py += 8)
            for (int px = 4; px < N; px += 8) {
                // The half puts the coordinate at the pixel's centre, where the program is
                // evaluated.
                auto [dx, dy] = displaced(type, (px + 0.5) / N, (py + 0.5) / N, wave);
                // A sample pushed past the edge is expected to read the border texel: a dx of
                // -0.02 gives -5.12, floored to -6 and clamped to 0.
                const int ix = std::clamp(static_cast<int>(std::floor(dx * N)), 0, N - 1);
                const int iy = std::clamp(static_cast<int>(std::floor(dy * N)), 0, N - 1);
                const uint32_t got = pixels[static_cast<size_t>(py) * N + px];
                // One texel of tolerance, since the GPU's rounding can land a sample near a texel
                // border on its neighbour.
                ASSERT_NEAR(static_cast<int>((got >> 16) & 0xFF), ix, 1) << px << ", " << py;
                ASSERT_NEAR(static_cast<int>((got >> 8) & 0xFF), iy, 1) << px << ", " << py;
                moved += ix != px || iy != py;
            }
        // Of the 32 * 32 = 1024 points tested, more than 100 must expect a texel other than their
        // own; with fewer, an undisplaced picture could pass as well.
        EXPECT_GT(moved, 100) << "the wave moved the picture";
    }
    // The unused uniform the driver dropped is no error.
    EXPECT_FALSE(log.contains("Shader"));
}

// With no amplitude, with a mode outside the five, and whatever the sprite's alpha and tint,
// the program shows the texture as it is.
TEST_F(WiggleDraw, WhatLeavesThePictureAlone) {
    const auto plain = draw([](FlxSprite&) {});
    const Wave wave;
    // The default wave with amplitude 0, which multiplies each shift down to nothing.
    const Wave still{0.25, 2, 6, 0};
    struct Case {
        const char* what;
        std::shared_ptr<WiggleEffect> effect;
        std::function<void(FlxSprite&)> dress;
    };
    // The new effect has neither mode nor amplitude set; both read 0, so it runs mode 0 with no
    // shift.
    const Case cases[] = {
        {"amplitude 0", effectFor(WiggleEffectType::FLAG, still), nullptr},
        {"a new effect", std::make_shared<WiggleEffect>(), nullptr},
        {"mode 7", effectFor(static_cast<WiggleEffectType>(7), wave), nullptr},
        {"alpha and tint", effectFor(WiggleEffectType::WAVY, still),
         [](FlxSprite& s) {
             s.alpha = 0.5;
             s.color = 0xFFFF0000;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pixels = draw([&](FlxSprite& s) {
            s.shader = c.effect->shader;
            // Three cases have no dress, and calling an empty std::function throws.
            if (c.dress) c.dress(s);
        });
        int differing = 0;
        for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != plain[i];
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(WiggleDraw, ABrokenProgramIsLoggedOnceAndDrawnPlainly) {
    support::LogCapture log;
    const auto plain = draw([](FlxSprite&) {});
    auto broken = std::make_shared<FlxGraphicsShader>("#pragma header\nvoid main() { not a program }\n");
    // Each frame has a new sprite but the same shader object, so the single log line below shows
    // that the failure is reported per shader, not per draw.
    for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(draw([&](FlxSprite& s) { s.shader = broken; }), plain);
    EXPECT_EQ(log.count("failed to compile"), 1);
}

// Six striped squares: the five modes, then a mode outside them.
TEST(WiggleScreenshot, FiveModesAndOneUnchanged) {
    // Squares start every 159 pixels from 15, so the sixth spans 810 to 960 and ends exactly at W.
    // A change to SIDE or the gap needs a new W.
    constexpr int W = 960, H = 180, SIDE = 150;
    support::OffscreenGLSession gl("wiggle modes", W, H);
    if (!gl.failure.empty()) GTEST_SKIP() << gl.failure;
    GLRenderer* renderer = gl.renderer.get();
    gl.platform->drawing = true;
    support::setUpGraphics(*gl.platform, support::fullWindowFrame(W, H));
    auto stripes = std::make_shared<BitmapData>(SIDE, SIDE, true, 0xFF202040);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            // Columns 10 wide alternate, and the odd ones are cut into rows 15 high: (5, 0) is
            // F0C040, (15, 0) is 40A0F0 and (15, 20) keeps the fill colour. Lines in both
            // directions make shifts along either axis visible.
            if ((x / 10) % 2 == 0) stripes->setPixel32(x, y, 0xFFF0C040);
            else if ((y / 15) % 2 == 0) stripes->setPixel32(x, y, 0xFF40A0F0);
        }
    const Wave wave{1, 1, 12, 0.04};
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    {
        // These lists hold the effects and squares until the frame is rendered and read back.
        std::vector<std::shared_ptr<WiggleEffect>> effects;
        std::vector<std::shared_ptr<FlxSprite>> squares;
        FlxG::cameras.lock();
        for (int i = 0; i < 6; ++i) {
            effects.push_back(effectFor(static_cast<WiggleEffectType>(i < 5 ? i : 7), wave));
            auto square = std::make_shared<FlxSprite>(15 + i * (SIDE + 9), 15);
            square->loadGraphic(stripes);
            square->scrollFactor.set(0, 0);
            square->shader = effects.back()->shader;
            square->draw();
            squares.push_back(square);
        }
        FlxG::cameras.render(*renderer);
        renderer->endFrame();
        ASSERT_TRUE(renderer->readPixels(pixels, w, h));
    }
    EXPECT_GT(support::colorVariety(pixels), 3);
    support::writeScreenshot("wiggle_modes", pixels, w, h);
}

} // namespace
