/*
 * Passes timer ownership and updates on to a FlxManagedList, which decides when removed timers are
 * released.
 */
#include "util/FlxTimerManager.h"

#include "util/FlxTimer.h"

namespace flixel {

FlxTimerManager::FlxTimerManager(bool endOnStateSwitch) : timers(endOnStateSwitch) {
    // Stored whatever the flag says; the list hooks the switch signal on its first add(), and only
    // with endOnStateSwitch.
    timers.onStateSwitch([this] { clear(); });
}

void FlxTimerManager::update(double elapsed) {
    timers.walk([elapsed](FlxTimer& t) { t.update(elapsed); });
}

void FlxTimerManager::clear() {
    timers.removeIf([](FlxTimer&) { return true; });
}

size_t FlxTimerManager::size() const { return timers.liveCount(); }

void FlxTimerManager::add(std::shared_ptr<FlxTimer> timer) { timers.add(std::move(timer)); }

void FlxTimerManager::remove(FlxTimer& timer) { timers.remove(timer); }

} // namespace flixel
