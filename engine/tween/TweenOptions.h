#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tween/FlxEase.h"
#include "tween/FlxTweenType.h"

namespace flixel {

class FlxTween;

using TweenCallback = std::function<void(FlxTween&)>;

// Numeric targets of a property tween, by property name: {{"x", 100}, {"alpha", 0}}.
using TweenProperties = std::vector<std::pair<std::string, double>>;

// Options of a tween; written with designated initialisers:
// {.type = FlxTweenType::PINGPONG, .ease = FlxEase::sineInOut, .loopDelay = 1}.
struct TweenOptions {
    FlxTweenType type = FlxTweenType::ONESHOT;
    // Empty means linear.
    EaseFunction ease = nullptr;
    // Seconds before the tween starts; its start values are read when it does.
    double startDelay = 0;
    // Seconds between two runs of a looping or ping-pong tween.
    double loopDelay = 0;
    // Once, when the tween starts running after its startDelay.
    TweenCallback onStart = nullptr;
    // Once per tween update while it runs (never during a delay).
    TweenCallback onUpdate = nullptr;
    // At the end of each run.
    TweenCallback onComplete = nullptr;
};

} // namespace flixel
