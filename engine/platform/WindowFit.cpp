/*
 * Shrinks a window size to a usable area, preferring exact-ratio sizes; non-positive input comes
 * back unchanged.
 */
#include "platform/WindowFit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace flixel {

WindowFit::Size WindowFit::fit(int w, int h, int usableW, int usableH) {
    if (w <= 0 || h <= 0 || usableW <= 0 || usableH <= 0 || (w <= usableW && h <= usableH)) return {w, h};
    const int g = std::gcd(w, h);
    const int unitW = w / g, unitH = h / g;
    // 1280x720 in 1000x700 reduces to 16x9; k is min(62, 77) = 62, giving 992x558.
    const int k = std::min(usableW / unitW, usableH / unitH);
    if (k >= 1 && unitW <= 64 && unitH <= 64) return {unitW * k, unitH * k};
    const double scale = std::min(static_cast<double>(usableW) / w, static_cast<double>(usableH) / h);
    // Very thin shapes could floor to 0, so a side is at least 1.
    return {std::max(1, static_cast<int>(std::floor(w * scale))), std::max(1, static_cast<int>(std::floor(h * scale)))};
}

} // namespace flixel
