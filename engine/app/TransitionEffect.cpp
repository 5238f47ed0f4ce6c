/*
 * Times one screen transition and draws its cover. start sets the data, mode and clock, update
 * advances the clock and fires the finish callback once, and draw turns progress into quads. Both
 * drawing styles and coverAt share the same geometry: sweepFor reduces the direction to an axis,
 * sign and length, and coverAlong gives the cover from 0 to 1 at a distance along that sweep.
 */
#include "app/TransitionEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/GraphicTransTileDiamond.h"
#include "display/FlxGraphic.h"

namespace flixel {

namespace {
// The band of soft edge that leads the cover, as a fraction of the swept length.
constexpr double BAND = 0.5;
// Float sums of frame times land a hair short of the duration.
constexpr double EPSILON = 1e-9;

} // namespace

void TransitionEffect::start(std::shared_ptr<TransitionData> transition, Mode m, std::function<void()> finish,
                             double startProgress) {
    data = std::move(transition);
    mode = m;
    onFinish = std::move(finish);
    done = false;
    time = 0;
    if (!data) return;
    // A start at 0.7 of a 0.5 second transition sets the clock to 0.35, leaving 0.15 seconds to
    // play.
    time = std::clamp(startProgress, 0.0, 1.0) * std::max(0.0, data->duration);
    if (data->type == TransitionType::TILES) tile = data->tileData.asset ? data->tileData.asset : GraphicTransTileDiamond::graphic();
}

void TransitionEffect::stop() {
    data = nullptr;
    onFinish = nullptr;
    done = false;
    time = 0;
}

double TransitionEffect::progress() const {
    if (!data) return 0;
    // A zero duration counts as complete at once, though the finish callback still waits for the
    // next update.
    if (done || data->duration <= 0) return 1;
    return std::clamp(time / data->duration, 0.0, 1.0);
}

void TransitionEffect::update(double elapsed) {
    if (!data || done) return;
    time += std::max(0.0, elapsed);
    if (time + EPSILON < data->duration) return;
    // Set before the callback runs, because a start inside it resets done to false and a later
    // write would end that new transition. The data stays, so progress holds at 1 until stop or
    // another start.
    done = true;
    // The callback may start another transition or drop this one: take it first.
    auto finish = std::move(onFinish);
    onFinish = nullptr;
    if (finish) finish();
}

FlxRect TransitionEffect::regionFor(int gameWidth, int gameHeight) const {
    // Both sides must be positive; a region with one zero side also falls back to the game area.
    if (data && data->region.width > 0 && data->region.height > 0) return data->region;
    return FlxRect(0, 0, gameWidth, gameHeight);
}

// Picks the dominant axis, with ties going to vertical; only the sign of that component counts,
// not its size. Direction (0, -1) over a region from 0 to 720 gives start 720, sign -1, length 720
// and band 360. A (0, 0) direction returns the default sweep, whose negative axis means a plain
// fade.
TransitionEffect::Sweep TransitionEffect::sweepFor(const FlxRect& region) const {
    Sweep s;
    const FlxPoint dir = data ? data->direction : FlxPoint();
    if (dir.x == 0 && dir.y == 0) return s;
    s.axis = std::abs(dir.y) >= std::abs(dir.x) ? 1 : 0;
    const double component = s.axis == 1 ? dir.y : dir.x;
    s.sign = component > 0 ? 1 : -1;
    const double lo = s.axis == 1 ? region.top() : region.left();
    const double hi = s.axis == 1 ? region.bottom() : region.right();
    s.start = s.sign > 0 ? lo : hi;
    s.length = hi - lo;
    // At least one pixel, since coverAlong divides by it.
    s.band = std::max(1.0, s.length * BAND);
    return s;
}

// The travel includes the band, so the cover starts at none and ends whole over the full length.
// With length 720 and band 360, travel is 1080; at progress 0.5 in OUT mode, distance 180 is fully
// covered, 360 half and 540 not at all. IN is the exact complement, so the cover leaves in the
// same direction as it came.
double TransitionEffect::coverAlong(const Sweep& s, double d) const {
    const double p = progress();
    if (s.axis < 0) return mode == Mode::OUT ? p : 1 - p;
    const double travel = s.length + s.band;
    if (mode == Mode::OUT) return std::clamp((p * travel - d) / s.band, 0.0, 1.0);
    return std::clamp((d - (p * travel - s.band)) / s.band, 0.0, 1.0);
}

double TransitionEffect::coverAt(double gx, double gy, int gameWidth, int gameHeight) const {
    if (!covering()) return 0;
    const FlxRect region = regionFor(gameWidth, gameHeight);
    if (!region.containsPoint(gx, gy)) return 0;
    const Sweep s = sweepFor(region);
    const double coord = s.axis == 0 ? gx : gy;
    // Distance from the edge where the sweep begins, whichever way it runs. Without an axis
    // coverAlong ignores it.
    const double d = s.sign > 0 ? coord - s.start : s.start - coord;
    return coverAlong(s, d);
}

uint32_t TransitionEffect::vertexColor(double cover) const {
    const FlxColor c = data->color;
    // The cover scales the colour's own alpha, so a half-transparent colour never gets more than
    // half opaque.
    const double a = std::clamp(cover, 0.0, 1.0) * c.alphaFloat();
    return packVertexColor(c.red(), c.green(), c.blue(), static_cast<uint8_t>(std::lround(a * 255)));
}

void TransitionEffect::draw(Renderer& renderer, int gameWidth, int gameHeight) {
    if (!covering() || data->type == TransitionType::NONE) return;
    const FlxRect region = regionFor(gameWidth, gameHeight);
    DrawState state;
    // Limits drawing to the game area, as a custom region or the last row and column of tiles may
    // reach past it.
    state.scissorWidth = gameWidth;
    state.scissorHeight = gameHeight;
    quads.clear();
    if (data->type == TransitionType::TILES) drawTiles(renderer, region, state);
    else drawFade(renderer, region, state);
}

void TransitionEffect::drawFade(Renderer& renderer, const FlxRect& region, const DrawState& state) {
    const Sweep s = sweepFor(region);
    const float l = static_cast<float>(region.left()), r = static_cast<float>(region.right());
    const float t = static_cast<float>(region.top()), b = static_cast<float>(region.bottom());
    if (s.axis < 0) {
        const uint32_t c = vertexColor(coverAlong(s, 0));
        quads.insert(quads.end(), {{l, t, 0, 0, c}, {r, t, 0, 0, c}, {r, b, 0, 0, c}, {l, b, 0, 0, c}});
    } else {
        // The cover is linear between the edges of its soft band: cut the sweep there.
        const double p = progress(), travel = s.length + s.band;
        // Trailing edge of the band: the cover is whole on one side of it, none past edge + band.
        const double edge = p * travel - s.band;
        // At progress 0.5 with length 720 and band 360 the edge is 180, giving cuts at 0, 180, 540
        // and 720: in OUT mode a solid strip, a gradient and an empty strip. Near either end of
        // the sweep clamping makes some cuts equal, and those zero-length strips are skipped
        // below.
        std::array<double, 4> cuts{0, s.length, std::clamp(edge, 0.0, s.length),
                                   std::clamp(edge + s.band, 0.0, s.length)};
        std::sort(cuts.begin(), cuts.end());
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            const double d0 = cuts[i], d1 = cuts[i + 1];
            if (d1 - d0 <= 0) continue;
            const double a0 = coverAlong(s, d0), a1 = coverAlong(s, d1);
            if (a0 <= 0 && a1 <= 0) continue;
            double c0 = s.sign > 0 ? s.start + d0 : s.start - d0;
            double c1 = s.sign > 0 ? s.start + d1 : s.start - d1;
            uint32_t k0 = vertexColor(a0), k1 = vertexColor(a1);
            // A sweep towards lower coordinates yields its ends reversed. The colours are swapped
            // along with the positions so the gradient keeps its direction.
            if (c0 > c1) {
                std::swap(c0, c1);
                std::swap(k0, k1);
            }
            const float f0 = static_cast<float>(c0), f1 = static_cast<float>(c1);
            if (s.axis == 1)
                quads.insert(quads.end(), {{l, f0, 0, 0, k0}, {r, f0, 0, 0, k0}, {r, f1, 0, 0, k1}, {l, f1, 0, 0, k1}});
            else
                quads.insert(quads.end(), {{f0, t, 0, 0, k0}, {f1, t, 0, 0, k1}, {f1, b, 0, 0, k1}, {f0, b, 0, 0, k0}});
        }
    }
    if (!quads.empty()) renderer.drawQuads(state, quads.data(), quads.size() / 4);
}

