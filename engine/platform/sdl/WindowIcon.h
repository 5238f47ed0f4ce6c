#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace flixel {

// The application icon, drawn in code at any size: an arrow note on a rounded tile.
class WindowIcon {
public:
    static constexpr std::array<int, 6> SIZES{256, 128, 64, 48, 32, 16};

    // size x size pixels, 0xAARRGGBB, top row first.
    static std::vector<uint32_t> draw(int size);
};

} // namespace flixel
