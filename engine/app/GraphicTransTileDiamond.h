#pragma once

#include <memory>

#include "display/BitmapData.h"

namespace flixel {

// The built-in transition tile: a white diamond on transparency, 32 x 32, drawn in code.
class GraphicTransTileDiamond {
public:
    static constexpr int SIZE = 32;
    static constexpr const char* KEY = "GraphicTransTileDiamond";

    static std::shared_ptr<BitmapData> create();
};

} // namespace flixel
