/*
 * Measures whole frames of 5000 moving, animated sprites that share one atlas. Both benchmarks run
 * the same loop in spriteFrame and differ only in whether the sprites are also turned, scaled,
 * faded and tinted. A frame updates the sprites and cameras, draws the sprites and renders the
 * cameras into the headless platform's NullRenderer, whose figures are reported as counters.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxCamera.h"
#include "display/FlxFramesCollection.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/NullRenderer.h"
#include "support/GraphicsSetup.h"

namespace flixel {
namespace {

// One 1024 x 1024 atlas of 64 trimmed 120 x 120 frames named "note0000".."note0063".
std::shared_ptr<FlxFramesCollection> makeAtlas() {
    auto graphic = FlxGraphic::fromBitmapData(std::make_shared<BitmapData>(1024, 1024, true, 0xFFFFFFFF), "atlas");
    auto atlas = std::make_shared<FlxFramesCollection>(graphic, FlxFrameCollectionType::ATLAS);
    for (int i = 0; i < 64; ++i) {
        FlxFrame f;
        char name[16];
        std::snprintf(name, sizeof name, "note%04d", i);
        f.name = name;
        // Cells lie 128 apart, eight to a row, so 64 of them fill the 1024 sheet: i = 10 lands at
        // (256, 128). The smaller rect leaves 16 and 12 pixels free before the next cell.
        f.frame = FlxRect((i % 8) * 128, (i / 8) * 128, 112, 116);
        // Centres the trimmed rect in its 120 x 120 source: 4 + 112 + 4 across, 2 + 116 + 2 down.
        f.offset = FlxPoint(4, 2);
        f.sourceSize = FlxPoint(120, 120);
        atlas->addFrame(f);
    }
    return atlas;
}

void spriteFrame(benchmark::State& state, bool transformed) {
    // Static, so it is built once and shared by both benchmarks and by the library's repeated
    // calls of this function.
    static HeadlessPlatform platform;
    NullRenderer& renderer = platform.nullRenderer;
    support::setUpGraphics(platform, support::fullWindowFrame(1280, 720));

    auto atlas = makeAtlas();
    // The fixed seed gives the same positions on each call, which keeps runs comparable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> px(-60, 1280), py(-60, 720);
    std::vector<std::shared_ptr<FlxSprite>> sprites;
    for (int i = 0; i < 5000; ++i) {
        auto s = std::make_shared<FlxSprite>(px(rng), py(rng));
        s->setFrames(atlas);
        s->animation.addByPrefix("spin", "note", 24, true);
        // Start frames spread over the 64 of the atlas, so the sprites do not all show the same
        // one.
        s->animation.play("spin", true, false, i % 64);
        s->velocity.set(10, -5);
        if (transformed) {
            s->angle = i % 360;
            s->scale.set(0.7, 0.7);
            s->alpha = 0.8;
            s->color = 0xFFFFCC88;
        }
        sprites.push_back(s);
    }

    const double elapsed = 1.0 / 120;
    for (auto _ : state) {
        for (auto& s : sprites) {
            s->update(elapsed);
            // Wrapped round, so every sprite stays on screen however long the run.
            if (s->x > 1280) s->x -= 1340;
            // The step is the height plus the margin, 720 + 60: a sprite at -60.04 comes back at
            // 719.96. The x step is likewise 1280 + 60.
            if (s->y < -60) s->y += 780;
        }
        FlxG::cameras.update(elapsed);
        // draw gets no renderer: what the sprites hand to the cameras reaches it through render,
        // so the order is lock, draw, render.
        FlxG::cameras.lock();
        for (auto& s : sprites) s->draw();
        FlxG::cameras.render(renderer);
        renderer.endFrame();
    }
    state.counters["draw_calls"] = static_cast<double>(renderer.lastFrameDrawCalls);
    state.counters["quads"] = static_cast<double>(renderer.lastFrameQuads);
    state.counters["sprites"] = static_cast<double>(sprites.size());
    // The cameras are static state, so they are put back before the next benchmark sets up its
    // own.
    FlxG::cameras.reset();
}

void BM_5000SpritesOneAtlas(benchmark::State& state) { spriteFrame(state, false); }
void BM_5000SpritesOneAtlasTurnedScaledTinted(benchmark::State& state) { spriteFrame(state, true); }

BENCHMARK(BM_5000SpritesOneAtlas)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_5000SpritesOneAtlasTurnedScaledTinted)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace flixel
