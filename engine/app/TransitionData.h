#pragma once

#include <memory>

#include "math/FlxColor.h"
#include "math/FlxPoint.h"
#include "math/FlxRect.h"

namespace flixel {

class FlxGraphic;

enum class TransitionType { NONE, TILES, FADE };

// The tile a TILES transition grows, cell by cell.
struct TransitionTileData {
    // The tile's picture; the built-in diamond when null.
    std::shared_ptr<FlxGraphic> asset;
    int width = 32;
    int height = 32;
};

// How a screen fades in or out: a cover of `color` that sweeps over `region` (game pixels)
// along `direction` in `duration` seconds. FADE sweeps a soft-edged band (a plain fade when
// the direction is (0, 0)); TILES sweeps the tile shape, grown cell by cell.
class TransitionData {
public:
    using TileData = TransitionTileData;

    // A region of zero size means the whole game area at the time of drawing.
    TransitionData(TransitionType type = TransitionType::FADE, FlxColor color = FlxColor::BLACK,
                   double duration = 0.5, FlxPoint direction = {0, 0}, TileData tileData = {},
                   FlxRect region = {});

    TransitionType type = TransitionType::FADE;
    FlxColor color = FlxColor::BLACK;
    double duration = 0.5;
    FlxPoint direction;
    TileData tileData;
    FlxRect region;
};

} // namespace flixel
