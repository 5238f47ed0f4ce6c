/*
 * Converts packed RGB to floats and derives shades, with each operation returning a new Color.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace assetgen {

// Straight-alpha colour with float channels in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color hex(uint32_t rgb, float alpha = 1.0f) {
        // 0xFF8A2B gives r 255/255 = 1 and g 138/255, about 0.54.
        return Color{((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }

    Color withAlpha(float alpha) const { return Color{r, g, b, alpha}; }

    // Clamps, so k above 1 can't push a channel past 1; alpha is kept.
    Color scaled(float k) const {
        return Color{std::clamp(r * k, 0.0f, 1.0f), std::clamp(g * k, 0.0f, 1.0f), std::clamp(b * k, 0.0f, 1.0f), a};
    }

    // t is not clamped: 0 gives this colour, 1 gives o.
    Color mix(const Color& o, float t) const {
        return Color{r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }

    // The target carries this colour's alpha, so mixing leaves alpha unchanged.
    Color lighter(float t) const { return mix(Color{1, 1, 1, a}, t); }
    Color darker(float t) const { return mix(Color{0, 0, 0, a}, t); }
};

} // namespace assetgen
