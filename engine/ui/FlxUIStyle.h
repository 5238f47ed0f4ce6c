#pragma once

#include <cstdint>

namespace flixel {

// The widget kit's one look: a sans face, a dark flat palette and an accent for focus and
// presses.
struct FlxUIStyle {
    static constexpr const char* FONT = "_sans";
    static constexpr int LABEL_SIZE = 10;

    static constexpr uint32_t PANEL = 0xFF2C2F36;
    static constexpr uint32_t PANEL_EDGE = 0xFF17191D;
    static constexpr uint32_t TAB = 0xFF3B3F47;
    static constexpr uint32_t FACE = 0xFF4A4F59;
    static constexpr uint32_t FACE_HOVER = 0xFF5D6370;
    static constexpr uint32_t FACE_PRESSED = 0xFF2F6DCC;
    static constexpr uint32_t FIELD = 0xFF17191D;
    static constexpr uint32_t EDGE = 0xFF101114;
    static constexpr uint32_t ACCENT = 0xFF5B9BFF;
    static constexpr uint32_t TEXT = 0xFFE9EBEE;
    static constexpr uint32_t TEXT_DIM = 0xFFA3A9B2;
    static constexpr uint32_t WARNING = 0xFFFF8A7A;
};

} // namespace flixel
