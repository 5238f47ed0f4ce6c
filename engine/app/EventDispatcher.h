#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Event.h"

namespace flixel {

// Listeners by event type. Higher priority runs first, equal priorities in the order they
// were added. A listener may add or remove listeners while an event is being dispatched: the
// dispatch runs over the list as it was when it began, minus those removed meanwhile.
class EventDispatcher {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Returns a handle for removeEventListener. useCapture and useWeakReference are accepted
    // for the callers' sake; nothing here captures or holds weakly.
    int addEventListener(const std::string& type, Listener listener, bool useCapture = false, int priority = 0,
                         bool useWeakReference = false);
    void removeEventListener(const std::string& type, int handle);
    // Drops every listener of the type.
    void removeEventListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;
    // Calls the type's listeners with target and currentTarget set to this object (events do
    // not bubble); returns whether there was a listener.
    bool dispatchEvent(Event& event);

private:
    struct Entry {
        std::string type;
        int handle = 0;
        int priority = 0;
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries;
    int nextHandle = 1;
};

} // namespace flixel
