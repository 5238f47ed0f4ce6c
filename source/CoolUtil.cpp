/*
 * Holds small text helpers and the menu labels of the named difficulties. coolTextFile loads an
 * asset and hands it to splitLines, while difficultyString looks up the current story difficulty
 * in difficultyArray.
 */
#include "CoolUtil.h"

#include "PlayHandover.h"
#include "Weeks.h"
#include "assets/Assets.h"
#include "util/FlxStringUtil.h"
#include "util/Std.h"

const std::vector<std::string> CoolUtil::difficultyArray = [] {
    std::vector<std::string> names;
    for (const content::Difficulty& d : content::namedDifficulties()) names.emplace_back(d.menuLabel);
    return names;
}();

std::string CoolUtil::trim(std::string_view text) { return flixel::Std::trim(text); }

std::vector<std::string> CoolUtil::splitLines(std::string_view text) {
    std::string whole = trim(text);
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        size_t nl = whole.find('\n', pos);
        // Pushed before the end test, so an empty text still gives one empty line; blank lines
        // inside the text are kept too.
        lines.push_back(trim(std::string_view(whole).substr(pos, nl == std::string::npos ? std::string::npos : nl - pos)));
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return lines;
}

std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
    auto text = flixel::Assets::getText(path);
    // A failed load gives no lines at all, unlike an empty asset, which gives one.
    if (!text) return {};
    return splitLines(*text);
}

std::optional<std::string> CoolUtil::difficultyString() {
    int d = PlayHandover::current.storyDifficulty;
    if (d < 0 || d >= static_cast<int>(difficultyArray.size())) return std::nullopt;
    return difficultyArray[static_cast<size_t>(d)];
}

// The end is exclusive: max 5 and min 2 give 2, 3, 4.
std::vector<int> CoolUtil::numberArray(int max, int min) {
    std::vector<int> out;
    for (int i = min; i < max; ++i) out.push_back(i);
    return out;
}

std::string CoolUtil::toLower(std::string_view text) { return flixel::FlxStringUtil::toLowerCase(text); }

std::string CoolUtil::toUpper(std::string_view text) { return flixel::FlxStringUtil::toUpperCase(text); }
