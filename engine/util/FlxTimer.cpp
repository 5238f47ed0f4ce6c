#include "util/FlxTimer.h"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {

constexpr double TIME_SLACK = 1e-9;

} // namespace

FlxTimerManager FlxTimer::globalManager(true);

std::shared_ptr<FlxTimer> FlxTimer::create(FlxTimerManager* manager) {
    return std::shared_ptr<FlxTimer>(new FlxTimer(manager ? manager : &globalManager));
}

std::shared_ptr<FlxTimer> FlxTimer::start(double newTime, Callback callback, int newLoops) {
    time = std::isfinite(newTime) ? std::max(newTime, 0.0) : 0.0;
    // The running callback must outlive its own call: swap it in afterwards.
    if (firing) {
        pendingCallback = std::move(callback);
        hasPendingCallback = true;
    } else {
        onComplete = std::move(callback);
    }
    loops = std::max(newLoops, 0);
    timeCounter = 0;
    loopsCounter = 0;
    finished = false;
    active = true;
    removed = false;
    auto self = shared_from_this();
    if (manager && !registered) manager->add(self);
    return self;
}

std::shared_ptr<FlxTimer> FlxTimer::reset(double newTime) {
    return start(newTime >= 0 ? newTime : time, onComplete, loops);
}

void FlxTimer::cancel() {
    active = false;
    if (manager) manager->remove(*this);
    else removed = true;
}

double FlxTimer::progress() const {
    return time > 0 ? std::min(timeCounter / time, 1.0) : 1.0;
}

void FlxTimer::update(double elapsed) {
    if (std::isfinite(elapsed) && elapsed > 0) timeCounter += elapsed;
    // A long frame can end several loops; a zero time ends one loop per update.
    // The slack absorbs the rounding of summed frame times (ten 0.1 s frames end a 1 s loop).
    while (active && !removed && timeCounter >= time - TIME_SLACK) {
        timeCounter = std::max(timeCounter - time, 0.0);
        ++loopsCounter;
        bool last = loops > 0 && loopsCounter >= loops;
        if (last) {
            finished = true;
            active = false;
            // Leave first: the callback may start() the timer again.
            if (manager) manager->remove(*this);
            else removed = true;
        }
        if (onComplete) {
            firing = true;
            onComplete(*this);
            firing = false;
            if (hasPendingCallback) {
                onComplete = std::move(pendingCallback);
                pendingCallback = nullptr;
                hasPendingCallback = false;
            }
        }
        if (last || time <= 0) break;
    }
}

} // namespace flixel
