#include "text/FlxText.h"

#include <algorithm>

#include "display/BitmapData.h"
#include "display/FlxGraphic.h"
#include "text/FontRegistry.h"

namespace flixel {

FlxText::FlxText(double px, double py, double fieldWidth, std::string_view text, int size, bool embeddedFont)
    : FlxSprite(px, py), content(text), fontName(FontRegistry::DEFAULT_FONT) {
    (void)embeddedFont;
    style.face = &FontRegistry::find(fontName);
    style.size = std::max(1, size);
    style.fieldWidth = fieldWidth;
    relayout();
}

void FlxText::relayout() {
    rasterizer.layout(content, style);
    pixelsDirty = true;
    // Same size: the hitbox and origin stay as they are.
    const FlxFrame* shown = frame();
    if (bitmap && shown && graphic() && graphic()->bitmap == bitmap && shown->sourceSize.x == rasterizer.width() &&
        shown->sourceSize.y == rasterizer.height())
        return;
    fitBitmap();
}

void FlxText::fitBitmap() {
    const int w = rasterizer.width(), h = rasterizer.height();
    const int needW = std::max(w, reservedWidth), needH = std::max(h, reservedHeight);
    // Shown as this text's own graphic still (nobody loaded another into the sprite).
    const bool shown = bitmap && graphic() && graphic()->bitmap == bitmap && frames() && !frames()->frames.empty();
    const int roomW = shown ? bitmap->width() : 0, roomH = shown ? bitmap->height() : 0;
    // A text that changes size keeps its bitmap while the text fits in it (a shorter line
    // now may be followed by the longer one again), and grows it by half again at least.
    if (needW > roomW || needH > roomH) {
        int newW = needW, newH = needH;
        if (shown) {
            const auto grown = [](int need, int room) {
                return need <= room ? room : std::max(need, std::min(room + room / 2, BitmapData::MAX_SIDE));
            };
            newW = grown(needW, roomW);
            newH = grown(needH, roomH);
        }
        bitmap = std::make_shared<BitmapData>(newW, newH, true, 0x00000000);
        // Its pixels are made here, not by the first draw into it.
        bitmap->data();
        // The drawing buffers grow with the bitmap, not a little at a time after it.
        rasterizer.reserve(static_cast<size_t>(bitmap->width()) * bitmap->height());
        // Past the bitmap cache: text graphics are private to their text.
        loadGraphic(FlxGraphic::fromBitmapData(bitmap));
    }
    // The text's frame is the top left of its bitmap.
    FlxFrame& f = frames()->frames.front();
    f.frame = FlxRect(0, 0, w, h);
    f.sourceSize = FlxPoint(w, h);
    width = w;
    height = h;
    centerOrigin();
}

void FlxText::reserveFor(std::string_view sample) {
    rasterizer.layout(sample, style);
    reservedWidth = std::max(reservedWidth, rasterizer.width());
    reservedHeight = std::max(reservedHeight, rasterizer.height());
    content.reserve(sample.size());
    rasterizer.layout(content, style);
    pixelsDirty = true;
    fitBitmap();
}

double FlxText::measure(std::string_view text) const {
    static TextRasterizer scratch;
    TextStyle oneLine = style;
    oneLine.fieldWidth = 0;
    oneLine.wordWrap = false;
    scratch.layout(text, oneLine);
    return scratch.textWidth();
}

void FlxText::setText(std::string_view text) {
    if (text == content) return;
    content.assign(text);
    relayout();
}

void FlxText::setSize(int size) {
    size = std::max(1, size);
    if (size == style.size) return;
    style.size = size;
    relayout();
}

void FlxText::setFont(std::string_view font) {
    if (font == fontName) return;
    fontName.assign(font);
    style.face = &FontRegistry::find(fontName);
    relayout();
}

void FlxText::setAlignment(FlxTextAlign alignment) {
    if (alignment == style.alignment) return;
    style.alignment = alignment;
    relayout();
}

void FlxText::setAlignment(std::string_view alignment) { setAlignment(flxTextAlignFromString(alignment)); }

void FlxText::setBorderStyle(FlxTextBorderStyle borderStyle, uint32_t borderColor, double size, double quality) {
    style.borderStyle = borderStyle;
    style.borderColor = borderColor;
    style.borderSize = size;
    style.borderQuality = quality;
    relayout();
}

void FlxText::setBorderColor(uint32_t borderColor) {
    if (borderColor == style.borderColor) return;
    style.borderColor = borderColor;
    pixelsDirty = true;
}

void FlxText::setBorderSize(double size) {
    if (size == style.borderSize) return;
    style.borderSize = size;
    relayout();
}

void FlxText::setBorderQuality(double quality) {
    if (quality == style.borderQuality) return;
    style.borderQuality = quality;
    relayout();
}

void FlxText::setFieldWidth(double width) {
    if (width == style.fieldWidth) return;
    style.fieldWidth = width;
    relayout();
}

void FlxText::setAutoSize(bool on) {
    if (on == autoSize()) return;
    setFieldWidth(on ? 0 : rasterizer.fieldWidth());
}

void FlxText::setWordWrap(bool on) {
    if (on == style.wordWrap) return;
    style.wordWrap = on;
    relayout();
}

FlxText& FlxText::setFormat(std::string_view font, int size, uint32_t textColor, FlxTextAlign alignment,
                            FlxTextBorderStyle borderStyle, uint32_t borderColor, bool embeddedFont) {
    (void)embeddedFont;
    if (!font.empty() && font != fontName) {
        fontName.assign(font);
        style.face = &FontRegistry::find(fontName);
    }
    style.size = std::max(1, size);
    color = textColor;
    style.alignment = alignment;
    style.borderStyle = borderStyle;
    style.borderColor = borderColor;
    relayout();
    return *this;
}

FlxText& FlxText::setFormat(std::string_view font, int size, uint32_t textColor, std::string_view alignment,
                            FlxTextBorderStyle borderStyle, uint32_t borderColor, bool embeddedFont) {
    return setFormat(font, size, textColor, flxTextAlignFromString(alignment), borderStyle, borderColor,
                     embeddedFont);
}

void FlxText::drawFrame(bool force) {
    if (!bitmap) return;
    const uint32_t rgb = color.rgb();
    if (rgb != drawnColor) pixelsDirty = true;
    if (!pixelsDirty && !force) return;
    style.color = rgb;
    rasterizer.setTextColor(rgb);
    // The border colour can change without a new layout.
    rasterizer.setBorderColor(style.borderColor);
    rasterizer.render(*bitmap);
    drawnColor = rgb;
    pixelsDirty = false;
}

void FlxText::draw() {
    if (!canDraw() || alpha <= 0) return;
    drawFrame();
    // The colour is in the pixels already: draw them untinted.
    const FlxColor textColor = color;
    color = FlxColor::WHITE;
    // The field stays at (x, y); a border's room lies around it, outside.
    const int pad = rasterizer.borderPad();
    x -= pad;
    y -= pad;
    FlxSprite::draw();
    x += pad;
    y += pad;
    color = textColor;
}

void FlxText::destroy() {
    FlxSprite::destroy();
    bitmap.reset();
}

} // namespace flixel