void TransitionEffect::drawTiles(Renderer& renderer, const FlxRect& region, DrawState state) {
    const int tw = std::max(1, data->tileData.width), th = std::max(1, data->tileData.height);
    // Rounded up so that a partial cell is still covered: 720 pixels of height with 32 pixel tiles
    // give 23 rows, the last reaching to 736.
    const int cols = static_cast<int>(std::ceil(region.width / tw));
    const int rows = static_cast<int>(std::ceil(region.height / th));
    const Sweep s = sweepFor(region);
    // Whole cells first (plain colour), then the growing tiles (the tile's texture).
    std::vector<Vertex>& solid = quads;
    std::vector<Vertex>& grow = tileQuads;
    grow.clear();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const double x = region.x + col * tw, y = region.y + row * th;
            const double cx = x + tw / 2.0, cy = y + th / 2.0;
            // Each cell takes one cover value, measured at its centre, so it grows as a unit.
            const double coord = s.axis == 0 ? cx : cy;
            const double cover = coverAlong(s, s.sign > 0 ? coord - s.start : s.start - coord);
            if (cover <= 0) continue;
            // Full strength throughout: here the cover sets a tile's size, not its opacity.
            const uint32_t k = vertexColor(1);
            if (cover >= 1) {
                const float l = static_cast<float>(x), t = static_cast<float>(y);
                const float r = static_cast<float>(x + tw), b = static_cast<float>(y + th);
                solid.insert(solid.end(), {{l, t, 0, 0, k}, {r, t, 1, 0, k}, {r, b, 1, 1, k}, {l, b, 0, 1, k}});
                continue;
            }
            // A diamond twice the cell's size just covers the cell.
            const double hw = tw * cover, hh = th * cover;
            // hw and hh are half sizes: at cover 0.5 a 32 pixel cell gets a tile 32 pixels wide,
            // and close to 1 nearly 64, overlapping its neighbours.
            const float l = static_cast<float>(cx - hw), t = static_cast<float>(cy - hh);
            const float r = static_cast<float>(cx + hw), b = static_cast<float>(cy + hh);
            grow.insert(grow.end(), {{l, t, 0, 0, k}, {r, t, 1, 0, k}, {r, b, 1, 1, k}, {l, b, 0, 1, k}});
        }
    }
    // Solid cells go out before the texture is set on the state, which is a by-value copy, so the
    // change does not reach the caller.
    if (!solid.empty()) renderer.drawQuads(state, solid.data(), solid.size() / 4);
    if (!grow.empty() && tile) {
        state.texture = tile->texture();
        state.smoothing = true;
        // With no texture the growing tiles are left out, while the solid cells still show.
        if (state.texture != 0) renderer.drawQuads(state, grow.data(), grow.size() / 4);
    }
}

} // namespace flixel
