/*
 * Cuts a graphic into equal cells and registers one frame per cell in row-major order. The cell
 * size is settled first, then the column and row counts, since the frame rectangles and names
 * derive from them.
 */
#include "display/FlxTileFrames.h"

#include <string>

namespace flixel {

std::shared_ptr<FlxTileFrames> FlxTileFrames::fromGraphic(std::shared_ptr<FlxGraphic> graphic,
                                                          int cellWidth, int cellHeight) {
    if (!graphic) return nullptr;
    const int gw = graphic->width(), gh = graphic->height();
    auto tiles = std::make_shared<FlxTileFrames>(graphic);
    tiles->cellWidth = (cellWidth <= 0 || cellWidth > gw) ? gw : cellWidth;
    tiles->cellHeight = (cellHeight <= 0 || cellHeight > gh) ? gh : cellHeight;
    // A graphic with no width or height gives an empty collection here, before the divisions below
    // could divide by zero.
    if (tiles->cellWidth <= 0 || tiles->cellHeight <= 0) return tiles;
    // Integer division drops the remainder: a 100-pixel width with 32-pixel cells gives 3 columns.
    tiles->columns = gw / tiles->cellWidth;
    tiles->rows = gh / tiles->cellHeight;
    tiles->frames.reserve(static_cast<size_t>(tiles->columns) * static_cast<size_t>(tiles->rows));
    for (int row = 0; row < tiles->rows; ++row) {
        for (int col = 0; col < tiles->columns; ++col) {
            FlxFrame frame;
            frame.name = std::to_string(row * tiles->columns + col);
            frame.frame = FlxRect(col * tiles->cellWidth, row * tiles->cellHeight, tiles->cellWidth,
                                  tiles->cellHeight);
            frame.sourceSize = FlxPoint(tiles->cellWidth, tiles->cellHeight);
            tiles->addFrame(std::move(frame));
        }
    }
    return tiles;
}

} // namespace flixel
