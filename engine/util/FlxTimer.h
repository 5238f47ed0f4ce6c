#pragma once

#include <functional>
#include <memory>

#include "util/FlxTimerManager.h"

namespace flixel {

// Calls a function after a time, once or for several loops. Timers are owned by their manager
// (normally the global one, advanced once per frame before the screen's update, and cleared
// on FlxG::preStateSwitch); make one with create():
//   FlxTimer::create()->start(1.0, [](FlxTimer&) { ... });
class FlxTimer : public std::enable_shared_from_this<FlxTimer> {
public:
    using Callback = std::function<void(FlxTimer&)>;

    static FlxTimerManager globalManager;

    // A new timer of the given manager (the global one when null); not started yet.
    static std::shared_ptr<FlxTimer> create(FlxTimerManager* manager = nullptr);

    FlxTimer(const FlxTimer&) = delete;
    FlxTimer& operator=(const FlxTimer&) = delete;

    // Seconds per loop; written inside the callback, it sets the next interval.
    double time = 1;
    // Loops to run; 0 (or less) runs for ever.
    int loops = 1;
    // false halts the timer where it is; true resumes it.
    bool active = false;
    // Set when the last loop has ended.
    bool finished = false;
    Callback onComplete;

    // (Re)starts the timer: the callback runs at the end of each loop, on the main thread.
    std::shared_ptr<FlxTimer> start(double time = 1, Callback onComplete = {}, int loops = 1);
    // Starts again with the same callback and loops (and a new time, when one >= 0 is given).
    std::shared_ptr<FlxTimer> reset(double newTime = -1);
    // Stops the timer for good; the callback does not run. Safe inside its own callback.
    void cancel();

    // Seconds into the current loop.
    double elapsedTime() const { return timeCounter; }
    double timeLeft() const { return time - timeCounter; }
    // Fraction of the current loop done, 0..1.
    double progress() const;
    int elapsedLoops() const { return loopsCounter; }
    // Loops still to run (loops - elapsedLoops; negative for a timer that runs for ever).
    int loopsLeft() const { return loops - loopsCounter; }
    // Cancelled, or ended: its manager no longer runs it.
    bool isStopped() const { return removed; }

private:
    friend class FlxTimerManager;
    template <typename> friend class FlxManagedList;

    explicit FlxTimer(FlxTimerManager* manager) : manager(manager) {}
    void update(double elapsed);

    FlxTimerManager* manager;
    Callback pendingCallback;
    bool hasPendingCallback = false;
    bool firing = false;
    bool registered = false;
    bool removed = false;
    double timeCounter = 0;
    int loopsCounter = 0;
};

} // namespace flixel
