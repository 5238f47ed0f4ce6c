#pragma once

#include <functional>
#include <memory>

#include "math/FlxColor.h"
#include "tween/FlxTween.h"

namespace flixel {

// Blends a colour channel by channel. Without a setter it writes the target's "color"
// property (the ARGB value as a number), or a sprite's colour; with a setter, the target only
// bounds the tween's lifetime.
class ColorTween : public FlxTween {
public:
    ColorTween(const std::shared_ptr<FlxBasic>& target, double duration, FlxColor fromColor,
               FlxColor toColor, const TweenOptions& options,
               std::function<void(FlxColor)> setter = {});

    FlxColor from;
    FlxColor to;
    // The colour last applied.
    FlxColor color;

    bool isTweenOf(const FlxBasic* object, std::string_view field = {}) const override;

protected:
    bool apply() override;

private:
    std::weak_ptr<FlxBasic> target;
    const FlxBasic* targetKey;
    std::function<void(FlxColor)> setter;
    bool warned = false;
};

} // namespace flixel
