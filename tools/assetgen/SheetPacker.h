#pragma once

#include "Image.h"

#include <vector>

namespace assetgen {

// Packs rectangles into one sheet no larger than 4096 on a side, as small as it can: each goes
// where its bottom edge is highest among the free spaces left (free spaces are kept as maximal
// rectangles, so gaps beside short pictures are used), over a range of sheet widths.
class SheetPacker {
public:
    struct Placement {
        int x = 0, y = 0;
    };
    // Returns placements in input order and the sheet size. Each rectangle gets `padding`
    // transparent pixels around it, shared with its neighbours (half on each side).
    static std::vector<Placement> pack(const std::vector<IntRect>& sizes, int padding, int& sheetW, int& sheetH);
};

} // namespace assetgen
