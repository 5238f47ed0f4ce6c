#pragma once

#include <string>

namespace flixel {

class EventDispatcher;

// A display-list event ("addedToStage", "enterFrame", "resize", ...).
class Event {
public:
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";

    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    // Where the event was dispatched, and whose listeners run now.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
};

} // namespace flixel
