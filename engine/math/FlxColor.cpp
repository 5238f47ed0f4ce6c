/*
 * Does the colour arithmetic that needs rounding, going through doubles and back to 8-bit
 * channels.
 */
#include "math/FlxColor.h"

#include <algorithm>
#include <cmath>

namespace flixel {

void FlxColor::setAlphaFloat(double a) {
    setAlpha(static_cast<uint8_t>(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)));
}

FlxColor FlxColor::interpolate(FlxColor a, FlxColor b, double t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        // Working in double lets the difference go negative: 200 to 100 at 0.25 gives 175.
        return static_cast<uint8_t>(std::lround(x + (static_cast<double>(y) - x) * t));
    };
    return fromRGB(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()),
                   mix(a.alpha(), b.alpha()));
}

} // namespace flixel
