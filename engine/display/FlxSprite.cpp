/*
 * Turns a graphic and its frames into textured quads on cameras. The loading methods end in
 * setFrames(), which hands the frames to the animation and resets the hitbox and origin to the
 * current frame. In draw(), the animation's index picks the frame, buildQuad() works out world
 * corners and texture coordinates once, and drawQuadOn() places that quad on each camera. Scale,
 * angle, offset, origin, flips and clip are read at draw time, so changing them needs no reload,
 * but the hitbox follows the scale only through updateHitbox().
 */
#include "display/FlxSprite.h"

#include <algorithm>
#include <cmath>

#include "app/FlxG.h"
#include "assets/BitmapFrontEnd.h"
#include "display/FlxCamera.h"
#include "display/FlxImageFrame.h"
#include "display/FlxTileFrames.h"

namespace flixel {

FlxSprite::FlxSprite(double px, double py, const std::string& simpleGraphic) : FlxObject(px, py) {
    if (!simpleGraphic.empty()) loadGraphic(simpleGraphic);
}

FlxSprite& FlxSprite::loadGraphic(const std::string& id, bool animated, int cellWidth, int cellHeight, bool unique,
                                  const std::string& key) {
    std::shared_ptr<FlxGraphic> g;
    // A graphic already cached under key wins and id is not loaded; unique skips this lookup.
    if (!key.empty() && !unique) g = FlxG::bitmap.get(key);
    if (!g) g = FlxG::bitmap.add(id, unique);
    return loadGraphic(std::move(g), animated, cellWidth, cellHeight);
}

FlxSprite& FlxSprite::loadGraphic(std::shared_ptr<BitmapData> bitmap, bool animated, int cellWidth, int cellHeight,
                                  bool unique, const std::string& key) {
    return loadGraphic(FlxG::bitmap.add(std::move(bitmap), key, unique), animated, cellWidth, cellHeight);
}

FlxSprite& FlxSprite::loadGraphic(std::shared_ptr<FlxGraphic> g, bool animated, int cellWidth, int cellHeight) {
    // A null graphic becomes the placeholder, so the steps below can read its size.
    if (!g) g = FlxG::bitmap.placeholder();
    if (!animated) {
        setFrames(FlxImageFrame::fromGraphic(std::move(g)));
        return *this;
    }
    const int gw = g->width(), gh = g->height();
    // Missing sizes give square cells: a 300x100 strip with both at 0 is cut into 100x100 cells,
    // and a width of 50 alone gives 50x50. A cell never exceeds the graphic.
    if (cellWidth <= 0) cellWidth = gh;
    cellWidth = std::min(cellWidth, gw);
    if (cellHeight <= 0) cellHeight = cellWidth;
    cellHeight = std::min(cellHeight, gh);
    setFrames(FlxTileFrames::fromGraphic(std::move(g), cellWidth, cellHeight));
    return *this;
}

FlxSprite& FlxSprite::makeGraphic(int w, int h, FlxColor c, bool unique, const std::string& key) {
    // Unique or keyed requests get a bitmap of the full size, as small ones do, since the caller
    // may go on to use those pixels.
    if (unique || !key.empty() || (w <= SOLID_LIMIT && h <= SOLID_LIMIT)) {
        setFrames(FlxImageFrame::fromGraphic(FlxG::bitmap.create(w, h, c, unique, key)));
        return *this;
    }
    // A shared colour tile stretched to the size: a rectangle however large costs one small
    // texture (edge clamping keeps every sample the colour).
    w = std::max(w, 1);
    h = std::max(h, 1);
    auto tile = FlxG::bitmap.create(SOLID_TILE, SOLID_TILE, c);
    auto collection = std::make_shared<FlxImageFrame>(tile);
    FlxFrame frame;
    frame.name = tile->key;
    // The frame takes the requested size, not the tile's, so buildQuad's texture coordinates pass
    // 1 where the size exceeds SOLID_TILE.
    frame.frame = FlxRect(0, 0, w, h);
    frame.sourceSize = FlxPoint(w, h);
    collection->addFrame(std::move(frame));
    setFrames(std::move(collection));
    return *this;
}

// The animation must get the frames before the sizes are read, because frameWidth() and
// frameHeight() go through its current index. The hitbox becomes the unscaled frame size even when
// scale is not 1, so call updateHitbox() afterwards for a scaled sprite. Null frames drop the
// graphic but leave the hitbox and origin as they were.
void FlxSprite::setFrames(std::shared_ptr<FlxFramesCollection> newFrames) {
    framesCollection = std::move(newFrames);
    graphicRef = framesCollection ? framesCollection->parent : nullptr;
    animation.setFrames(framesCollection);
    if (!framesCollection) return;
    width = frameWidth();
    height = frameHeight();
    centerOrigin();
}

const FlxFrame* FlxSprite::frame() const {
    if (!framesCollection) return nullptr;
    const int i = animation.frameIndex();
    if (i < 0 || i >= static_cast<int>(framesCollection->frames.size())) return nullptr;
    // Points into the collection's vector, so adding a frame to the collection can invalidate it.
    return &framesCollection->frames[static_cast<size_t>(i)];
}

int FlxSprite::frameWidth() const {
    const FlxFrame* f = frame();
    return f ? static_cast<int>(f->sourceSize.x) : 0;
}

int FlxSprite::frameHeight() const {
    const FlxFrame* f = frame();
    return f ? static_cast<int>(f->sourceSize.y) : 0;
}

std::shared_ptr<BitmapData> FlxSprite::pixels() const { return graphicRef ? graphicRef->bitmap : nullptr; }

void FlxSprite::setPixels(std::shared_ptr<BitmapData> bitmap) { loadGraphic(std::move(bitmap)); }

// A side below 1 follows the other to keep the proportions: a 100x50 frame with (200, 0) gets
// scale 2 on both axes. With both sides below 1, or no frame, nothing changes. The hitbox is left
// alone.
void FlxSprite::setGraphicSize(double w, double h) {
    const int fw = frameWidth(), fh = frameHeight();
    if ((w < 1 && h < 1) || fw <= 0 || fh <= 0) return;
    const double sx = w / fw, sy = h / fh;
    scale.set(sx, sy);
    if (w < 1) scale.x = sy;
    else if (h < 1) scale.y = sx;
}

void FlxSprite::updateHitbox() {
    const int fw = frameWidth(), fh = frameHeight();
    width = std::abs(scale.x) * fw;
    height = std::abs(scale.y) * fh;
    // Scaling happens about the origin, so the offset brings the drawn corner back to x, y. A 100
    // px wide frame at scale 2 gives width 200, offset -50 and origin 50: its left edge lands at
    // (0 - 50) * 2 + 50 + x + 50 = x.
    offset.set(-0.5 * (width - fw), -0.5 * (height - fh));
    centerOrigin();
}

void FlxSprite::centerOffsets(bool adjustPosition) {
    // Centres the unscaled frame on the current hitbox: a 100 px frame over a 60 px hitbox gets an
    // offset of 20. Drawing subtracts the offset, so adding it to the position keeps the picture
    // where a zero offset would put it.
    offset.set((frameWidth() - width) * 0.5, (frameHeight() - height) * 0.5);
    if (adjustPosition) {
        x += offset.x;
        y += offset.y;
    }
}

void FlxSprite::centerOrigin() { origin.set(frameWidth() * 0.5, frameHeight() * 0.5); }

namespace {
// Scale, then rotation: the sprite's linear part about its origin.
Affine2D linearPart(const FlxPoint& scale, double angle) {
    // Skipping the rotation keeps the corners exactly upright, which isUprightBox() compares
    // without tolerance.
    if (angle == 0) return Affine2D::scaling(scale.x, scale.y);
    return Affine2D::rotationDegrees(angle).after(Affine2D::scaling(scale.x, scale.y));
}
} // namespace

FlxPoint FlxSprite::getGraphicMidpoint() const {
    const FlxFrame* f = frame();
    const double fw = f ? f->sourceSize.x : 0, fh = f ? f->sourceSize.y : 0;
    double mx, my;
    // The same transform as buildQuad() applied to the frame's centre, so this is the middle of
    // the picture as drawn, not of the hitbox.
    linearPart(scale, angle).applyTo(fw * 0.5 - origin.x, fh * 0.5 - origin.y, mx, my);
    return {mx + origin.x + x - offset.x, my + origin.y + y - offset.y};
}

namespace {

// Four corners that are the corners of their bounding box: an upright rectangle.
bool isUprightBox(const double* vx, const double* vy, double minX, double minY, double maxX, double maxY) {
    for (int i = 0; i < 4; ++i)
        if ((vx[i] != minX && vx[i] != maxX) || (vy[i] != minY && vy[i] != maxY)) return false;
    // Opposite corners must differ on both axes, which rejects a quad collapsed to a line or
    // point.
    return vx[0] != vx[2] && vy[0] != vy[2];
}

// A fill colour under a tint, when the product is exact in bytes (0 or 255 on either side);
// nullopt when the GPU's rounding could differ.
std::optional<uint32_t> tinted(uint32_t fill, FlxColor tint) {
    uint32_t out = fill & 0xFF000000u;
    const uint32_t t = static_cast<uint32_t>(tint);
    for (int shift = 0; shift < 24; shift += 8) {
        // Per channel, 0x80 under 0xFF stays 0x80 and 0xFF under 0x40 gives 0x40, but 0x80 under
        // 0x40 would need rounding and gives no answer.
        const uint32_t f = (fill >> shift) & 0xFF, k = (t >> shift) & 0xFF;
        uint32_t c;
        if (f == 0 || k == 0) c = 0;
        else if (k == 255) c = f;
        else if (f == 255) c = k;
        else return std::nullopt;
        out |= c << shift;
    }
    return out;
}

} // namespace

// Corners come out in world coordinates, before any camera's scroll. False means there is nothing
// to show, and the quad must not be used.
bool FlxSprite::buildQuad(Quad& quad) const {
    const FlxFrame* f = frame();
    if (!f || !graphicRef) return false;
    const double gw = graphicRef->width(), gh = graphicRef->height();
    const double sw = f->shownWidth(), sh = f->shownHeight();
    if (gw <= 0 || gh <= 0 || sw <= 0 || sh <= 0) return false;

    // The trimmed image inside the untrimmed frame, cut by the clip rectangle.
    double l = f->offset.x, t = f->offset.y, r = l + sw, b = t + sh;
    // The clip rectangle is in untrimmed frame coordinates and cuts before mirroring, so on a
    // flipped sprite the clipped part is mirrored with the picture.
    if (clipRect) {
        l = std::max(l, clipRect->x);
        t = std::max(t, clipRect->y);
        r = std::min(r, clipRect->x + clipRect->width);
        b = std::min(b, clipRect->y + clipRect->height);
        if (r <= l || b <= t) return false;
    }

    const auto c = f->sheetCorners();
    const double invW = 1.0 / gw, invH = 1.0 / gh;
    // A flip set on both the sprite and the animation cancels out.
    const bool fx = flipX != animation.flipX();
    const bool fy = flipY != animation.flipY();
    const double fw = f->sourceSize.x, fh = f->sourceSize.y;
    const Affine2D m = linearPart(scale, angle);
    const double px = origin.x + x - offset.x, py = origin.y + y - offset.y;
    const double lx[4] = {l, r, r, l};
    const double ly[4] = {t, t, b, b};
    const double invSw = 1.0 / sw, invSh = 1.0 / sh;
    for (int i = 0; i < 4; ++i) {
        // Where this corner falls in the sheet (rotated frames map turned).
        if (clipRect) {
            // Fractions across and down the trimmed image, applied along its top and left edges in
            // the sheet, which also holds for rotated frames. With an offset of 10 and a shown
            // width of 40, a clip starting at 20 gives s = (20 - 10) / 40 = 0.25.
            const double s = (lx[i] - f->offset.x) * invSw, v = (ly[i] - f->offset.y) * invSh;
            quad.u[i] = static_cast<float>((c[0].x + (c[1].x - c[0].x) * s + (c[3].x - c[0].x) * v) * invW);
            quad.v[i] = static_cast<float>((c[0].y + (c[1].y - c[0].y) * s + (c[3].y - c[0].y) * v) * invH);
        } else {
            // Without a clip each corner matches a sheet corner directly, as both lists run
            // top-left, top-right, bottom-right, bottom-left.
            quad.u[i] = static_cast<float>(c[i].x * invW);
            quad.v[i] = static_cast<float>(c[i].y * invH);
        }
        // Mirrored within the untrimmed frame, then scaled and turned about the origin.
        const double ex = (fx ? fw - lx[i] : lx[i]) - origin.x;
        // Only the position is mirrored; the corner keeps its texture coordinates, and that is
        // what flips the picture.
        const double ey = (fy ? fh - ly[i] : ly[i]) - origin.y;
        double wx, wy;
        m.applyTo(ex, ey, wx, wy);
        quad.x[i] = wx + px;
        quad.y[i] = wy + py;
    }
    return true;
}

void FlxSprite::drawQuadOn(FlxCamera& camera, const Quad& quad, const DrawState& state) const {
    const double a = alpha * camera.alpha;
    // Rounds to the nearest byte, so 0.5 becomes 128; anything that rounds to 0 is skipped as
    // invisible.
    const auto alphaByte = static_cast<uint8_t>(a * 255 + 0.5);
    if (alphaByte == 0) return;
    const double sx = camera.scroll.x * scrollFactor.x, sy = camera.scroll.y * scrollFactor.y;
    const Affine2D& d = camera.displayTransform();
    double vx[4], vy[4];
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        d.applyTo(quad.x[i] - sx, quad.y[i] - sy, vx[i], vy[i]);
        minX = std::min(minX, vx[i]);
        maxX = std::max(maxX, vx[i]);
        minY = std::min(minY, vy[i]);
        maxY = std::max(maxY, vy[i]);
    }
    // Tests the bounding box, so a turned quad may pass with only an empty corner of its box in
    // view.
    if (!camera.overlapsView(minX, minY, maxX, maxY)) return;
    // Each condition rules out something beneath showing through. The upright test matters because
    // a turned quad can leave gaps although its bounding box covers the view.
    if (alphaByte == 255 && state.blend == BlendMode::NORMAL && !state.shader && camera.coversView(minX, minY, maxX, maxY) &&
        isUprightBox(vx, vy, minX, minY, maxX, maxY) && graphicRef->bitmap && graphicRef->bitmap->knownOpaque()) {
        // Opaque over the whole view: what was drawn beneath is hidden, and a fill in the
        // background's own colour adds nothing to the clear.
        uint32_t fill = 0;
        std::optional<uint32_t> shown;
        // Stays empty when the bitmap has no single known colour or the tint is not exact.
        if (graphicRef->bitmap->knownUniform(fill)) shown = tinted(fill, color);
        // When the camera reports the cover as dealt with, no quad is pushed.
        if (camera.coverView(shown)) return;
    }

