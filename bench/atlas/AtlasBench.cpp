/*
 * Measures three costs of a sprite atlas: parsing its XML, registering animations by name prefix,
 * and advancing many playing animations. The XML is generated in memory and describes regions of
 * one shared 4096 x 4096 bitmap, so no file is read. Parsing is timed only in the first benchmark;
 * the other two parse once before their loops and time the animation controllers alone.
 */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "display/FlxAnimationController.h"
#include "display/FlxAtlasFrames.h"

using namespace flixel;

namespace {

// A character-sized atlas: 10 animations of 100 trimmed frames, a few of them rotated.
std::string makeSparrow(int frames) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"big.png\">\n";
    char line[256];
    for (int i = 0; i < frames; ++i) {
        // Forty cells to a row, 100 x 160 pixels each, keep 1,000 frames inside the bitmap: frame
        // 999 is "anim 9 idle0099" at x 3900, y 3840, and its 96 x 140 box ends at 3996 and 3980.
        std::snprintf(line, sizeof line,
                      "  <SubTexture name=\"anim %d idle%04d\" x=\"%d\" y=\"%d\" width=\"96\" height=\"140\" "
                      "frameX=\"-%d\" frameY=\"-%d\" frameWidth=\"160\" frameHeight=\"180\"%s/>\n",
                      i / 100, i % 100, (i % 40) * 100, (i / 40) * 160, i % 7, i % 5, i % 9 == 0 ? " rotated=\"true\"" : "");
        xml += line;
    }
    xml += "</TextureAtlas>\n";
    return xml;
}

std::shared_ptr<FlxGraphic> bigGraphic() {
    // Only the size matters to the parser; a 1-pixel bitmap would clamp every frame.
    static auto graphic = FlxGraphic::fromBitmapData(std::make_shared<BitmapData>(4096, 4096, true, 0));
    return graphic;
}

void BM_ParseSparrow1000(benchmark::State& state) {
    const std::string xml = makeSparrow(1000);
    auto graphic = bigGraphic();
    for (auto _ : state) {
        std::string error;
        auto atlas = FlxAtlasFrames::parseSparrow(graphic, xml, error);
        benchmark::DoNotOptimize(atlas);
        if (!atlas || atlas->numFrames() != 1000) state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ParseSparrow1000)->Unit(benchmark::kMillisecond);

void BM_AddByPrefixOn1000(benchmark::State& state) {
    std::string error;
    std::shared_ptr<FlxFramesCollection> atlas = FlxAtlasFrames::parseSparrow(bigGraphic(), makeSparrow(1000), error);
    FlxAnimationController anim;
    for (auto _ : state) {
        anim.setFrames(atlas);
        for (int i = 0; i < 10; ++i) {
            const std::string n = std::to_string(i);
            // The " idle" after the number closes it, so a prefix picks out one animation's 100
            // frames: "anim 3 idle" matches "anim 3 idle0000" to "anim 3 idle0099".
            anim.addByPrefix(std::string("a").append(n), std::string("anim ").append(n).append(" idle"), 24);
        }
        benchmark::DoNotOptimize(anim.getByName("a9"));
    }
}
BENCHMARK(BM_AddByPrefixOn1000)->Unit(benchmark::kMicrosecond);

// Per-frame animation cost of 5,000 animated sprites at 120 updates a second.
void BM_Update5000Animations(benchmark::State& state) {
    std::string error;
    std::shared_ptr<FlxFramesCollection> atlas = FlxAtlasFrames::parseSparrow(bigGraphic(), makeSparrow(1000), error);
    std::vector<std::unique_ptr<FlxAnimationController>> sprites;
    for (int i = 0; i < 5000; ++i) {
        auto anim = std::make_unique<FlxAnimationController>();
        anim->setFrames(atlas);
        // 500 sprites play each of the 10 animations. At 24 frames a second a new frame falls due
        // on every fifth update, and for all sprites at once, since they start together.
        anim->addByPrefix("idle", "anim " + std::to_string(i % 10) + " idle", 24, true);
        anim->play("idle");
        sprites.push_back(std::move(anim));
    }
    for (auto _ : state) {
        for (auto& anim : sprites) anim->update(1.0 / 120.0);
        benchmark::DoNotOptimize(sprites.front()->frameIndex());
    }
}
BENCHMARK(BM_Update5000Animations)->Unit(benchmark::kMicrosecond);

} // namespace
