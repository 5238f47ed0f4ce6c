#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "text/FontFace.h"
#include "text/TextStyle.h"

namespace flixel {

class BitmapData;

// Lays a UTF-8 text out left to right (kerning, word wrap, "\n" lines, alignment) and draws
// it with its border into a bitmap. Its buffers are kept between calls, so laying out and
// drawing a text of a similar length again allocates nothing.
class TextRasterizer {
public:
    // Empty margin around the text inside the field, as text fields have.
    static constexpr int GUTTER = 2;

    // Lays the text out; width() and height() then give the bitmap it needs.
    void layout(std::string_view utf8, const TextStyle& style);

    // The bitmap: the field plus the border's room on every side.
    int width() const { return bitmapWidth; }
    int height() const { return bitmapHeight; }
    // The field: fieldWidth, or the text's width plus the gutters.
    int fieldWidth() const { return fieldW; }
    int fieldHeight() const { return fieldH; }
    // The border's room on every side of the field inside the bitmap.
    int borderPad() const { return pad; }
    // The widest line and the lines' total height, in pixels.
    int textWidth() const { return textW; }
    int textHeight() const { return textH; }
    int lineCount() const { return static_cast<int>(lines.size()); }
    // The drawn pixels of the last layout (glyphs and their border), in bitmap pixels; empty
    // (w = h = 0) for a text that draws nothing.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Box inkBounds() const;
    // Bitmap x of a line's first pen position.
    int lineX(int line) const;
    int lineWidth(int line) const;

    // Sizes the work buffers for drawing bitmaps of up to this many pixels.
    void reserve(size_t pixels);

    // Changes the text colour for the next render without laying out again.
    void setTextColor(uint32_t color) { style.color = color; }
    void setBorderColor(uint32_t color) { style.borderColor = color; }
    // Draws the last layout into the top left width() x height() of a bitmap at least that
    // large, replacing every pixel of it; the rest of the bitmap is cleared but for the column
    // and the row next to the text, which repeat its edge (sampled as a clamped edge would be).
    void render(BitmapData& target);
    // Draws into current when it has the size, else into a new bitmap, and returns it.
    std::shared_ptr<BitmapData> renderInto(std::shared_ptr<BitmapData> current);

private:
    struct Char {
        char32_t codepoint;
        const FontFace::Glyph* glyph;
    };
    struct Line {
        uint32_t start;
        uint32_t end;
        int32_t width;
        bool paragraphEnd;
        int x;
        int32_t spaceExtra;
    };
    struct Placed {
        const FontFace::Glyph* glyph;
        int x;
        int y;
    };

    void decode(std::string_view utf8);
    int32_t pairKerning(uint32_t left, uint32_t right) const;
    int32_t measure(uint32_t start, uint32_t end) const;
    void breakParagraph(uint32_t start, uint32_t end, bool wrap, int32_t available);
    void buildBorder();
    void clampEdges(BitmapData& target);

    TextStyle style;
    FontFace::Sized* sized = nullptr;
    int pad = 0;
    int bitmapWidth = 1;
    int bitmapHeight = 1;
    int fieldW = 0;
    int fieldH = 0;
    int textW = 0;
    int textH = 0;

    std::vector<Char> chars;
    std::vector<Line> lines;
    std::vector<Placed> placed;
    std::vector<uint8_t> mask;
    std::vector<uint8_t> borderMask;
    std::vector<uint8_t> scratch;
};

} // namespace flixel
