#include "PathGuard.h"

bool PathGuard::isSafeName(std::string_view name) { return whyUnsafe(name).empty(); }

std::string PathGuard::whyUnsafe(std::string_view name) {
    if (name.empty()) return "the name is empty";
    if (name == "." || name == "..") return "the name is a folder reference";
    if (name.size() > MAX_LENGTH) return "the name is longer than 64 characters";
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c == ':') return "the name holds a path separator";
        if (c < 32 || c == 127) return "the name holds a control character";
    }
    return "";
}
