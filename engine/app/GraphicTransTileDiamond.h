#pragma once

#include <memory>

#include "display/BitmapData.h"

namespace flixel {

class FlxGraphic;

// The built-in transition tile: a white diamond on transparency, 32 x 32, drawn in code.
class GraphicTransTileDiamond {
public:
    static constexpr int SIZE = 32;
    static constexpr const char* KEY = "GraphicTransTileDiamond";

    static std::shared_ptr<BitmapData> create();
    // The tile as a graphic in FlxG::bitmap under KEY, made on first use.
    static std::shared_ptr<FlxGraphic> graphic();
};

} // namespace flixel
