#pragma once

#include "Image.h"

#include <vector>

namespace assetgen {

// Shelf packing of rectangles into one sheet no larger than 4096 on a side.
class SheetPacker {
public:
    struct Placement {
        int x = 0, y = 0;
    };
    // Returns placements in input order and the sheet size.
    static std::vector<Placement> pack(const std::vector<IntRect>& sizes, int padding, int& sheetW, int& sheetH);
};

} // namespace assetgen
