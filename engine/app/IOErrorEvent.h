#pragma once

#include <string>

#include "app/Event.h"

namespace flixel {

// A failed file operation, with the reason.
class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";

    explicit IOErrorEvent(std::string text) : Event(IO_ERROR), text(std::move(text)) {}

    std::string text;
};

} // namespace flixel
