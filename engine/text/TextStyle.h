#pragma once

#include <cstdint>

#include "text/FlxTextAlign.h"
#include "text/FlxTextBorderStyle.h"

namespace flixel {

class FontFace;

// Everything that decides how a text looks, apart from the text itself.
struct TextStyle {
    // Null is the default face.
    FontFace* face = nullptr;
    int size = 8;
    // Only the RGB part is used; the object's alpha fades the text.
    uint32_t color = 0xFFFFFFFF;
    FlxTextAlign alignment = FlxTextAlign::LEFT;
    FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE;
    double borderSize = 1;
    // Copies per pixel of borderSize for OUTLINE and SHADOW.
    double borderQuality = 1;
    uint32_t borderColor = 0x00000000;
    // 0 or less: as wide as the text.
    double fieldWidth = 0;
    // Breaks lines at spaces to fit fieldWidth (only with a fieldWidth).
    bool wordWrap = true;

    bool operator==(const TextStyle&) const = default;
};

} // namespace flixel
