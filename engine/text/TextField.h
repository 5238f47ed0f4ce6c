#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/DisplayObject.h"
#include "text/TextRasterizer.h"
#include "text/TextStyle.h"

namespace flixel {

class FlxGraphic;

// A plain text field on the display list, above the game (the FPS counter). It is as wide as
// its text unless given a width, and always as tall; its pixels are drawn again only when the
// text or the format changes.
class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;

    const std::string& text() const { return content; }
    void setText(std::string_view text);

    // The RGB of the colour (0xRRGGBB; an alpha byte is ignored).
    uint32_t textColor() const { return style.color & 0x00FFFFFF; }
    void setTextColor(uint32_t color);
    // Font by family or path (FontRegistry), size in pixels, colour as for setTextColor.
    void setTextFormat(std::string_view font, int size, uint32_t color);
    const std::string& font() const { return fontName; }
    int size() const { return style.size; }
    // 0 or less: as wide as the text (the default).
    void setFieldWidth(double width);
    bool wordWrap() const { return style.wordWrap; }
    void setWordWrap(bool on);

    double textWidth() const { return rasterizer.textWidth(); }
    double textHeight() const { return rasterizer.textHeight(); }
    double contentWidth() const override { return rasterizer.width(); }
    double contentHeight() const override { return rasterizer.height(); }
    // The field's pixels as last drawn (tests read them).
    const BitmapData* bitmapData() const { return bitmap.get(); }

    void render(DisplayRenderContext& context) override;

private:
    void regenerate();

    std::string content;
    std::string fontName;
    TextStyle style;
    TextRasterizer rasterizer;
    std::shared_ptr<BitmapData> bitmap;
    std::shared_ptr<FlxGraphic> graphic;
};

} // namespace flixel