    // Starts from the camera's own state, so whatever else it carries is kept, and replaces only
    // what the sprite decides.
    DrawState s = camera.baseState();
    s.texture = state.texture;
    s.blend = state.blend;
    s.shader = state.shader;
    s.smoothing = state.smoothing;
    // Tint and alpha travel in the vertices, so sprites differing only in these pass the same
    // state to pushQuad.
    const uint32_t rgba = packVertexColor(color.red(), color.green(), color.blue(), alphaByte);
    Vertex* v = camera.pushQuad(s);
    for (int i = 0; i < 4; ++i)
        v[i] = {static_cast<float>(vx[i]), static_cast<float>(vy[i]), quad.u[i], quad.v[i], rgba};
}

bool FlxSprite::isOnScreen(const FlxCamera* camera) const {
    if (!camera) camera = FlxG::camera ? FlxG::camera.get()
                                       : (FlxCamera::defaultCameras.empty() ? nullptr : FlxCamera::defaultCameras[0].get());
    Quad quad;
    // A sprite with no quad counts as off screen; alpha and visibility are not looked at.
    if (!camera || !buildQuad(quad)) return false;
    // The camera's transform as it stands now (it is fixed for drawing at the frame's start).
    const double cx = camera->width * 0.5, cy = camera->height * 0.5;
    // The last transform applies first: the view's centre moves to 0, is zoomed and turned, then
    // moves back with the camera's position added. In a 1280 px wide camera at x 0 with zoom 2, a
    // point at 640 stays and one at 740 goes to 840.
    Affine2D d = Affine2D::translation(camera->x + cx, camera->y + cy)
                     .after(Affine2D::rotationDegrees(camera->angle))
                     .after(Affine2D::scaling(camera->zoom, camera->zoom))
                     .after(Affine2D::translation(-cx, -cy));
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i) {
        double px, py;
        d.applyTo(quad.x[i] - camera->scroll.x * scrollFactor.x, quad.y[i] - camera->scroll.y * scrollFactor.y, px, py);
        minX = std::min(minX, px);
        maxX = std::max(maxX, px);
        minY = std::min(minY, py);
        maxY = std::max(maxY, py);
    }
    // Touching the camera's edge does not count as on screen.
    return maxX > camera->x && minX < camera->x + camera->width && maxY > camera->y &&
           minY < camera->y + camera->height;
}

