#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "math/FlxColor.h"
#include "tween/FlxEase.h"
#include "tween/FlxTweenManager.h"
#include "tween/FlxTweenType.h"
#include "tween/TweenOptions.h"

namespace flixel {

class FlxBasic;

// A value that moves over time. Tweens are owned by their manager (normally the global one,
// advanced once per frame before the screen's update) and hold their targets weakly: a
// tween whose target is gone or destroyed ends silently.
class FlxTween : public std::enable_shared_from_this<FlxTween> {
public:
    static constexpr FlxTweenType PERSIST = FlxTweenType::PERSIST;
    static constexpr FlxTweenType LOOPING = FlxTweenType::LOOPING;
    static constexpr FlxTweenType PINGPONG = FlxTweenType::PINGPONG;
    static constexpr FlxTweenType ONESHOT = FlxTweenType::ONESHOT;
    static constexpr FlxTweenType BACKWARD = FlxTweenType::BACKWARD;

    // Every tween started by the statics below; cancels all of them on FlxG::preStateSwitch.
    static FlxTweenManager globalManager;

    // Tweens the named numeric properties (FlxBasic::setProperty) of the target from their
    // values at the start (after startDelay) to the given ones.
    static std::shared_ptr<FlxTween> tween(std::shared_ptr<FlxBasic> target,
                                           TweenProperties values, double duration,
                                           TweenOptions options = {});
    // Calls tweenFunction with a number going from `from` to `to`.
    static std::shared_ptr<FlxTween> num(double from, double to, double duration,
                                         TweenOptions options,
                                         std::function<void(double)> tweenFunction);
    // Tweens the target's "color" property (the ARGB value as a number).
    static std::shared_ptr<FlxTween> color(std::shared_ptr<FlxBasic> target, double duration,
                                           FlxColor fromColor, FlxColor toColor,
                                           TweenOptions options = {});
    // Colour tween through a setter; the tween ends silently once `target` (if any) is gone.
    static std::shared_ptr<FlxTween> color(std::shared_ptr<FlxBasic> target, double duration,
                                           FlxColor fromColor, FlxColor toColor,
                                           TweenOptions options,
                                           std::function<void(FlxColor)> setter);
    // Tweens the target's "angle" property from fromAngle to toAngle (degrees).
    static std::shared_ptr<FlxTween> angle(std::shared_ptr<FlxBasic> target, double fromAngle,
                                           double toAngle, double duration,
                                           TweenOptions options = {});
    // Cancels the global tweens of the object (only those touching one of `fields`, if given).
    static void cancelTweensOf(const FlxBasic* object,
                               std::initializer_list<std::string_view> fields = {});

    virtual ~FlxTween() = default;
    FlxTween(const FlxTween&) = delete;
    FlxTween& operator=(const FlxTween&) = delete;

    FlxTweenType type;
    EaseFunction ease;
    double duration;
    double startDelay;
    double loopDelay;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;

    // false halts the tween where it is; true resumes it.
    bool active = true;
    // Set when a one-shot, backward or persistent tween has reached its end.
    bool finished = false;
    // This run goes from the end values back to the start values.
    bool backward = false;
    // Runs completed since start().
    int executions = 0;
    // Eased progress of the current run as last applied (0 = start values, 1 = end values).
    double scale = 0;

    // Time progress of the current run, 0..1 (0 during a delay).
    double percent() const { return progress; }
    // Past its delay in the current run.
    bool isRunning() const { return running; }
    // Cancelled, or a one-shot that ended: its manager no longer runs it.
    bool isStopped() const { return removed; }

    // Runs the tween again from the beginning (start values are read again).
    FlxTween& start();
    // Stops the tween for good; onComplete is not called. Safe inside its own callbacks.
    void cancel();

    // Whether the tween writes to `object` (and to `field`, when one is given).
    virtual bool isTweenOf(const FlxBasic* object, std::string_view field = {}) const;

protected:
    FlxTween(double duration, const TweenOptions& options);

    // First update after startDelay; false when the target is gone.
    virtual bool begin() { return true; }
    // Writes the values for `scale`; false when the target is gone.
    virtual bool apply() = 0;

private:
    friend class FlxTweenManager;
    template <typename> friend class FlxManagedList;

    void update(double elapsed);
    void finish(double overshoot);

    FlxTweenManager* manager = nullptr;
    // In the manager's list (possibly awaiting removal).
    bool registered = false;
    bool removed = false;
    bool started = false;
    bool running = false;
    double secondsSinceStart = 0;
    double progress = 0;
    // Counts start() calls, so an update notices a restart from inside a callback.
    unsigned generation = 0;
};

} // namespace flixel
