/*
 * Builds a two-row band of coloured cells, caches it under a key made of everything that shapes
 * its pixels, and returns a tiled sprite that repeats it over the requested area. The area's
 * height is not in the key, so grids differing only in height share a band.
 */
#include "display/FlxGridOverlay.h"

#include <algorithm>
#include <cstdio>

#include "app/FlxG.h"
#include "display/BitmapData.h"

namespace flixel {

namespace {
// Widest band texture; wider grids repeat it sideways.
constexpr int MAX_BAND_WIDTH = 1024;
} // namespace

std::shared_ptr<FlxTiledSprite> FlxGridOverlay::create(int cellWidth, int cellHeight, double width, double height,
                                                       bool alternate, uint32_t color1, uint32_t color2) {
    // A cell is at most half the band limit, so one pair fits and the upper bound for pairs stays
    // at least 1.
    cellWidth = std::clamp(cellWidth, 1, MAX_BAND_WIDTH / 2);
    cellHeight = std::clamp(cellHeight, 1, MAX_BAND_WIDTH / 2);
    // Whole pairs of cells, so the pattern continues across repeats.
    const int pairs = std::clamp(static_cast<int>(std::min(width, double(MAX_BAND_WIDTH)) / (2.0 * cellWidth)), 1,
                                 MAX_BAND_WIDTH / (2 * cellWidth));
    // Width 1280 with 40x40 cells gives 1024 / 80 = 12 pairs, a 960x80 band.
    const int bandW = pairs * 2 * cellWidth, bandH = 2 * cellHeight;

    char key[96];
    std::snprintf(key, sizeof key, "grid:%dx%d:%dx%d:%08X:%08X:%d", cellWidth, cellHeight, bandW, bandH,
                  static_cast<unsigned>(color1), static_cast<unsigned>(color2), alternate ? 1 : 0);
    auto band = FlxG::bitmap.get(key);
    if (!band) {
        auto pixels = std::make_shared<BitmapData>(bandW, bandH, true, color1);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2 * pairs; ++col) {
                // Without alternate both rows match, which gives vertical stripes.
                const bool second = alternate ? (row + col) % 2 == 1 : col % 2 == 1;
                if (second)
                    pixels->fillRect(FlxRect(col * cellWidth, row * cellHeight, cellWidth, cellHeight), color2);
            }
        band = FlxG::bitmap.add(pixels, key);
    }
    return std::make_shared<FlxTiledSprite>(band, width, height);
}

} // namespace flixel
