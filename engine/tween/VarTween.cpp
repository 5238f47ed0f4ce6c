#include "tween/VarTween.h"

#include <cmath>

#include "display/FlxBasic.h"
#include "util/Log.h"

namespace flixel {

VarTween::VarTween(const std::shared_ptr<FlxBasic>& target, const TweenProperties& values,
                   double duration, const TweenOptions& options)
    : FlxTween(duration, options), target(target), targetKey(target.get()) {
    properties.reserve(values.size());
    for (const auto& [name, end] : values) properties.push_back({name, end});
}

bool VarTween::isTweenOf(const FlxBasic* object, std::string_view field) const {
    if (object != targetKey) return false;
    if (field.empty()) return true;
    for (const auto& p : properties)
        if (p.name == field) return true;
    return false;
}

bool VarTween::begin() {
    auto t = target.lock();
    if (!t || t->isDestroyed()) return false;
    for (auto& p : properties) {
        p.valid = t->getProperty(p.name, p.start);
        if (!p.valid) FLX_TRACE("Tween target has no numeric property \"" + p.name + "\"");
    }
    return true;
}

bool VarTween::apply() {
    auto t = target.lock();
    if (!t || t->isDestroyed()) return false;
    for (const auto& p : properties)
        if (p.valid) t->setProperty(p.name, std::lerp(p.start, p.end, scale));
    return true;
}

} // namespace flixel
