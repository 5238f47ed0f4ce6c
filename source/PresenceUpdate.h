#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One rich-presence activity as it is handed to the Discord client.
struct PresenceUpdate {
    std::optional<std::string> details;
    std::optional<std::string> state;
    std::string largeImageKey;
    std::string largeImageText;
    std::optional<std::string> smallImageKey;
    // Seconds since the Unix epoch; 0 for none.
    int64_t startTimestamp = 0;
    int64_t endTimestamp = 0;

    bool operator==(const PresenceUpdate&) const = default;
};
