/*
 * Interpolates a colour and hands it to a setter or to a weakly held target. apply() returns false
 * once a given target is gone, and that check comes before the setter runs.
 */
#include "tween/ColorTween.h"

#include "display/FlxBasic.h"
#include "display/FlxSprite.h"
#include "util/Log.h"

namespace flixel {

ColorTween::ColorTween(const std::shared_ptr<FlxBasic>& target, double duration,
                       FlxColor fromColor, FlxColor toColor, const TweenOptions& options,
                       std::function<void(FlxColor)> setter)
    : FlxTween(duration, options), from(fromColor), to(toColor), color(fromColor), target(target),
      targetKey(target.get()), setter(std::move(setter)) {}

bool ColorTween::isTweenOf(const FlxBasic* object, std::string_view field) const {
    // An empty field name matches any tween of the object.
    return targetKey && object == targetKey && (field.empty() || field == "color");
}

bool ColorTween::apply() {
    color = FlxColor::interpolate(from, to, scale);
    // Created without a target, so no lifetime to check.
    if (!targetKey) {
        if (setter) setter(color);
        return true;
    }
    auto t = target.lock();
    if (!t || t->isDestroyed()) return false;
    if (setter) {
        setter(color);
        return true;
    }
    // The property comes first; the sprite's own field is only the fallback.
    if (t->setProperty("color", static_cast<double>(color.value))) return true;
    // Sprites keep their tint as a field.
    if (auto* sprite = dynamic_cast<FlxSprite*>(t.get())) {
        sprite->color = color;
        return true;
    }
    // Reported once per tween, as apply() runs repeatedly; the tween still carries on.
    if (!warned) {
        warned = true;
        FLX_TRACE("Tween target has no \"color\" property");
    }
    return true;
}

} // namespace flixel
