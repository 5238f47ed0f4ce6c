#include "tween/FlxTween.h"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {

constexpr double TIME_SLACK = 1e-9;

} // namespace

FlxTweenManager FlxTween::globalManager(true);

std::shared_ptr<FlxTween> FlxTween::tween(std::shared_ptr<FlxBasic> target, TweenProperties values,
                                          double duration, TweenOptions options) {
    return globalManager.tween(std::move(target), std::move(values), duration, std::move(options));
}

std::shared_ptr<FlxTween> FlxTween::num(double from, double to, double duration,
                                        TweenOptions options,
                                        std::function<void(double)> tweenFunction) {
    return globalManager.num(from, to, duration, std::move(options), std::move(tweenFunction));
}

std::shared_ptr<FlxTween> FlxTween::color(std::shared_ptr<FlxBasic> target, double duration,
                                          FlxColor fromColor, FlxColor toColor,
                                          TweenOptions options) {
    return globalManager.color(std::move(target), duration, fromColor, toColor,
                               std::move(options), {});
}

std::shared_ptr<FlxTween> FlxTween::color(std::shared_ptr<FlxBasic> target, double duration,
                                          FlxColor fromColor, FlxColor toColor,
                                          TweenOptions options,
                                          std::function<void(FlxColor)> setter) {
    return globalManager.color(std::move(target), duration, fromColor, toColor,
                               std::move(options), std::move(setter));
}

std::shared_ptr<FlxTween> FlxTween::angle(std::shared_ptr<FlxBasic> target, double fromAngle,
                                          double toAngle, double duration, TweenOptions options) {
    return globalManager.angle(std::move(target), fromAngle, toAngle, duration, std::move(options));
}

void FlxTween::cancelTweensOf(const FlxBasic* object,
                              std::initializer_list<std::string_view> fields) {
    globalManager.cancelTweensOf(object, fields);
}

FlxTween::FlxTween(double duration, const TweenOptions& options)
    : type(options.type), ease(options.ease),
      duration(std::isfinite(duration) ? std::max(duration, 0.0) : 0.0),
      startDelay(options.startDelay), loopDelay(options.loopDelay), onStart(options.onStart),
      onUpdate(options.onUpdate), onComplete(options.onComplete) {}

FlxTween& FlxTween::start() {
    ++generation;
    secondsSinceStart = 0;
    progress = 0;
    executions = 0;
    started = false;
    running = false;
    finished = false;
    active = true;
    removed = false;
    backward = type == FlxTweenType::BACKWARD;
    scale = backward ? 1 : 0;
    if (manager && !registered) {
        manager->tweens.add(shared_from_this());
    }
    return *this;
}

void FlxTween::cancel() {
    active = false;
    running = false;
    if (manager) manager->remove(*this);
    else removed = true;
}

bool FlxTween::isTweenOf(const FlxBasic*, std::string_view) const { return false; }

void FlxTween::update(double elapsed) {
    if (std::isfinite(elapsed) && elapsed > 0) secondsSinceStart += elapsed;
    double delay = executions > 0 ? loopDelay : startDelay;
    // A run starts once time has passed beyond its delay; the slack absorbs the rounding of
    // summed frame times, so a 0.2 s run at 120 fps takes 24 updates, not 25 or 26.
    if (secondsSinceStart <= delay + TIME_SLACK) return;
    running = true;
    // A callback that cancels or restarts the tween ends this update.
    unsigned run = generation;
    auto interrupted = [&] { return removed || generation != run; };
    if (!started) {
        started = true;
        if (!begin()) {
            cancel();
            return;
        }
        if (onStart) {
            onStart(*this);
            if (interrupted()) return;
        }
    }
    double runTime = secondsSinceStart - delay;
    bool ends = runTime >= duration - TIME_SLACK;
    progress = ends ? 1 : runTime / duration;
    scale = ease ? ease(progress) : progress;
    if (backward) scale = 1 - scale;
    if (!apply()) {
        cancel();
        return;
    }
    if (onUpdate) {
        onUpdate(*this);
        if (interrupted()) return;
    }
    if (ends) finish(runTime - duration);
}

void FlxTween::finish(double overshoot) {
    ++executions;
    switch (type) {
    case FlxTweenType::PERSIST:
        finished = true;
        active = false;
        running = false;
        break;
    case FlxTweenType::LOOPING:
    case FlxTweenType::PINGPONG:
        if (type == FlxTweenType::PINGPONG) backward = !backward;
        // Keep the time past the end, so loops do not drift with the frame rate.
        secondsSinceStart = std::max(overshoot, 0.0);
        running = false;
        break;
    case FlxTweenType::ONESHOT:
    case FlxTweenType::BACKWARD:
        finished = true;
        active = false;
        running = false;
        // Leave first: onComplete may start() the tween again.
        if (manager) manager->remove(*this);
        else removed = true;
        break;
    }
    if (onComplete) onComplete(*this);
}

} // namespace flixel
