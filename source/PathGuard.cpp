/*
 * Tests a name against the path-component rules in a fixed order and gives the first one it
 * breaks; isSafeName just asks whether that answer is empty.
 */
#include "PathGuard.h"

bool PathGuard::isSafeName(std::string_view name, size_t maxLength) { return whyUnsafe(name, maxLength).empty(); }

std::string PathGuard::whyUnsafe(std::string_view name, size_t maxLength) {
    if (name.empty()) return "the name is empty";
    if (name == "." || name == "..") return "the name is a folder reference";
    if (name.size() > maxLength) return "the name is longer than " + std::to_string(maxLength) + " characters";
    // Unsigned, because a signed char would make UTF-8 bytes from 128 up negative and fail them as
    // control characters.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c == ':') return "the name holds a path separator";
        if (c < 32 || c == 127) return "the name holds a control character";
    }
    return "";
}
