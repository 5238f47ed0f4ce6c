#include "SheetPacker.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <utility>
#include <stdexcept>

namespace assetgen {

namespace {

constexpr int MAX_SIDE = 4096;

bool contains(const IntRect& outer, const IntRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Places the padded rectangles, in `order`, on a sheet `width` wide; the height used, or INT_MAX
// when one does not fit under MAX_SIDE.
int packAt(int width, const std::vector<IntRect>& padded, const std::vector<size_t>& order,
           std::vector<SheetPacker::Placement>& out) {
    std::vector<IntRect> free{{0, 0, width, MAX_SIDE}};
    std::vector<IntRect> next;
    int height = 0;
    for (size_t idx : order) {
        const IntRect& r = padded[idx];
        int bestBottom = INT_MAX, bestX = INT_MAX, bestY = 0;
        for (const IntRect& f : free) {
            if (f.w < r.w || f.h < r.h) continue;
            const int bottom = f.y + r.h;
            if (bottom < bestBottom || (bottom == bestBottom && f.x < bestX)) {
                bestBottom = bottom;
                bestX = f.x;
                bestY = f.y;
            }
        }
        if (bestBottom == INT_MAX) return INT_MAX;
        const IntRect used{bestX, bestY, r.w, r.h};
        out[idx] = {bestX, bestY};
        height = std::max(height, bestBottom);

        // Every free rectangle the new one overlaps gives up to four maximal pieces around it.
        next.clear();
        for (const IntRect& f : free) {
            if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h || used.y + used.h <= f.y) {
                next.push_back(f);
                continue;
            }
            if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
            if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
            if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
            if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
        }
        // Drop pieces lying inside others (the first of two equal ones stays).
        free.clear();
        for (size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (size_t j = 0; j < next.size() && !inside; ++j)
                inside = j != i && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i);
            if (!inside) free.push_back(next[i]);
        }
    }
    return height;
}

} // namespace

std::vector<SheetPacker::Placement> SheetPacker::pack(const std::vector<IntRect>& sizes, int padding, int& sheetW,
                                                      int& sheetH) {
    std::vector<Placement> out(sizes.size());
    if (sizes.empty()) {
        sheetW = sheetH = 1;
        return out;
    }
    double area = 0;
    int widest = 0;
    std::vector<IntRect> padded;
    padded.reserve(sizes.size());
    for (const IntRect& r : sizes) {
        padded.push_back({0, 0, r.w + padding, r.h + padding});
        area += static_cast<double>(r.w + padding) * (r.h + padding);
        widest = std::max(widest, r.w + padding);
    }
    if (widest > MAX_SIDE) throw std::runtime_error("sprite sheet larger than 4096 x 4096");
    // Orders the bottom-edge rule packs well on different mixes: tallest, widest, largest and
    // longest side first (ties by the other side, then input order).
    auto key = [&](int rule, size_t i) {
        const IntRect& r = padded[i];
        switch (rule) {
        case 0: return std::pair<double, double>(r.h, r.w);
        case 1: return std::pair<double, double>(r.w, r.h);
        case 2: return std::pair<double, double>(static_cast<double>(r.w) * r.h, r.h);
        default: return std::pair<double, double>(std::max(r.w, r.h), std::min(r.w, r.h));
        }
    };

    // The smallest sheet over those orders and over widths from the narrowest that can hold the
    // area (a tall picture can make a narrow sheet best) up to one and a half times the side of
    // the area's square, in steps of a few percent.
    const int side = static_cast<int>(std::ceil(std::sqrt(area)));
    const int first = std::min(MAX_SIDE, std::max(widest, static_cast<int>(std::ceil(area / MAX_SIDE))));
    const int last = std::min(MAX_SIDE, std::max(first, side + side / 2));
    auto nextWidth = [last](int width) { return std::min(last, width + std::max(1, width / 32)); };
    std::vector<Placement> trial(sizes.size());
    std::vector<size_t> order(sizes.size());
    double bestArea = 0;
    bool found = false;
    for (int rule = 0; rule < 4; ++rule) {
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(rule, a) > key(rule, b); });
        for (int width = first;; width = nextWidth(width)) {
            const int height = packAt(width, padded, order, trial);
            if (height != INT_MAX) {
                // The sheet ends at the rightmost picture: a narrower sheet than tried is the same packing.
                int used = 0;
                for (size_t i = 0; i < sizes.size(); ++i) used = std::max(used, trial[i].x + padded[i].w);
                const double sheetArea = static_cast<double>(used) * height;
                if (!found || sheetArea < bestArea) {
                    found = true;
                    bestArea = sheetArea;
                    sheetW = used;
                    sheetH = height;
                    out = trial;
                }
            }
            if (width == last) break;
        }
    }
    if (!found) throw std::runtime_error("sprite sheet larger than 4096 x 4096");
    for (Placement& p : out) {
        p.x += padding / 2;
        p.y += padding / 2;
    }
    return out;
}

} // namespace assetgen
