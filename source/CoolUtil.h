#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CoolUtil {
public:
    static const std::vector<std::string> difficultyArray;

    // The lines of a text asset: whole text trimmed, split at "\n", every line trimmed.
    static std::vector<std::string> coolTextFile(const std::string& path);
    // Splits and trims a text the same way.
    static std::vector<std::string> splitLines(std::string_view text);
    // "HARD" / "ALT" for the current story difficulty, nothing otherwise.
    static std::optional<std::string> difficultyString();
    static std::vector<int> numberArray(int max, int min = 0);

    // Removes the character codes 9 to 13 and 32 from both ends.
    static std::string trim(std::string_view text);
    static std::string toLower(std::string_view text);
    static std::string toUpper(std::string_view text);
};
