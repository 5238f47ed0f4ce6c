#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "display/FlxSprite.h"
#include "text/FlxTextAlign.h"
#include "text/FlxTextBorderStyle.h"
#include "text/TextRasterizer.h"
#include "text/TextStyle.h"

namespace flixel {

// A sprite that shows a text drawn with FreeType. Every change lays the text out at once, so
// width and height are right straight after it; the pixels are drawn again before the next
// draw, and only when the text or its format changed. `color` is the text colour (the border
// keeps its own); alpha and scrollFactor work as on any sprite. The bitmap (pixels()) is kept
// when the text changes size and may be larger than the text: the frame is its top left.
class FlxText : public FlxSprite {
public:
    // fieldWidth 0 or less makes the text as wide as it is (autoSize). embeddedFont is kept
    // for the callers' sake: every font is embedded.
    FlxText(double x = 0, double y = 0, double fieldWidth = 0, std::string_view text = "", int size = 8,
            bool embeddedFont = true);

    const std::string& text() const { return content; }
    void setText(std::string_view text);

    int size() const { return style.size; }
    void setSize(int size);
    // A family name ("VCR OSD Mono") or a path ("assets/fonts/vcr.ttf"); unknown names show
    // the default font (logged once).
    const std::string& font() const { return fontName; }
    void setFont(std::string_view font);
    FlxTextAlign alignment() const { return style.alignment; }
    void setAlignment(FlxTextAlign alignment);
    // "left", "right", "center" or "justify".
    void setAlignment(std::string_view alignment);

    FlxTextBorderStyle borderStyle() const { return style.borderStyle; }
    uint32_t borderColor() const { return style.borderColor; }
    double borderSize() const { return style.borderSize; }
    double borderQuality() const { return style.borderQuality; }
    void setBorderStyle(FlxTextBorderStyle borderStyle, uint32_t color = 0x00000000, double size = 1,
                        double quality = 1);
    void setBorderColor(uint32_t color);
    void setBorderSize(double size);
    void setBorderQuality(double quality);

    double fieldWidth() const { return style.fieldWidth; }
    // 0 or less: as wide as the text.
    void setFieldWidth(double width);
    bool autoSize() const { return style.fieldWidth <= 0; }
    // true drops the field width; false keeps the current width as the field width.
    void setAutoSize(bool on);
    bool wordWrap() const { return style.wordWrap; }
    void setWordWrap(bool on);

    // An empty font keeps the current one.
    FlxText& setFormat(std::string_view font = "", int size = 8, uint32_t color = FlxColor::WHITE,
                       FlxTextAlign alignment = FlxTextAlign::LEFT,
                       FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE,
                       uint32_t borderColor = FlxColor::TRANSPARENT, bool embeddedFont = true);
    FlxText& setFormat(std::string_view font, int size, uint32_t color, std::string_view alignment,
                       FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE,
                       uint32_t borderColor = FlxColor::TRANSPARENT, bool embeddedFont = true);

    // The widest line and the height of all lines, in pixels.
    double textWidth() const { return rasterizer.textWidth(); }
    double textHeight() const { return rasterizer.textHeight(); }
    int numLines() const { return rasterizer.lineCount(); }
    // The drawn pixels relative to the text's top left corner, before scaling.
    TextRasterizer::Box inkBounds() const {
        TextRasterizer::Box b = rasterizer.inkBounds();
        b.x -= rasterizer.borderPad();
        b.y -= rasterizer.borderPad();
        return b;
    }
    // Bitmap x where a line starts (after alignment).
    int lineX(int line) const { return rasterizer.lineX(line); }
    // The width another text would take on one line in this text's format.
    double measure(std::string_view text) const;

    // Gives the text's bitmap room for the sample in the current format, kept from then on: a
    // text that will show lines up to that size never makes a new bitmap while it is shown.
    void reserveFor(std::string_view sample);

    // Draws the pixels now if anything changed (draw() does it by itself).
    void drawFrame(bool force = false);

    void draw() override;
    void destroy() override;

protected:
    // Lays the text out again and resizes the graphic when its size changed.
    void relayout();
    // Keeps or grows the bitmap for the last layout and shows its top left.
    void fitBitmap();

    std::string content;
    std::string fontName;
    TextStyle style;
    TextRasterizer rasterizer;
    std::shared_ptr<BitmapData> bitmap;
    bool pixelsDirty = true;
    uint32_t drawnColor = 0;
    // Room the bitmap keeps whatever the text (reserveFor).
    int reservedWidth = 0;
    int reservedHeight = 0;
};

} // namespace flixel
