#include "util/FlxTimerManager.h"

#include <algorithm>

#include "app/FlxG.h"
#include "util/FlxTimer.h"

namespace flixel {

FlxTimerManager::FlxTimerManager(bool endOnStateSwitch) : endOnStateSwitch(endOnStateSwitch) {}

FlxTimerManager::~FlxTimerManager() {
    // Timers held elsewhere must not call back into a dead manager.
    for (auto& t : timers) {
        t->manager = nullptr;
        t->registered = false;
    }
}

void FlxTimerManager::update(double elapsed) {
    if (updating) return;
    updating = true;
    struct Reset {
        FlxTimerManager& m;
        ~Reset() {
            m.updating = false;
            if (m.dirty) m.compact();
        }
    } reset{*this};
    size_t n = timers.size();
    for (size_t i = 0; i < n; ++i) {
        FlxTimer* t = timers[i].get();
        if (t->removed || !t->active) continue;
        t->update(elapsed);
    }
}

void FlxTimerManager::clear() {
    for (auto& t : timers) {
        t->active = false;
        t->removed = true;
    }
    dirty = true;
    if (!updating) compact();
}

size_t FlxTimerManager::size() const {
    return static_cast<size_t>(
        std::count_if(timers.begin(), timers.end(), [](const auto& t) { return !t->removed; }));
}

void FlxTimerManager::add(std::shared_ptr<FlxTimer> timer) {
    hookStateSwitch();
    timer->registered = true;
    timers.push_back(std::move(timer));
}

void FlxTimerManager::remove(FlxTimer& timer) {
    timer.removed = true;
    dirty = true;
    if (!updating) compact();
}

void FlxTimerManager::compact() {
    dirty = false;
    size_t live = 0;
    for (size_t i = 0; i < timers.size(); ++i) {
        if (timers[i]->removed) {
            timers[i]->registered = false;
            graveyard.push_back(std::move(timers[i]));
        } else {
            if (live != i) timers[live] = std::move(timers[i]);
            ++live;
        }
    }
    timers.resize(live);
    if (reaping) return;
    // Let go only now: a dying timer's captures may call back into this manager.
    reaping = true;
    for (size_t i = 0; i < graveyard.size(); ++i) {
        auto dying = std::move(graveyard[i]);
    }
    graveyard.clear();
    reaping = false;
}

void FlxTimerManager::hookStateSwitch() {
    if (!endOnStateSwitch || hooked) return;
    hooked = true;
    // The old screen's timers must never fire once it is being left.
    FlxG::preStateSwitch.add([this] { clear(); });
}

} // namespace flixel
