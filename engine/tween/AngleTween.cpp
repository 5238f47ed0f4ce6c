/*
 * Interpolates an angle linearly and writes it to a weakly held target on each apply().
 */
#include "tween/AngleTween.h"

#include <cmath>

#include "display/FlxBasic.h"

namespace flixel {

AngleTween::AngleTween(const std::shared_ptr<FlxBasic>& target, double fromAngle, double toAngle,
                       double duration, const TweenOptions& options)
    : FlxTween(duration, options), from(fromAngle), to(toAngle), angle(fromAngle), target(target),
      targetKey(target.get()) {}

bool AngleTween::isTweenOf(const FlxBasic* object, std::string_view field) const {
    // targetKey is compared but never dereferenced, so it may outlive the object.
    return targetKey && object == targetKey && (field.empty() || field == "angle");
}

bool AngleTween::apply() {
    // No wrap at 360: from 350 to 10, the halfway value is 180.
    angle = std::lerp(from, to, scale);
    if (!targetKey) return true;
    auto t = target.lock();
    if (!t || t->isDestroyed()) return false;
    t->setProperty("angle", angle);
    return true;
}

} // namespace flixel
