/*
 * Provides byte-wise text helpers over std::string_view, turning the library's npos into -1 and
 * checking int positions before they are used as offsets. Arguments are only viewed, while text
 * results are new strings. replace() is built from split() and join(), so the rules of split() for
 * empty pieces and empty delimiters carry over to it.
 */
#include "util/FlxStringUtil.h"

#include <algorithm>

namespace flixel {

bool FlxStringUtil::startsWith(std::string_view s, std::string_view prefix) {
    return s.starts_with(prefix);
}

bool FlxStringUtil::endsWith(std::string_view s, std::string_view suffix) {
    return s.ends_with(suffix);
}

bool FlxStringUtil::contains(std::string_view s, std::string_view part) {
    return s.find(part) != std::string_view::npos;
}

int FlxStringUtil::indexOf(std::string_view s, std::string_view part, int start) {
    size_t from = static_cast<size_t>(std::max(start, 0));
    // A start equal to the size is allowed: an empty part is found at 3 in "abc" from start 3, but
    // gives -1 from start 4.
    if (from > s.size()) return -1;
    size_t at = s.find(part, from);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

int FlxStringUtil::lastIndexOf(std::string_view s, std::string_view part, int start) {
    // Any negative start searches from the end. For "abc" in "abcabc", start 2 gives 0 and start 3
    // gives 3.
    size_t from = start < 0 ? std::string_view::npos : static_cast<size_t>(start);
    size_t at = s.rfind(part, from);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string FlxStringUtil::substr(std::string_view s, int pos, int len) {
    int size = static_cast<int>(s.size());
    // In a text of 5 bytes, -2 becomes 3, and -9 stops at 0.
    if (pos < 0) pos = std::max(size + pos, 0);
    // string_view::substr throws when pos is past the end, so that case leaves here; a count that
    // is too long is simply cut.
    if (pos >= size) return {};
    size_t count = len < 0 ? std::string_view::npos : static_cast<size_t>(len);
    return std::string(s.substr(static_cast<size_t>(pos), count));
}

std::string FlxStringUtil::substring(std::string_view s, int start, int end) {
    int size = static_cast<int>(s.size());
    // For "hello" with start 4 and end -1, the end becomes 0, the two are swapped, and the result
    // is "hell".
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    if (start > end) std::swap(start, end);
    return std::string(s.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

std::optional<int> FlxStringUtil::charCodeAt(std::string_view s, int index) {
    if (index < 0 || static_cast<size_t>(index) >= s.size()) return std::nullopt;
    // The cast keeps bytes above 127 positive where char is signed: 0xE9 gives 233.
    return static_cast<unsigned char>(s[static_cast<size_t>(index)]);
}

std::vector<std::string> FlxStringUtil::split(std::string_view s, std::string_view delimiter) {
    std::vector<std::string> parts;
    // An empty delimiter would match without moving forward and the loop below would never end.
    // Empty text gives no pieces here, but one empty piece with a real delimiter.
    if (delimiter.empty()) {
        for (char c : s) parts.emplace_back(1, c);
        return parts;
    }
    size_t from = 0;
    for (size_t at; (at = s.find(delimiter, from)) != std::string_view::npos;
         from = at + delimiter.size())
        parts.emplace_back(s.substr(from, at - from));
    // The rest is added even when empty, so "a,b," split at "," gives "a", "b" and "".
    parts.emplace_back(s.substr(from));
    return parts;
}

std::string FlxStringUtil::join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string FlxStringUtil::replace(std::string_view s, std::string_view from, std::string_view to) {
    // Matches do not overlap: "aaa" with "aa" replaced by "b" gives "ba". An empty from puts to
    // between the characters, so "abc" with "-" gives "a-b-c".
    return join(split(s, from), to);
}

std::string FlxStringUtil::toLowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string FlxStringUtil::toUpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

int FlxStringUtil::compare(std::string_view a, std::string_view b) {
    // char_traits<char> compares as unsigned char: character-code order.
    return a.compare(b);
}

} // namespace flixel
