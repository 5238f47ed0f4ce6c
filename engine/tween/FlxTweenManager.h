#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "math/FlxColor.h"
#include "tween/TweenOptions.h"
#include "util/FlxManagedList.h"

namespace flixel {

class FlxBasic;
class FlxTween;

// Owns and advances a list of tweens. Tweens may be added, cancelled or restarted from inside
// any tween callback: removals are applied after the walk, and tweens added during a walk
// get their first update on the next one.
class FlxTweenManager {
public:
    // With endOnStateSwitch, every tween is cancelled on FlxG::preStateSwitch.
    explicit FlxTweenManager(bool endOnStateSwitch = false);
    FlxTweenManager(const FlxTweenManager&) = delete;
    FlxTweenManager& operator=(const FlxTweenManager&) = delete;

    std::shared_ptr<FlxTween> tween(std::shared_ptr<FlxBasic> target, TweenProperties values,
                                    double duration, TweenOptions options = {});
    std::shared_ptr<FlxTween> num(double from, double to, double duration, TweenOptions options,
                                  std::function<void(double)> tweenFunction);
    std::shared_ptr<FlxTween> color(std::shared_ptr<FlxBasic> target, double duration,
                                    FlxColor fromColor, FlxColor toColor, TweenOptions options,
                                    std::function<void(FlxColor)> setter);
    std::shared_ptr<FlxTween> angle(std::shared_ptr<FlxBasic> target, double fromAngle,
                                    double toAngle, double duration, TweenOptions options = {});

    // Takes the tween into this manager and starts it.
    std::shared_ptr<FlxTween> add(std::shared_ptr<FlxTween> tween);
    void update(double elapsed);
    // Cancels every tween.
    void clear();
    void cancelTweensOf(const FlxBasic* object, std::initializer_list<std::string_view> fields = {});
    // Tweens still run by this manager.
    size_t size() const;

private:
    friend class FlxTween;

    void remove(FlxTween& tween);

    FlxManagedList<FlxTween> tweens;
};

} // namespace flixel
