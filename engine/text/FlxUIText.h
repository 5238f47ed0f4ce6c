#pragma once

#include <string_view>

#include "text/FlxText.h"

namespace flixel {

// The UI kit's label: a plain text.
class FlxUIText : public FlxText {
public:
    FlxUIText(double x = 0, double y = 0, double width = 0, std::string_view text = "", int size = 8,
              bool embeddedFont = true)
        : FlxText(x, y, width, text, size, embeddedFont) {}
};

} // namespace flixel
