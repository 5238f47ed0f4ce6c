/*
 * Draws small scenes and checks the draw calls, quads and clears that the renderer counts for the
 * frame. Neighbouring quads with equal draw state share one run, and each run costs one call, so
 * the tests vary texture, blend, smoothing, camera and run length to see where runs break. The
 * fixture builds the sprites as shared pointers and hands the frame a list of raw ones. The last
 * test checks that a warmed-up frame makes no heap allocation.
 */
#include "support/AllocationCounter.h"
#include "SpriteTestSupport.h"
#include "display/FlxSprite.h"
#include "render/DrawBatcher.h"

namespace flixel::test {
namespace {

class BatchingTest : public SpriteTest {
protected:
    // Sprite i uses order[i] and stands at x = 20 * i. The 16-pixel sprites therefore do not
    // overlap, yet their order still decides the runs.
    std::vector<std::shared_ptr<FlxSprite>> spritesOver(const std::vector<std::shared_ptr<FlxGraphic>>& order) {
        std::vector<std::shared_ptr<FlxSprite>> out;
        for (size_t i = 0; i < order.size(); ++i) {
            auto s = std::make_shared<FlxSprite>(20.0 * static_cast<double>(i), 10);
            s->loadGraphic(order[i]);
            out.push_back(s);
        }
        return out;
    }
    // The pointers are borrowed: the vector passed in must outlive the frame drawn from the
    // result.
    static std::vector<FlxBasic*> raw(const std::vector<std::shared_ptr<FlxSprite>>& v) {
        std::vector<FlxBasic*> out;
        for (auto& s : v) out.push_back(s.get());
        return out;
    }
};

TEST_F(BatchingTest, OneDrawCallPerRunOfSharedTexture) {
    auto a = graphic(16, 16), b = graphic(16, 16, 0xFFFF0000);
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<FlxGraphic>> order;
        uint64_t calls;
    };
    const Case cases[] = {
        {"interleaved", {a, b, a, b, a}, 5},
        {"grouped", {a, a, a, b, b}, 2},
        {"one texture", {a, a, a, a, a}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprites = spritesOver(c.order);
        drawFrame(raw(sprites));
        EXPECT_EQ(renderer().lastFrameDrawCalls, c.calls);
        EXPECT_EQ(renderer().lastFrameQuads, 5u);
        // The opaque background is a clear, not a draw call.
        EXPECT_EQ(renderer().clears().size(), 1u);
    }
}

TEST_F(BatchingTest, BlendShaderAndSmoothingSplitRuns) {
    auto a = graphic(16, 16);
    auto sprites = spritesOver({a, a, a, a});
    // The four states are plain, added, plain, smoothed. Each differs from its neighbour, and the
    // third sprite does not rejoin the first although their states match.
    sprites[1]->blend = BlendMode::ADD;
    sprites[3]->antialiasing = true;
    drawFrame(raw(sprites));
    EXPECT_EQ(renderer().lastFrameDrawCalls, 4u);
}

TEST_F(BatchingTest, EachCameraSubmitsItsOwnListInOrder) {
    auto hud = std::make_shared<FlxCamera>();
    // A transparent background adds no quad, so the counts below come from the sprites alone: 5 on
    // each of 2 cameras.
    hud->bgColor = FlxColor::TRANSPARENT;
    FlxG::cameras.add(hud);  // a default draw target: every sprite draws on both
    auto a = graphic(16, 16), b = graphic(16, 16);
    auto sprites = spritesOver({a, b, a, b, a});
    drawFrame(raw(sprites));
    EXPECT_EQ(renderer().lastFrameDrawCalls, 10u);
    EXPECT_EQ(renderer().lastFrameQuads, 10u);

    // Only the game camera by default, the last two on the HUD alone.
    FlxCamera::defaultCameras = {FlxG::camera};
    sprites[3]->cameras = {hud};
    sprites[4]->cameras = {hud};
    drawFrame(raw(sprites));
    // The game camera draws a, b, a and the HUD then draws b, a: 3 + 2 calls. Call 3 is thus the
    // HUD's first, with texture b. The assertion stops the test before the indexing if the count
    // is off.
    ASSERT_EQ(renderer().lastFrameDrawCalls, 5u);
    const auto& calls = renderer().calls();
    EXPECT_EQ(calls[0].state.texture, a->texture());
    EXPECT_EQ(calls[3].state.texture, b->texture());

    // A HUD flash is one more call, drawn after the HUD's sprites.
    hud->flash(FlxColor::WHITE, 1);
    drawFrame(raw(sprites));
    EXPECT_EQ(renderer().lastFrameDrawCalls, 6u);
    EXPECT_EQ(renderer().calls().back().state.texture, 0u);
}

TEST_F(BatchingTest, TranslucentBackgroundIsAQuadAndTransparentIsNothing) {
    FlxG::camera->bgColor = 0x80000000;
    drawFrame({});
    EXPECT_EQ(renderer().lastFrameDrawCalls, 1u);
    EXPECT_TRUE(renderer().clears().empty());
    FlxG::camera->bgColor = FlxColor::TRANSPARENT;
    drawFrame({});
    EXPECT_EQ(renderer().lastFrameDrawCalls, 0u);
}

TEST_F(BatchingTest, FullRunStartsANewOne) {
    DrawBatcher batcher;
    DrawState state;
    // The state is the same throughout, so the one quad past the limit is what opens the second
    // run.
    for (size_t i = 0; i < DrawBatcher::MAX_QUADS_PER_RUN + 1; ++i) batcher.pushQuad(state);
    EXPECT_EQ(batcher.runCount(), 2u);
    batcher.clear();
    EXPECT_EQ(batcher.quadCount(), 0u);
}

TEST_F(BatchingTest, SteadyFrameAllocatesNothing) {
    // Vertex recording is switched off so that its own storage plays no part in the allocation
    // count.
    renderer().recordVertices = false;
    auto a = graphic(64, 64);
    std::vector<std::shared_ptr<FlxSprite>> sprites;
    for (int i = 0; i < 200; ++i) {
        auto s = std::make_shared<FlxSprite>(i * 3.0, i * 2.0);
        s->loadGraphic(a);
        s->angle = i;
        s->alpha = 0.5;
        s->color = 0xFF808080;
        sprites.push_back(s);
    }
    // The list is built before counting starts, since building it allocates.
    auto list = raw(sprites);
    // The warm-up frames give reused buffers the chance to grow to their working size. The counted
    // frame then repeats the same steps with the same sprites.
    for (int warm = 0; warm < 3; ++warm) {
        for (auto& s : sprites) s->update(1.0 / 120);
        FlxG::cameras.update(1.0 / 120);
        drawFrame(list);
    }
    support::AllocationCounter::start();
    for (auto& s : sprites) s->update(1.0 / 120);
    FlxG::cameras.update(1.0 / 120);
    drawFrame(list);
    EXPECT_EQ(support::AllocationCounter::stop(), 0);
}

} // namespace
} // namespace flixel::test
