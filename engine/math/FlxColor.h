/*
 * Packs four 8-bit channels into one integer and takes them apart again by shifting. Conversions
 * to and from uint32_t are implicit, so the named constants and plain integers can be used as
 * colours directly.
 */
#pragma once

#include <cstdint>

namespace flixel {

// An ARGB colour, 0xAARRGGBB, as the game writes them.
struct FlxColor {
    uint32_t value = 0xFFFFFFFF;

    constexpr FlxColor() = default;
    // The top byte is alpha, so a six-digit literal such as 0xFF0000 is fully transparent red;
    // opaque red is 0xFFFF0000.
    constexpr FlxColor(uint32_t argb) : value(argb) {}
    constexpr operator uint32_t() const { return value; }

    constexpr uint8_t alpha() const { return static_cast<uint8_t>(value >> 24); }
    // The cast keeps the low 8 bits: 0xFF336699 shifted by 16 is 0xFF33, which leaves 0x33.
    constexpr uint8_t red() const { return static_cast<uint8_t>(value >> 16); }
    constexpr uint8_t green() const { return static_cast<uint8_t>(value >> 8); }
    constexpr uint8_t blue() const { return static_cast<uint8_t>(value); }
    constexpr double alphaFloat() const { return alpha() / 255.0; }
    constexpr double redFloat() const { return red() / 255.0; }
    constexpr double greenFloat() const { return green() / 255.0; }
    constexpr double blueFloat() const { return blue() / 255.0; }
    constexpr uint32_t rgb() const { return value & 0x00FFFFFF; }

    // The old alpha is masked out before the new one goes in; the colour channels are not
    // premultiplied.
    void setAlpha(uint8_t a) { value = (value & 0x00FFFFFF) | (static_cast<uint32_t>(a) << 24); }
    void setAlphaFloat(double a);

    static constexpr FlxColor fromRGB(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        // Widened before shifting, since a uint8_t promotes to signed int and 255 << 24 does not
        // fit there.
        return FlxColor((static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
                        (static_cast<uint32_t>(g) << 8) | b);
    }
    // Channel-wise blend from a to b by t in 0..1 (colour tweens).
    static FlxColor interpolate(FlxColor a, FlxColor b, double t);

    // Plain integers, because a constexpr static member cannot have the type of the class still
    // being defined.
    static constexpr uint32_t TRANSPARENT = 0x00000000;
    static constexpr uint32_t WHITE = 0xFFFFFFFF;
    static constexpr uint32_t BLACK = 0xFF000000;
    static constexpr uint32_t GRAY = 0xFF808080;
    static constexpr uint32_t RED = 0xFFFF0000;
    // Half intensity (0x80); full green is LIME.
    static constexpr uint32_t GREEN = 0xFF008000;
    static constexpr uint32_t LIME = 0xFF00FF00;
    static constexpr uint32_t BLUE = 0xFF0000FF;
    static constexpr uint32_t YELLOW = 0xFFFFFF00;
    static constexpr uint32_t CYAN = 0xFF00FFFF;
    static constexpr uint32_t MAGENTA = 0xFFFF00FF;
    static constexpr uint32_t PINK = 0xFFFFC0CB;
    static constexpr uint32_t PURPLE = 0xFF800080;
    static constexpr uint32_t ORANGE = 0xFFFFA500;
};

} // namespace flixel
