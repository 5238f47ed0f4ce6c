#include "tween/FlxTweenManager.h"

#include <algorithm>

#include "app/FlxG.h"
#include "tween/AngleTween.h"
#include "tween/ColorTween.h"
#include "tween/FlxTween.h"
#include "tween/NumTween.h"
#include "tween/VarTween.h"

namespace flixel {

FlxTweenManager::FlxTweenManager(bool endOnStateSwitch) : tweens(endOnStateSwitch) {
    tweens.onStateSwitch([this] { clear(); });
}

std::shared_ptr<FlxTween> FlxTweenManager::tween(std::shared_ptr<FlxBasic> target,
                                                 TweenProperties values, double duration,
                                                 TweenOptions options) {
    return add(std::make_shared<VarTween>(target, values, duration, options));
}

std::shared_ptr<FlxTween> FlxTweenManager::num(double from, double to, double duration,
                                               TweenOptions options,
                                               std::function<void(double)> tweenFunction) {
    return add(std::make_shared<NumTween>(from, to, duration, options, std::move(tweenFunction)));
}

std::shared_ptr<FlxTween> FlxTweenManager::color(std::shared_ptr<FlxBasic> target,
                                                 double duration, FlxColor fromColor,
                                                 FlxColor toColor, TweenOptions options,
                                                 std::function<void(FlxColor)> setter) {
    return add(std::make_shared<ColorTween>(target, duration, fromColor, toColor, options,
                                            std::move(setter)));
}

std::shared_ptr<FlxTween> FlxTweenManager::angle(std::shared_ptr<FlxBasic> target,
                                                 double fromAngle, double toAngle,
                                                 double duration, TweenOptions options) {
    return add(std::make_shared<AngleTween>(target, fromAngle, toAngle, duration, options));
}

std::shared_ptr<FlxTween> FlxTweenManager::add(std::shared_ptr<FlxTween> tween) {
    // A tween belongs to one manager for its whole life.
    if (!tween || (tween->manager && tween->manager != this)) return tween;
    tween->manager = this;
    tween->start();
    return tween;
}

void FlxTweenManager::update(double elapsed) {
    tweens.walk([elapsed](FlxTween& t) { t.update(elapsed); });
}

void FlxTweenManager::clear() {
    tweens.removeIf([](FlxTween& t) {
        t.running = false;
        return true;
    });
}

void FlxTweenManager::cancelTweensOf(const FlxBasic* object, std::initializer_list<std::string_view> fields) {
    if (!object) return;
    tweens.removeIf([&](FlxTween& t) {
        bool hit = fields.size() == 0 ? t.isTweenOf(object)
                                      : std::any_of(fields.begin(), fields.end(),
                                                    [&](std::string_view f) { return t.isTweenOf(object, f); });
        if (hit) t.running = false;
        return hit;
    });
}

size_t FlxTweenManager::size() const { return tweens.liveCount(); }

void FlxTweenManager::remove(FlxTween& tween) { tweens.remove(tween); }

} // namespace flixel
