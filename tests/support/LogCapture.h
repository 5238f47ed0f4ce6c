#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/Log.h"

namespace support {

// Collects log lines while alive; the sink before it comes back after.
class LogCapture {
public:
    LogCapture() {
        old = flixel::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { flixel::Log::setSink(std::move(old)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines holding the text.
    int count(std::string_view text) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    bool contains(std::string_view text) const { return count(text) > 0; }

    std::vector<std::string> lines;

private:
    flixel::Log::Sink old;
};

} // namespace support
