/*
 * Keeps an ordered list of shared actions, each held at most once, and refreshes them together.
 */
#include "input/FlxActionSet.h"

#include <algorithm>

namespace flixel {

bool FlxActionSet::add(std::shared_ptr<FlxActionDigital> action) {
    if (!action || std::find(digitalActions.begin(), digitalActions.end(), action) != digitalActions.end())
        return false;
    digitalActions.push_back(std::move(action));
    return true;
}

bool FlxActionSet::remove(const std::shared_ptr<FlxActionDigital>& action) {
    auto it = std::find(digitalActions.begin(), digitalActions.end(), action);
    if (it == digitalActions.end()) return false;
    digitalActions.erase(it);
    return true;
}

void FlxActionSet::update() {
    // While the set is inactive its actions keep their last triggered value, though calling
    // check() on them still reads the devices.
    if (!active) return;
    for (auto& action : digitalActions) action->update();
}

} // namespace flixel
