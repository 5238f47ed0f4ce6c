#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace flixel {

// Console log in the game's "File.cpp:line: message" form; tests may install a sink.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(std::string_view file, int line, std::string_view message);
    // Replaces the sink; an empty function restores standard output. Returns the old sink.
    static Sink setSink(Sink sink);
};

} // namespace flixel

#define FLX_TRACE(msg) ::flixel::Log::write(__FILE_NAME__, __LINE__, (msg))
