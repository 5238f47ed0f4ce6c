#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flixel {

// Text helpers with the game's string semantics (byte strings, character codes 0..255).
class FlxStringUtil {
public:
    static bool startsWith(std::string_view s, std::string_view prefix);
    static bool endsWith(std::string_view s, std::string_view suffix);
    static bool contains(std::string_view s, std::string_view part);
    // Position of the first `part` at or after `start`; -1 when absent.
    static int indexOf(std::string_view s, std::string_view part, int start = 0);
    // Position of the last `part` that begins at or before `start` (the end by default); -1 when absent.
    static int lastIndexOf(std::string_view s, std::string_view part, int start = -1);
    // `len` characters from `pos`; a negative pos counts from the end; len < 0 means to the end.
    static std::string substr(std::string_view s, int pos, int len = -1);
    // Characters from start up to (not including) end; negatives count as 0, swapped if reversed.
    static std::string substring(std::string_view s, int start, int end);
    // Empty when index is out of range.
    static std::optional<int> charCodeAt(std::string_view s, int index);
    // Keeps empty pieces; an empty delimiter splits into single characters.
    static std::vector<std::string> split(std::string_view s, std::string_view delimiter);
    static std::string join(const std::vector<std::string>& parts, std::string_view separator);
    // Every `from` replaced by `to` (as split then join).
    static std::string replace(std::string_view s, std::string_view from, std::string_view to);
    // ASCII letters only.
    static std::string toLowerCase(std::string_view s);
    static std::string toUpperCase(std::string_view s);
    // Order by character code: < 0, 0 or > 0.
    static int compare(std::string_view a, std::string_view b);
};

} // namespace flixel
