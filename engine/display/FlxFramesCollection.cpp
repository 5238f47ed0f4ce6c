#include "display/FlxFramesCollection.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace flixel {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The number a frame name ends with, saturating instead of overflowing; -1 when it ends with
// no digit.
int64_t trailingNumber(const std::string& name) {
    const char* end = name.data() + name.size();
    const char* p = end;
    while (p > name.data() && isDigit(p[-1])) --p;
    if (p == end) return -1;
    int64_t value = 0;
    for (; p < end; ++p) {
        if (value > (std::numeric_limits<int64_t>::max() - 9) / 10) return std::numeric_limits<int64_t>::max();
        value = value * 10 + (*p - '0');
    }
    return value;
}

} // namespace

int FlxFramesCollection::getIndexByName(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? -1 : it->second;
}

const FlxFrame* FlxFramesCollection::getByName(const std::string& name) const {
    int i = getIndexByName(name);
    return i < 0 ? nullptr : &frames[static_cast<size_t>(i)];
}

FlxFrame& FlxFramesCollection::addFrame(FlxFrame frame) {
    // The first frame of a name keeps the name lookup; later duplicates stay reachable by index.
    byName.emplace(frame.name, static_cast<int>(frames.size()));
    frames.push_back(std::move(frame));
    byPrefix.clear();
    return frames.back();
}

const std::vector<int>& FlxFramesCollection::framesByPrefix(const std::string& prefix) const {
    // Frames pushed without addFrame still invalidate the answers.
    if (byPrefixFrames != frames.size()) {
        byPrefix.clear();
        byPrefixFrames = frames.size();
    }
    if (auto it = byPrefix.find(prefix); it != byPrefix.end()) return it->second;

    std::vector<std::pair<int64_t, int>> matches;
    for (size_t i = 0; i < frames.size(); ++i) {
        const std::string& name = frames[i].name;
        if (name.size() >= prefix.size() && name.compare(0, prefix.size(), prefix) == 0)
            matches.emplace_back(trailingNumber(name), static_cast<int>(i));
    }
    std::stable_sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> found;
    found.reserve(matches.size());
    for (const auto& match : matches) found.push_back(match.second);
    return byPrefix.emplace(prefix, std::move(found)).first->second;
}

} // namespace flixel
