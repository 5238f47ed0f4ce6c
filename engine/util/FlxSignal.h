#pragma once

#include <functional>
#include <vector>

namespace flixel {

// A list of listeners called in the order they were added.
template <typename... Args>
class FlxTypedSignal {
public:
    using Listener = std::function<void(Args...)>;

    // Returns a handle for remove().
    int add(Listener fn, bool once = false) {
        int id = nextId++;
        listeners.push_back({id, std::move(fn), once});
        return id;
    }
    int addOnce(Listener fn) { return add(std::move(fn), true); }
    void remove(int id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->id == id) {
                listeners.erase(it);
                return;
            }
        }
    }
    void removeAll() { listeners.clear(); }
    size_t size() const { return listeners.size(); }

    void dispatch(Args... args) {
        // A listener may add or remove listeners: call over a copy.
        auto copy = listeners;
        for (auto& l : copy) {
            if (l.once) remove(l.id);
            l.fn(args...);
        }
    }

private:
    struct Entry {
        int id;
        Listener fn;
        bool once;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
};

using FlxSignal = FlxTypedSignal<>;

} // namespace flixel
