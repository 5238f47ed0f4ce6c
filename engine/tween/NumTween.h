#pragma once

#include <functional>

#include "tween/FlxTween.h"

namespace flixel {

// A number going from one value to another, handed to a function on every update.
class NumTween : public FlxTween {
public:
    NumTween(double from, double to, double duration, const TweenOptions& options,
             std::function<void(double)> tweenFunction);

    double from;
    double to;
    // The value last handed out.
    double value;

protected:
    bool apply() override;

private:
    std::function<void(double)> tweenFunction;
};

} // namespace flixel