void FlxSprite::update(double elapsed) {
    FlxObject::update(elapsed);
    animation.update(elapsed);
}

void FlxSprite::draw() {
    if (!canDraw() || alpha <= 0) return;
    const auto& cams = getCameras();
    if (cams.empty()) return;
    Quad quad;
    if (!buildQuad(quad)) return;
    DrawState state;
    // Asked for only after buildQuad succeeds, so a sprite with nothing to show triggers no
    // upload.
    state.texture = graphicRef->texture();
    state.blend = blend;
    state.shader = shader.get();
    state.smoothing = antialiasing;
    for (const auto& cam : cams)
        if (cam && cam->canDrawTo()) drawQuadOn(*cam, quad, state);
}

void FlxSprite::destroy() {
    // Gives up this sprite's hold on the frames and graphic; others holding them are unaffected.
    setFrames(nullptr);
    shader = nullptr;
    clipRect.reset();
    FlxObject::destroy();
}

bool FlxSprite::getProperty(std::string_view name, double& out) const {
    if (name == "alpha") out = alpha;
    else if (name == "scale.x") out = scale.x;
    else if (name == "scale.y") out = scale.y;
    else if (name == "offset.x") out = offset.x;
    else if (name == "offset.y") out = offset.y;
    else if (name == "origin.x") out = origin.x;
    else if (name == "origin.y") out = origin.y;
    else if (name == "frameWidth") out = frameWidth();
    else if (name == "frameHeight") out = frameHeight();
    else return FlxObject::getProperty(name, out);
    return true;
}

// Setting scale by name leaves the hitbox as it is. The frame sizes can be read by name but have
// no case here, so they pass on to FlxObject.
bool FlxSprite::setProperty(std::string_view name, double value) {
    if (name == "alpha") alpha = value;
    else if (name == "scale.x") scale.x = value;
    else if (name == "scale.y") scale.y = value;
    else if (name == "offset.x") offset.x = value;
    else if (name == "offset.y") offset.y = value;
    else if (name == "origin.x") origin.x = value;
    else if (name == "origin.y") origin.y = value;
    else return FlxObject::setProperty(name, value);
    return true;
}

} // namespace flixel
