/*
 * Keeps one running flicker per object in a static list and drives it from a FlxTimer that calls
 * tick(). The registry holds the flicker alive, and leaving it lets the flicker be destroyed once
 * nobody else holds it. Lookups through find() purge dead entries first, so even isFlickering()
 * can change the list.
 */
#include "util/FlxFlicker.h"

#include <algorithm>
#include <cmath>

#include "display/FlxBasic.h"
#include "util/FlxTimer.h"

namespace flixel {

std::vector<std::shared_ptr<FlxFlicker>>& FlxFlicker::registry() {
    static std::vector<std::shared_ptr<FlxFlicker>> list;
    return list;
}

std::shared_ptr<FlxFlicker> FlxFlicker::find(const FlxBasic* object) {
    auto& list = registry();
    // Drop flickers whose timer was cancelled (a screen switch) or whose object is gone.
    std::erase_if(list, [](const std::shared_ptr<FlxFlicker>& f) {
        return !f->timer || f->timer->isStopped() || f->object.expired();
    });
    // Entries of destroyed objects are gone by now, so a new object at a reused address cannot
    // match an old key.
    for (auto& f : list)
        if (f->key == object) return f;
    return nullptr;
}

std::shared_ptr<FlxFlicker> FlxFlicker::flicker(const std::shared_ptr<FlxBasic>& object,
                                                double duration, double interval,
                                                bool endVisibility, bool forceRestart,
                                                Callback completionCallback,
                                                Callback progressCallback) {
    if (!object) return nullptr;
    if (auto running = find(object.get())) {
        if (!forceRestart) return running;
        // This applies the old endVisibility, so the new flicker starts blinking from that state.
        running->stop();
    }
    std::shared_ptr<FlxFlicker> f(new FlxFlicker());
    f->object = object;
    f->key = object.get();
    f->duration = duration;
    f->interval = interval;
    f->endVisibility = endVisibility;
    f->completionCallback = std::move(completionCallback);
    f->progressCallback = std::move(progressCallback);
    // Whole intervals that fit in the duration; at least one toggle.
    bool usable = std::isfinite(interval) && interval > 0 && std::isfinite(duration);
    // A duration of 0.6 with an interval of 0.25 gives 2 loops. A result of 0 is raised to 1
    // because FlxTimer treats 0 loops as endless.
    int loops = usable ? std::max(1, static_cast<int>(duration / interval)) : 1;
    // Without a usable interval, the single loop lasts the whole duration, or 0 when the duration
    // is negative or not finite.
    double step = usable ? interval : (std::isfinite(duration) ? std::max(duration, 0.0) : 0.0);
    std::weak_ptr<FlxFlicker> weak = f;
    f->timer = FlxTimer::create();
    // A strong capture would form a cycle: the flicker owns the timer, which owns this callback.
    f->timer->start(step, [weak](FlxTimer& t) {
        if (auto self = weak.lock()) self->tick(t);
    }, loops);
    registry().push_back(f);
    return f;
}

bool FlxFlicker::isFlickering(const FlxBasic* object) { return find(object) != nullptr; }

void FlxFlicker::stopFlickering(const FlxBasic* object) {
    if (auto f = find(object)) f->stop();
}

FlxFlicker::~FlxFlicker() {
    // The timer's manager may still own the timer, so letting go of this pointer alone would not
    // stop it.
    if (timer) timer->cancel();
}

void FlxFlicker::stop() {
    // unregister() may drop the last other reference while this method is still running.
    auto keep = shared_from_this();
    if (timer) timer->cancel();
    if (auto obj = object.lock()) obj->visible = endVisibility;
    unregister();
}

void FlxFlicker::tick(FlxTimer& t) {
    auto keep = shared_from_this();
    auto obj = object.lock();
    if (!obj) {
        t.cancel();
        unregister();
        return;
    }
    obj->visible = !obj->visible;
    if (progressCallback) {
        progressCallback(*this);
        // Stopped from inside the callback.
        if (t.isStopped() && !t.finished) return;
    }
    if (t.finished) {
        // The toggles so far may have left either state, so the final one is set outright.
        obj->visible = endVisibility;
        // Out of the registry first, so the callback may start a new flicker on the object.
        unregister();
        if (completionCallback) completionCallback(*this);
    }
}

void FlxFlicker::unregister() {
    auto& list = registry();
    std::erase_if(list, [this](const std::shared_ptr<FlxFlicker>& f) { return f.get() == this; });
}

} // namespace flixel
