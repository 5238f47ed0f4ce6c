/*
 * Draws a bitmap as one textured quad, placed and faded by the context handed to render. The
 * graphic is kept between draws and replaced only when bitmapData points to another object.
 */
#include "app/Bitmap.h"

#include <algorithm>
#include <cmath>

#include "display/FlxGraphic.h"

namespace flixel {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smooth) : bitmapData(std::move(data)), smoothing(smooth) {}

Bitmap::~Bitmap() = default;

void Bitmap::render(DisplayRenderContext& context) {
    if (!context.renderer || !bitmapData || bitmapData->width() <= 0 || bitmapData->height() <= 0) return;
    // A new bitmap object needs a graphic of its own; the same one re-uploads by version.
    if (!graphic || graphic->bitmap != bitmapData) graphic = FlxGraphic::fromBitmapData(bitmapData);
    uint32_t texture = graphic->texture();
    if (texture == 0) return;

    DrawState state;
    state.texture = texture;
    state.smoothing = smoothing;
    context.fullScissor(state);

    double x0, y0, x1, y1;
    // Mapping two opposite corners is enough, since the quad's edges stay parallel to the axes.
    context.toGame(0, 0, x0, y0);
    context.toGame(bitmapData->width(), bitmapData->height(), x1, y1);
    // The clamp keeps the product within a byte: alpha 0.5 gives 127.5, which rounds to 128.
    const uint8_t a = static_cast<uint8_t>(std::lround(std::clamp(context.alpha, 0.0, 1.0) * 255));
    const uint32_t c = packVertexColor(255, 255, 255, a);
    const float l = static_cast<float>(x0), t = static_cast<float>(y0);
    const float r = static_cast<float>(x1), b = static_cast<float>(y1);
    quad[0] = {l, t, 0, 0, c};
    quad[1] = {r, t, 1, 0, c};
    quad[2] = {r, b, 1, 1, c};
    quad[3] = {l, b, 0, 1, c};
    context.renderer->drawQuads(state, quad, 1);
}

} // namespace flixel
