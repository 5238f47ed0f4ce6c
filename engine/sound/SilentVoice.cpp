#include "sound/SilentVoice.h"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {
// Frame times summed in floating point land a hair short of whole lengths (120 x 1/120 s).
constexpr double END_EPSILON_MS = 1e-6;
}

void SilentVoice::seek(double ms) {
    position = std::clamp(std::isfinite(ms) ? ms : 0.0, 0.0, length);
}

int SilentVoice::update(double elapsed) {
    if (!playing) return 0;
    if (std::isfinite(elapsed) && elapsed > 0) position += elapsed * 1000.0;
    if (position < length - END_EPSILON_MS) return 0;
    if (looping && length > 0) {
        double passes = std::floor((position + END_EPSILON_MS) / length);
        position = std::max(0.0, position - passes * length);
        if (position < END_EPSILON_MS) position = 0;
        return static_cast<int>(std::min(passes, 1e6));
    }
    position = length;
    playing = false;
    return 1;
}

} // namespace flixel
