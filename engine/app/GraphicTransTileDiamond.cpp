/*
 * Computes the diamond tile pixel by pixel and shares one copy through the FlxG::bitmap cache,
 * drawing it only when KEY is not there yet.
 */
#include "app/GraphicTransTileDiamond.h"

#include <algorithm>
#include <cmath>

#include "app/FlxG.h"

namespace flixel {

std::shared_ptr<BitmapData> GraphicTransTileDiamond::create() {
    auto bitmap = std::make_shared<BitmapData>(SIZE, SIZE, true, 0x00FFFFFF);
    auto& px = bitmap->mutableData();
    const double c = SIZE / 2.0;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Distance of the pixel centre inside the diamond's edge, one pixel of soft edge.
            double d = c - (std::abs(x + 0.5 - c) + std::abs(y + 0.5 - c));
            double a = std::clamp(d + 0.5, 0.0, 1.0);
            // Only alpha varies; the colour stays white. Pixel (0, 16) has d = 16 - (15.5 + 0.5) =
            // 0, so alpha is 0.5, stored as 128; the corner (0, 0) has d = -15 and is clear.
            px[static_cast<size_t>(y * SIZE + x)] = (static_cast<uint32_t>(std::lround(a * 255)) << 24) | 0xFFFFFF;
        }
    }
    return bitmap;
}

std::shared_ptr<FlxGraphic> GraphicTransTileDiamond::graphic() {
    if (auto cached = FlxG::bitmap.get(KEY)) return cached;
    return FlxG::bitmap.add(create(), KEY);
}

} // namespace flixel
