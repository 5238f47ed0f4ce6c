#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "util/FlxManagedList.h"

namespace flixel {

class FlxTimer;

// Owns and advances timers. Timers may be started or cancelled inside any timer callback:
// removals are applied after the walk, and timers started during a walk first count on the next.
class FlxTimerManager {
public:
    // With endOnStateSwitch, every timer is cancelled on FlxG::preStateSwitch.
    explicit FlxTimerManager(bool endOnStateSwitch = false);
    FlxTimerManager(const FlxTimerManager&) = delete;
    FlxTimerManager& operator=(const FlxTimerManager&) = delete;

    void update(double elapsed);
    // Cancels every timer.
    void clear();
    // Timers still run by this manager (halted ones included).
    size_t size() const;

private:
    friend class FlxTimer;

    void add(std::shared_ptr<FlxTimer> timer);
    void remove(FlxTimer& timer);

    FlxManagedList<FlxTimer> timers;
};

} // namespace flixel
