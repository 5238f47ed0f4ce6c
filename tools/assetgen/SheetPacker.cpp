#include "SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace assetgen {

std::vector<SheetPacker::Placement> SheetPacker::pack(const std::vector<IntRect>& sizes, int padding, int& sheetW,
                                                      int& sheetH) {
    constexpr int MAX_SIDE = 4096;
    std::vector<Placement> out(sizes.size());
    if (sizes.empty()) {
        sheetW = sheetH = 1;
        return out;
    }
    double area = 0;
    int widest = 0;
    for (const IntRect& r : sizes) {
        area += static_cast<double>(r.w + padding) * (r.h + padding);
        widest = std::max(widest, r.w + padding);
    }
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });

    // Try widths from near-square upwards until the sheet fits.
    int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area * 1.15))));
    for (;; width += 64) {
        width = std::min(width, MAX_SIDE);
        int x = 0, y = 0, shelf = 0;
        for (size_t idx : order) {
            const IntRect& r = sizes[idx];
            if (x + r.w + padding > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            out[idx] = {x + padding / 2, y + padding / 2};
            x += r.w + padding;
            shelf = std::max(shelf, r.h + padding);
        }
        const int height = y + shelf;
        if (height <= MAX_SIDE || width >= MAX_SIDE) {
            if (height > MAX_SIDE) throw std::runtime_error("sprite sheet larger than 4096 x 4096");
            sheetW = width;
            sheetH = height;
            return out;
        }
    }
}

} // namespace assetgen
