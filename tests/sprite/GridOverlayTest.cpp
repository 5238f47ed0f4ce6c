#include <memory>

#include "SpriteTestSupport.h"
#include "display/FlxGridOverlay.h"
#include "display/FlxSprite.h"

namespace flixel::test {
namespace {

using GridOverlayTest = SpriteTest;

TEST_F(GridOverlayTest, ATallGridIsOneSmallBandDrawnWhereTheCameraLooks) {
    // A 999-step section: 320 x 39,960.
    auto grid = FlxGridOverlay::create(40, 40, 320, 39960);
    EXPECT_EQ(grid->width, 320);
    EXPECT_EQ(grid->height, 39960);
    ASSERT_NE(grid->graphic(), nullptr);
    EXPECT_EQ(grid->graphic()->width(), 320);
    EXPECT_EQ(grid->graphic()->height(), 80) << "two rows of cells, repeated";

    // Alternating rows: a checkerboard.
    const auto& band = *grid->pixels();
    EXPECT_EQ(band.getPixel32(5, 5), FlxGridOverlay::DEFAULT_COLOR1);
    EXPECT_EQ(band.getPixel32(45, 5), FlxGridOverlay::DEFAULT_COLOR2);
    EXPECT_EQ(band.getPixel32(5, 45), FlxGridOverlay::DEFAULT_COLOR2);
    EXPECT_EQ(band.getPixel32(45, 45), FlxGridOverlay::DEFAULT_COLOR1);
    EXPECT_EQ(FlxGridOverlay::create(40, 40, 320, 640)->graphic(), grid->graphic()) << "equal bands are shared";

    // 720 rows of view over 80-row bands: nine or ten bands, wherever the camera is.
    drawFrame({grid.get()});
    EXPECT_LE(grid->lastDrawnTiles(), 10u);
    EXPECT_EQ(renderer().lastFrameQuads, grid->lastDrawnTiles());
    FlxG::camera->scroll.set(0, 30000.5);
    drawFrame({grid.get()});
    EXPECT_GE(grid->lastDrawnTiles(), 9u);
    EXPECT_LE(grid->lastDrawnTiles(), 10u);
    // Past the end nothing is drawn.
    FlxG::camera->scroll.set(0, 50000);
    drawFrame({grid.get()});
    EXPECT_EQ(grid->lastDrawnTiles(), 0u);
    FlxG::camera->scroll.set(0, 0);

    // A grid with no rows draws nothing.
    auto empty = FlxGridOverlay::create(40, 40, 320, -40);
    EXPECT_EQ(empty->height, 0);
    drawFrame({empty.get()});
    EXPECT_EQ(empty->lastDrawnTiles(), 0u);
}

TEST_F(GridOverlayTest, SolidRectanglesOfAnySizeShareOneSmallTile) {
    FlxSprite line, bar;
    line.makeGraphic(2, 39960, 0xFF000000);
    bar.makeGraphic(8, 1 << 24, 0xFF000000);
    EXPECT_EQ(line.width, 2);
    EXPECT_EQ(line.height, 39960);
    EXPECT_EQ(bar.height, 1 << 24);
    EXPECT_EQ(line.graphic(), bar.graphic());
    EXPECT_EQ(line.graphic()->width(), FlxSprite::SOLID_TILE);
    EXPECT_EQ(line.pixels()->getPixel32(1, 1), 0xFF000000u);
    // It still draws as one quad of its own size.
    drawFrame({&line});
    EXPECT_EQ(renderer().lastFrameQuads, 1u);
}

} // namespace
} // namespace flixel::test
