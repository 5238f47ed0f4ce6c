#include "tween/FlxTweenManager.h"

#include <algorithm>

#include "app/FlxG.h"
#include "tween/AngleTween.h"
#include "tween/ColorTween.h"
#include "tween/FlxTween.h"
#include "tween/NumTween.h"
#include "tween/VarTween.h"

namespace flixel {

FlxTweenManager::FlxTweenManager(bool endOnStateSwitch) : endOnStateSwitch(endOnStateSwitch) {}

FlxTweenManager::~FlxTweenManager() {
    // Tweens held elsewhere must not call back into a dead manager.
    for (auto& t : tweens) {
        t->manager = nullptr;
        t->registered = false;
    }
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
    hookStateSwitch();
    tween->manager = this;
    tween->start();
    return tween;
}

void FlxTweenManager::update(double elapsed) {
    if (updating) return;
    updating = true;
    // A callback may add tweens (appended, not run until the next walk) but removals wait.
    struct Reset {
        FlxTweenManager& m;
        ~Reset() {
            m.updating = false;
            if (m.dirty) m.compact();
        }
    } reset{*this};
    size_t n = tweens.size();
    for (size_t i = 0; i < n; ++i) {
        FlxTween* t = tweens[i].get();
        if (t->removed || !t->active) continue;
        t->update(elapsed);
    }
}

void FlxTweenManager::clear() {
    for (auto& t : tweens) {
        t->active = false;
        t->running = false;
        t->removed = true;
    }
    dirty = true;
    if (!updating) compact();
}

void FlxTweenManager::cancelTweensOf(const FlxBasic* object,
                                     std::initializer_list<std::string_view> fields) {
    if (!object) return;
    for (size_t i = 0; i < tweens.size(); ++i) {
        FlxTween* t = tweens[i].get();
        if (t->removed) continue;
        bool hit = fields.size() == 0 ? t->isTweenOf(object)
                                      : std::any_of(fields.begin(), fields.end(),
                                                    [&](std::string_view f) {
                                                        return t->isTweenOf(object, f);
                                                    });
        if (hit) {
            t->active = false;
            t->running = false;
            t->removed = true;
            dirty = true;
        }
    }
    if (dirty && !updating) compact();
}

size_t FlxTweenManager::size() const {
    return static_cast<size_t>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& t) { return !t->removed; }));
}

void FlxTweenManager::remove(FlxTween& tween) {
    tween.removed = true;
    dirty = true;
    if (!updating) compact();
}

void FlxTweenManager::compact() {
    dirty = false;
    size_t live = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i]->removed) {
            tweens[i]->registered = false;
            graveyard.push_back(std::move(tweens[i]));
        } else {
            if (live != i) tweens[live] = std::move(tweens[i]);
            ++live;
        }
    }
    tweens.resize(live);
    if (reaping) return;
    // Let go only now: a dying tween's captures may call back into this manager.
    reaping = true;
    for (size_t i = 0; i < graveyard.size(); ++i) {
        auto dying = std::move(graveyard[i]);
    }
    graveyard.clear();
    reaping = false;
}

void FlxTweenManager::hookStateSwitch() {
    if (!endOnStateSwitch || hooked) return;
    hooked = true;
    // The old screen's tweens must never fire once it is being left.
    FlxG::preStateSwitch.add([this] { clear(); });
}

} // namespace flixel
