#pragma once

#include <string>
#include <string_view>

namespace flixel {

// Whole-file writes that never leave half a file: the text goes to a temporary file beside
// the target, is synced, renamed over the target, and the folder is synced. On any failure
// the old file is untouched and no temporary is left behind.
class AtomicFile {
public:
    // False with the reason (the system's error text) when the file could not be written.
    // The folder must exist.
    static bool write(const std::string& path, std::string_view text, std::string* reason = nullptr);
    // The prefix of the temporary files write() makes for path ("<path>.tmp-").
    static std::string temporaryPrefix(const std::string& path);
};

} // namespace flixel
