#include "CoolUtil.h"

#include <cctype>

#include "PlayState.h"
#include "assets/Assets.h"

const std::vector<std::string> CoolUtil::difficultyArray = {"HARD", "ALT"};

namespace {
bool isTrimmed(char c) { return c == ' ' || (c >= 9 && c <= 13); }
} // namespace

std::string CoolUtil::trim(std::string_view text) {
    size_t start = 0;
    size_t end = text.size();
    while (start < end && isTrimmed(text[start])) ++start;
    while (end > start && isTrimmed(text[end - 1])) --end;
    return std::string(text.substr(start, end - start));
}

std::vector<std::string> CoolUtil::splitLines(std::string_view text) {
    std::string whole = trim(text);
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        size_t nl = whole.find('\n', pos);
        lines.push_back(trim(std::string_view(whole).substr(pos, nl == std::string::npos ? std::string::npos : nl - pos)));
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return lines;
}

std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
    auto text = flixel::Assets::getText(path);
    if (!text) return {};
    return splitLines(*text);
}

std::optional<std::string> CoolUtil::difficultyString() {
    int d = PlayState::storyDifficulty;
    if (d < 0 || d >= static_cast<int>(difficultyArray.size())) return std::nullopt;
    return difficultyArray[static_cast<size_t>(d)];
}

std::vector<int> CoolUtil::numberArray(int max, int min) {
    std::vector<int> out;
    for (int i = min; i < max; ++i) out.push_back(i);
    return out;
}

std::string CoolUtil::toLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string CoolUtil::toUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
