#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "app/FlxG.h"

namespace flixel {

// The shared-owned list behind the tween and timer managers. Items may be added, removed or
// restarted from inside any item's callback: removals are applied after the walk, items added
// during a walk get their first update on the next one, and a removed item is released only
// once the list is consistent again (its captures may call back into the manager).
// T has the flags `removed`, `registered` and `active`, and a `manager` pointer.
template <typename T>
class FlxManagedList {
public:
    // Room for this many items before the lists grow: a busy screen's tweens and timers
    // come and go without the lists growing a little at a time in play.
    static constexpr size_t RESERVED = 128;

    explicit FlxManagedList(bool endOnStateSwitch) : endOnStateSwitch(endOnStateSwitch) {
        items.reserve(RESERVED);
        graveyard.reserve(RESERVED);
    }
    FlxManagedList(const FlxManagedList&) = delete;
    FlxManagedList& operator=(const FlxManagedList&) = delete;

    // Items held elsewhere must not call back into a dead manager.
    ~FlxManagedList() {
        for (auto& item : items) {
            item->manager = nullptr;
            item->registered = false;
        }
    }

    void add(std::shared_ptr<T> item) {
        hookStateSwitch();
        item->registered = true;
        items.push_back(std::move(item));
    }

    // Calls fn on each live, active item present when the walk began.
    template <typename Fn>
    void walk(Fn&& fn) {
        if (updating) return;
        updating = true;
        struct Reset {
            FlxManagedList& list;
            ~Reset() {
                list.updating = false;
                if (list.dirty) list.compact();
            }
        } reset{*this};
        size_t n = items.size();
        for (size_t i = 0; i < n; ++i) {
            T* item = items[i].get();
            if (item->removed || !item->active) continue;
            fn(*item);
        }
    }

    // Marks items removed (after stop(item) has halted each one) and compacts when safe.
    template <typename Stop>
    void removeIf(Stop&& shouldRemove) {
        for (auto& item : items) {
            if (item->removed || !shouldRemove(*item)) continue;
            item->active = false;
            item->removed = true;
            dirty = true;
        }
        if (dirty && !updating) compact();
    }

    void remove(T& item) {
        item.removed = true;
        dirty = true;
        if (!updating) compact();
    }

    size_t liveCount() const {
        return static_cast<size_t>(std::count_if(items.begin(), items.end(), [](const auto& t) { return !t->removed; }));
    }

    // When set, every item is removed on FlxG::preStateSwitch, with stopAll.
    template <typename StopAll>
    void onStateSwitch(StopAll&& stopAll) {
        switchHandler = std::forward<StopAll>(stopAll);
    }

    std::vector<std::shared_ptr<T>> items;

private:
    void compact() {
        dirty = false;
        size_t live = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]->removed) {
                items[i]->registered = false;
                graveyard.push_back(std::move(items[i]));
            } else {
                if (live != i) items[live] = std::move(items[i]);
                ++live;
            }
        }
        items.resize(live);
        if (reaping) return;
        reaping = true;
        for (size_t i = 0; i < graveyard.size(); ++i) {
            auto dying = std::move(graveyard[i]);
        }
        graveyard.clear();
        reaping = false;
    }

    void hookStateSwitch() {
        if (!endOnStateSwitch || hooked) return;
        hooked = true;
        // The old screen's items must never fire once it is being left.
        FlxG::preStateSwitch.add([this] {
            if (switchHandler) switchHandler();
        });
    }

    std::vector<std::shared_ptr<T>> graveyard;
    std::function<void()> switchHandler;
    bool updating = false;
    bool reaping = false;
    bool dirty = false;
    bool endOnStateSwitch;
    bool hooked = false;
};

} // namespace flixel
