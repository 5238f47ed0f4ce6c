/*
 * Keeps a string rasterised in a bitmap and draws that bitmap as one textured quad. The setters
 * store a new value and call regenerate(), which lays out the text, redraws the pixels and keeps
 * the graphic in step with the bitmap. render() only reads those results, so a frame without a
 * change costs no text work.
 */
#include "text/TextField.h"

#include <algorithm>
#include <cmath>

#include "display/BitmapData.h"
#include "display/FlxGraphic.h"
#include "text/FontRegistry.h"

namespace flixel {

TextField::TextField() : fontName(FontRegistry::DEFAULT_FONT) {
    style.face = &FontRegistry::find(fontName);
    style.size = 12;
    style.color = 0x000000;
    style.wordWrap = false;
    regenerate();
}

TextField::~TextField() = default;

void TextField::setText(std::string_view text) {
    if (text == content) return;
    content.assign(text);
    regenerate();
}

void TextField::setTextColor(uint32_t color) {
    color &= 0x00FFFFFF;
    if (color == (style.color & 0x00FFFFFF)) return;
    style.color = color;
    regenerate();
}

void TextField::setTextFormat(std::string_view font, int size, uint32_t color) {
    fontName.assign(font);
    style.face = &FontRegistry::find(fontName);
    // A size of 0 or less becomes 1.
    style.size = std::max(1, size);
    style.color = color & 0x00FFFFFF;
    regenerate();
}

void TextField::setFieldWidth(double width) {
    if (width == style.fieldWidth) return;
    style.fieldWidth = width;
    regenerate();
}

void TextField::setWordWrap(bool on) {
    if (on == style.wordWrap) return;
    style.wordWrap = on;
    regenerate();
}

void TextField::regenerate() {
    // Layout must come first, since it fixes the bitmap size that renderInto() compares with.
    rasterizer.layout(content, style);
    auto drawn = rasterizer.renderInto(bitmap);
    // The same pointer comes back while the size is unchanged, so the graphic can stay; a new
    // bitmap needs a new graphic.
    if (drawn != bitmap || !graphic) {
        bitmap = std::move(drawn);
        graphic = FlxGraphic::fromBitmapData(bitmap);
    }
}

void TextField::render(DisplayRenderContext& context) {
    if (!context.renderer || !graphic || content.empty()) return;
    const uint32_t texture = graphic->texture();
    if (texture == 0) return;
    const double w = bitmap->width();
    const double h = bitmap->height();
    double x0, y0, x1, y1;
    context.toGame(0, 0, x0, y0);
    // Only two opposite corners are mapped, so the quad stays axis-aligned.
    context.toGame(w, h, x1, y1);
    // An alpha of 0.5 gives 127.5, which rounds to 128 and a tint of 0x80FFFFFF.
    const uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(context.alpha, 0.0, 1.0) * 255));
    // White tint (bytes R, G, B, A) with the field's alpha.
    const uint32_t tint = (a << 24) | 0x00FFFFFF;
    const Vertex quad[4] = {
        {static_cast<float>(x0), static_cast<float>(y0), 0, 0, tint},
        {static_cast<float>(x1), static_cast<float>(y0), 1, 0, tint},
        {static_cast<float>(x1), static_cast<float>(y1), 1, 1, tint},
        {static_cast<float>(x0), static_cast<float>(y1), 0, 1, tint},
    };
    DrawState state;
    state.texture = texture;
    context.fullScissor(state);
    context.renderer->drawQuads(state, quad, 1);
}

} // namespace flixel
