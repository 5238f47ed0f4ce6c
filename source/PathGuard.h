#pragma once

#include <string>
#include <string_view>

// Names that end up as one component of a file path (song names, script files, replays)
// must stay inside their folder.
class PathGuard {
public:
    static constexpr size_t MAX_LENGTH = 64;

    // A single path component: not empty, not "." or "..", no "/", "\\", ":" or control
    // characters, at most maxLength bytes. Case, spaces, "-", "_" and inner dots are fine.
    static bool isSafeName(std::string_view name, size_t maxLength = MAX_LENGTH);
    // Why a name was refused ("" when it is fine).
    static std::string whyUnsafe(std::string_view name, size_t maxLength = MAX_LENGTH);
};
