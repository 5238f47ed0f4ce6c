#pragma once

#include "app/Event.h"

namespace flixel {

// Dispatched on the stage when the window is in full-screen mode at start.
class FullScreenEvent : public Event {
public:
    static constexpr const char* FULL_SCREEN = "fullScreen";

    FullScreenEvent(std::string type, bool bubbles = false, bool cancelable = false, bool fullScreen = false,
                    bool interactive = false)
        : Event(std::move(type), bubbles, cancelable), fullScreen(fullScreen), interactive(interactive) {}

    bool fullScreen = false;
    bool interactive = false;
};

} // namespace flixel
