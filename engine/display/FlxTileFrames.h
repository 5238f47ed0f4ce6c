#pragma once

#include <memory>

#include "display/FlxFramesCollection.h"

namespace flixel {

// A graphic cut into a grid of equal cells, numbered row-major from 0 at the top left.
class FlxTileFrames : public FlxFramesCollection {
public:
    explicit FlxTileFrames(std::shared_ptr<FlxGraphic> parent)
        : FlxFramesCollection(std::move(parent), FlxFrameCollectionType::TILES) {}

    // A cell size of 0 (or one larger than the graphic) takes the graphic's own size on that
    // axis; partial cells at the right and bottom edges are left out. Null for a null graphic.
    static std::shared_ptr<FlxTileFrames> fromGraphic(std::shared_ptr<FlxGraphic> graphic,
                                                      int cellWidth, int cellHeight);

    int cellWidth = 0;
    int cellHeight = 0;
    int columns = 0;
    int rows = 0;
};

} // namespace flixel
