#pragma once

#include <memory>

#include "tween/FlxTween.h"

namespace flixel {

// Turns an object's "angle" property from one value to another, in degrees.
class AngleTween : public FlxTween {
public:
    AngleTween(const std::shared_ptr<FlxBasic>& target, double fromAngle, double toAngle,
               double duration, const TweenOptions& options);

    double from;
    double to;
    // The angle last applied.
    double angle;

    bool isTweenOf(const FlxBasic* object, std::string_view field = {}) const override;

protected:
    bool apply() override;

private:
    std::weak_ptr<FlxBasic> target;
    const FlxBasic* targetKey;
};

} // namespace flixel
