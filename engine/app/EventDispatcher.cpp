/*
 * Keeps the listeners of all types in one vector sorted by falling priority and filters it by type
 * on each call. Entries are held by shared pointer, so a dispatch first copies the matching ones
 * and then calls them, while a listener is free to change the vector. The removed flag carries a
 * removal over to those copies.
 */
#include "app/EventDispatcher.h"

#include <algorithm>
#include <array>

namespace flixel {

int EventDispatcher::addEventListener(const std::string& type, Listener listener, bool, int priority, bool) {
    auto entry = std::make_shared<Entry>();
    entry->type = type;
    entry->handle = nextHandle++;
    entry->priority = priority;
    entry->fn = std::move(listener);
    // After every entry of the same or higher priority.
    auto at = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->priority < priority; });
    // With priorities 5, 0, 0 in the list, a new 3 goes in at index 1 and a new 0 at the end.
    entries.insert(at, std::move(entry));
    return nextHandle - 1;
}

void EventDispatcher::removeEventListener(const std::string& type, int handle) {
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if ((*it)->handle == handle && (*it)->type == type) {
            (*it)->removed = true;
            entries.erase(it);
            return;
        }
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(entries, [&](const auto& e) {
        if (e->type != type) return false;
        e->removed = true;
        return true;
    });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e->type == type; });
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    event.currentTarget = this;
    // Hold the listeners of this dispatch, so one removed meanwhile stays valid memory; the
    // usual handful fits on the stack (an enter-frame listener runs every frame).
    constexpr size_t INLINE = 8;
    std::array<std::shared_ptr<Entry>, INLINE> local;
    std::vector<std::shared_ptr<Entry>> spill;
    size_t count = 0;
    for (const auto& e : entries) {
        if (e->type != event.type) continue;
        if (count < INLINE) local[count] = e;
        else spill.push_back(e);
        ++count;
    }
    for (size_t i = 0; i < count; ++i) {
        // The tenth match, i = 9, is spill[1].
        const auto& e = i < INLINE ? local[i] : spill[i - INLINE];
        if (!e->removed) e->fn(event);
    }
    // Counts the matches found at the start, even those removed before their turn.
    return count > 0;
}

} // namespace flixel
