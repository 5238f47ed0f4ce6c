#include "app/EventDispatcher.h"

#include <algorithm>

namespace flixel {

int EventDispatcher::addEventListener(const std::string& type, Listener listener, bool, int priority, bool) {
    auto entry = std::make_shared<Entry>();
    entry->type = type;
    entry->handle = nextHandle++;
    entry->priority = priority;
    entry->fn = std::move(listener);
    // After every entry of the same or higher priority.
    auto at = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->priority < priority; });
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
    // Most objects have no listener for most events: no copy then.
    bool any = false;
    for (const auto& e : entries) {
        if (e->type == event.type) {
            any = true;
            break;
        }
    }
    if (!any) return false;
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : entries)
        if (e->type == event.type) snapshot.push_back(e);
    for (const auto& e : snapshot)
        if (!e->removed) e->fn(event);
    return true;
}

} // namespace flixel
