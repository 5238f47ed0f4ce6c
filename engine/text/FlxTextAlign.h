/*
 * Alignment values for text and a constexpr lookup from a name; no match is an error, since every
 * other input falls through to LEFT.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace flixel {

enum class FlxTextAlign : uint8_t { LEFT, CENTER, RIGHT, JUSTIFY };

// "left", "center", "right" or "justify" (any case); anything else is LEFT.
constexpr FlxTextAlign flxTextAlignFromString(std::string_view name) {
    // Only name is folded to lower case, and only A to Z, so word must already be lower case.
    auto is = [&](std::string_view word) {
        if (name.size() != word.size()) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            char c = name[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (is("center")) return FlxTextAlign::CENTER;
    if (is("right")) return FlxTextAlign::RIGHT;
    if (is("justify")) return FlxTextAlign::JUSTIFY;
    return FlxTextAlign::LEFT;
}

} // namespace flixel
