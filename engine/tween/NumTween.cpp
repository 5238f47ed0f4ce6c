#include "tween/NumTween.h"

#include <cmath>

namespace flixel {

NumTween::NumTween(double from, double to, double duration, const TweenOptions& options,
                   std::function<void(double)> tweenFunction)
    : FlxTween(duration, options), from(from), to(to), value(from),
      tweenFunction(std::move(tweenFunction)) {}

bool NumTween::apply() {
    value = std::lerp(from, to, scale);
    if (tweenFunction) tweenFunction(value);
    return true;
}

} // namespace flixel
