/*
 * Draws one graphic repeatedly over an area held in the sprite's width and height. Each draw works
 * out, per camera, the range of columns and rows its view can reach, then passes one quad per
 * repeat to drawQuadOn.
 */
#include "display/FlxTiledSprite.h"

#include <algorithm>
#include <cmath>

#include "display/FlxCamera.h"

namespace flixel {

FlxTiledSprite::FlxTiledSprite(std::shared_ptr<FlxGraphic> tile, double w, double h, bool alongX, bool alongY)
    : FlxSprite(0, 0), repeatX(alongX), repeatY(alongY) {
    // Loading comes first because it sets the hitbox from the graphic, which would overwrite the
    // area size assigned below.
    loadGraphic(std::move(tile));
    width = std::max(0.0, w);
    height = std::max(0.0, h);
}

void FlxTiledSprite::draw() {
    // Reset before the early returns, so a hidden sprite reports 0.
    drawnTiles = 0;
    if (!canDraw() || alpha <= 0 || !graphic()) return;
    const double tw = graphic()->width(), th = graphic()->height();
    if (tw <= 0 || th <= 0 || width <= 0 || height <= 0) return;
    const double areaW = repeatX ? width : std::min(width, tw);
    const double areaH = repeatY ? height : std::min(height, th);
    const double left = x - offset.x, top = y - offset.y;

    DrawState state;
    state.texture = graphic()->texture();
    state.blend = blend;
    state.shader = shader.get();
    state.smoothing = antialiasing;
    for (const auto& cam : getCameras()) {
        if (!cam || !cam->canDrawTo()) continue;
        // The camera's view in this sprite's world, widened for zoom and turn.
        const double zoom = std::max(1e-6, std::fabs(static_cast<double>(cam->zoom)));
        const double turn = cam->angle != 0 ? M_SQRT2 : 1.0;
        const double halfW = cam->width * 0.5 / zoom * turn, halfH = cam->height * 0.5 / zoom * turn;
        const double cx = cam->scroll.x * scrollFactor.x + cam->width * 0.5;
        const double cy = cam->scroll.y * scrollFactor.y + cam->height * 0.5;
        // Columns run from first up to but excluding last, clamped to the area. With 100-wide
        // tiles, left at 0 and a view from 250 to 890, columns 2 to 8 are drawn.
        const double first = std::max(0.0, std::floor((cx - halfW - left) / tw));
        const double last = std::min(std::ceil(areaW / tw), std::ceil((cx + halfW - left) / tw));
        const double firstRow = std::max(0.0, std::floor((cy - halfH - top) / th));
        const double lastRow = std::min(std::ceil(areaH / th), std::ceil((cy + halfH - top) / th));
        for (double row = firstRow; row < lastRow; ++row) {
            const double t = top + row * th, b = top + std::min(areaH, (row + 1) * th);
            for (double col = first; col < last; ++col) {
                const double l = left + col * tw, r = left + std::min(areaW, (col + 1) * tw);
                // A cut repeat samples only the matching part of the texture: a 250-wide area with
                // 100-wide tiles ends in a 50-wide quad with u at 0.5.
                const float u = static_cast<float>((r - l) / tw), v = static_cast<float>((b - t) / th);
                Quad quad{{l, r, r, l}, {t, t, b, b}, {0, u, u, 0}, {0, 0, v, v}};
                drawQuadOn(*cam, quad, state);
                // A repeat sent to two cameras counts twice.
                ++drawnTiles;
            }
        }
    }
}

} // namespace flixel
