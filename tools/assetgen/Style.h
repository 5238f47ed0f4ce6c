#pragma once

#include "Color.h"

namespace assetgen {

// The house palette shared by every painter: one ink colour and the four lane colours.
struct Style {
    static constexpr Color INK = Color::hex(0x1C1530);
    static constexpr Color WHITE = Color::hex(0xFFFFFF);
    static constexpr Color LANE[4] = {Color::hex(0xB45CFF), Color::hex(0x34C6FF), Color::hex(0x3CE66B),
                                      Color::hex(0xFF4F5E)};
};

} // namespace assetgen
