#pragma once

#include <cstdint>
#include <memory>

#include "display/FlxTiledSprite.h"

namespace flixel {

// Checkerboards. The pattern is one small band texture (two rows of cells, shared by equal
// requests) repeated down the area, so a grid of any height costs one band.
class FlxGridOverlay {
public:
    static constexpr uint32_t DEFAULT_COLOR1 = 0xFFE4E4E4;
    static constexpr uint32_t DEFAULT_COLOR2 = 0xFFCFCFCF;

    // A width x height grid of cellWidth x cellHeight cells in two colours; with alternate
    // each row starts with the other colour. Negative sizes count as 0.
    static std::shared_ptr<FlxTiledSprite> create(int cellWidth, int cellHeight, double width, double height,
                                                  bool alternate = true, uint32_t color1 = DEFAULT_COLOR1,
                                                  uint32_t color2 = DEFAULT_COLOR2);
};

} // namespace flixel
