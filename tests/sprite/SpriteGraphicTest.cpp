/*
 * Exercises how a sprite gets its image: from a shared bitmap, from a path, or from a generated
 * rectangle. Each test loads a graphic, then checks the cut frames or the quads and texture
 * uploads that the null renderer counted for a drawn frame.
 */
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "assets/BitmapFrontEnd.h"
#include "display/FlxSprite.h"
#include "util/Log.h"

namespace flixel::test {
namespace {

using SpriteGraphicTest = SpriteTest;

TEST_F(SpriteGraphicTest, AnimatedGridIsCutRowMajorAndTheUpdatePlaysIt) {
    // Three columns, two rows of 20 x 10 cells.
    auto sheet = std::make_shared<BitmapData>(60, 20);
    FlxSprite s;
    s.loadGraphic(sheet, true, 20, 10);
    ASSERT_EQ(s.numFrames(), 6);
    EXPECT_EQ(s.frameWidth(), 20);
    EXPECT_EQ(s.frameHeight(), 10);
    EXPECT_DOUBLE_EQ(s.width, 20);
    s.animation.add("walk", {2, 3}, 10, false);
    s.animation.play("walk");
    // Cells count from 0 along the top row first, so cell 2 starts at x = 2 * 20 = 40 and cell 3
    // opens the second row at (0, 10).
    EXPECT_EQ(s.frame()->frame, FlxRect(40, 0, 20, 10));
    // At 10 frames a second, 0.1 s is exactly one animation step.
    s.update(0.1);
    EXPECT_EQ(s.frame()->frame, FlxRect(0, 10, 20, 10));

    // A new grid replaces the animations added so far.
    s.loadGraphic(sheet, true, 30, 20);
    EXPECT_EQ(s.numFrames(), 2);
    EXPECT_EQ(s.animation.curAnim, nullptr);
    EXPECT_FALSE(s.animation.exists("walk"));

    // A zero cell width takes the image height: square cells.
    s.loadGraphic(sheet, true);
    EXPECT_EQ(s.frameWidth(), 20);
    EXPECT_EQ(s.frameHeight(), 20);
    EXPECT_EQ(s.numFrames(), 3);
}

TEST_F(SpriteGraphicTest, SharedLiveBitmapIsUploadedAgainWhenItChanges) {
    auto video = std::make_shared<BitmapData>(32, 18, true, 0xFF000000);
    FlxSprite s;
    s.loadGraphic(video);
    drawFrame({&s});
    // Read after the first draw, so the initial upload is already in the baseline and an unchanged
    // bitmap must add nothing to it.
    const uint64_t uploads = renderer().textureUploads;
    drawFrame({&s});
    EXPECT_EQ(renderer().textureUploads, uploads);
    video->setPixel32(0, 0, 0xFFFFFFFF);
    drawFrame({&s});
    EXPECT_EQ(renderer().textureUploads, uploads + 1);
    EXPECT_EQ(s.pixels(), video);

    // pixels set: a new whole-image graphic of the bitmap.
    auto copy = video->clone();
    s.setPixels(copy);
    EXPECT_EQ(s.pixels(), copy);
    EXPECT_EQ(s.numFrames(), 1);
}

TEST_F(SpriteGraphicTest, MissingImageShowsThePlaceholderAndLogsTheName) {
    std::vector<std::string> lines;
    auto old = Log::setSink([&](const std::string& line) { lines.push_back(line); });
    FlxSprite s(0, 0, "assets/images/no-such-image.png");
    // The sink refers to the local lines, so the old one goes back before a failing ASSERT can
    // leave the test.
    Log::setSink(old);
    ASSERT_NE(s.graphic(), nullptr);
    EXPECT_TRUE(s.graphic()->isPlaceholder);
    bool named = false;
    for (auto& l : lines) named = named || l.find("no-such-image.png") != std::string::npos;
    EXPECT_TRUE(named);
    drawFrame({&s});
    EXPECT_EQ(renderer().lastFrameQuads, 1u);

    // A grid larger than the stand-in is one cell; animations over absent cells drop out.
    s.loadGraphic("assets/images/no-such-image.png", true, 150, 150);
    // Cell 1 does not exist in a one-cell grid; playing and drawing must still give one quad.
    s.animation.add("icons", {0, 1});
    s.animation.play("icons");
    s.update(1);
    drawFrame({&s});
    EXPECT_EQ(renderer().lastFrameQuads, 1u);
}

TEST_F(SpriteGraphicTest, MakeGraphicSharesEqualRequestsUnlessUnique) {
    FlxSprite a, b, c;
    a.makeGraphic(10, 10, 0xFFB3DFD8);
    b.makeGraphic(10, 10, 0xFFB3DFD8);
    // The last argument asks for a graphic of its own despite equal size and colour.
    c.makeGraphic(10, 10, 0xFFB3DFD8, true);
    EXPECT_EQ(a.graphic(), b.graphic());
    EXPECT_NE(a.graphic(), c.graphic());
    EXPECT_EQ(a.pixels()->getPixel32(5, 5), 0xFFB3DFD8u);
}

} // namespace
} // namespace flixel::test
