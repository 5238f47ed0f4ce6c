#pragma once

#include "Color.h"
#include "Image.h"

#include <string>

namespace assetgen {

class FontFace;

// Lettering in the house style: a filled word with a thick ink outline, optionally slanted.
class TextArt {
public:
    struct Look {
        Color top = Color::hex(0xFFFFFF);
        Color bottom = Color::hex(0xFFFFFF);
        Color ink = Color::hex(0x1C1530);
        double outline = 8;
        double slant = 0;       // horizontal shear
        double rotation = 0;
        double spacing = 0;
        bool aliased = false;
        Color shadow{0, 0, 0, 0};
    };
    // The word centred in a picture of the given size, at the given font size.
    static Image word(const FontFace& font, const std::string& text, int width, int height, double size, const Look& look);
    // The smallest picture that holds the word with the given margin.
    static Image fitted(const FontFace& font, const std::string& text, double size, const Look& look, int margin = 4);
};

} // namespace assetgen
