#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Alphabet.h"
#include "app/FlxG.h"
#include "display/BitmapData.h"
#include "display/FlxCamera.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"

namespace layout {

// A rectangle on the screen in game pixels, with a name for the failure messages.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string name;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(double w, double h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
    bool outside(double w, double h) const { return x1 <= 0 || y1 <= 0 || x0 >= w || y0 >= h; }
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.name << " [" << b.x0 << ", " << b.y0 << " - " << b.x1 << ", " << b.y1 << "]";
}

// Where the object's camera puts a point of the world with this scroll factor.
inline void toScreen(const flixel::FlxObject& o, double& x, double& y) {
    const auto& cams = o.getCameras();
    const flixel::FlxCamera* cam = cams.empty() ? flixel::FlxG::camera.get() : cams.front().get();
    if (!cam) return;
    x -= cam->scroll.x * o.scrollFactor.x;
    y -= cam->scroll.y * o.scrollFactor.y;
    const double zoom = cam->zoom;
    const double cx = cam->width / 2.0, cy = cam->height / 2.0;
    x = cam->x + cx + (x - cx) * zoom;
    y = cam->y + cy + (y - cy) * zoom;
}

// The drawn pixels of a text (glyphs and border).
inline Box textInk(const flixel::FlxText& t, const std::string& name) {
    const auto ink = t.inkBounds();
    Box b{t.x - t.offset.x + ink.x, t.y - t.offset.y + ink.y, 0, 0, name};
    b.x1 = b.x0 + ink.w * t.scale.x;
    b.y1 = b.y0 + ink.h * t.scale.y;
    toScreen(t, b.x0, b.y0);
    toScreen(t, b.x1, b.y1);
    return b;
}

// The opaque pixels of a sprite's current frame, placed as the sprite draws it (offset, origin,
// scale and mirroring; no rotation).
inline Box spriteInk(const flixel::FlxSprite& s, const std::string& name) {
    Box b{0, 0, 0, 0, name};
    const flixel::FlxFrame* f = s.frame();
    auto bitmap = s.pixels();
    if (!f || !bitmap || f->rotated) return b;
    // Opaque bounds of a frame, cached by the region it reads.
    static std::map<std::tuple<const void*, int, int, int, int>, std::array<int, 4>> cache;
    const int fx = static_cast<int>(f->frame.x), fy = static_cast<int>(f->frame.y);
    const int fw = static_cast<int>(f->frame.width), fh = static_cast<int>(f->frame.height);
    auto key = std::make_tuple(static_cast<const void*>(bitmap.get()), fx, fy, fw, fh);
    auto it = cache.find(key);
    if (it == cache.end()) {
        int x0 = fw, y0 = fh, x1 = 0, y1 = 0;
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x)
                if ((bitmap->getPixel32(fx + x, fy + y) >> 24) > 24) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1);
                    y1 = std::max(y1, y + 1);
                }
        it = cache.emplace(key, std::array<int, 4>{x0, y0, x1, y1}).first;
    }
    auto [ix0, iy0, ix1, iy1] = it->second;
    if (ix1 <= ix0) return b;
    // In the untrimmed frame.
    double lx0 = f->offset.x + ix0, lx1 = f->offset.x + ix1, ly0 = f->offset.y + iy0, ly1 = f->offset.y + iy1;
    if (s.flipX) {
        const double fwU = s.frameWidth();
        std::tie(lx0, lx1) = std::make_pair(fwU - lx1, fwU - lx0);
    }
    const double px = s.x - s.offset.x, py = s.y - s.offset.y;
    b.x0 = px + s.origin.x + (lx0 - s.origin.x) * s.scale.x;
    b.x1 = px + s.origin.x + (lx1 - s.origin.x) * s.scale.x;
    b.y0 = py + s.origin.y + (ly0 - s.origin.y) * s.scale.y;
    b.y1 = py + s.origin.y + (ly1 - s.origin.y) * s.scale.y;
    if (b.x1 < b.x0) std::swap(b.x0, b.x1);
    if (b.y1 < b.y0) std::swap(b.y0, b.y1);
    toScreen(s, b.x0, b.y0);
    toScreen(s, b.x1, b.y1);
    return b;
}

// A letter row: the union of its letters' frames (the letter frames are cut to their ink).
inline Box rowBox(const Alphabet& row) {
    Box b{1e9, 1e9, -1e9, -1e9, "row \"" + row.text + "\""};
    for (const auto& letter : row.members) {
        if (!letter || !letter->visible) continue;
        double x0 = letter->x - letter->offset.x, y0 = letter->y - letter->offset.y;
        double x1 = x0 + letter->frameWidth() * letter->scale.x, y1 = y0 + letter->frameHeight() * letter->scale.y;
        toScreen(*letter, x0, y0);
        toScreen(*letter, x1, y1);
        b.x0 = std::min(b.x0, x0);
        b.y0 = std::min(b.y0, y0);
        b.x1 = std::max(b.x1, x1);
        b.y1 = std::max(b.y1, y1);
    }
    if (b.x1 < b.x0) b = Box{0, 0, 0, 0, b.name};
    return b;
}

// Every text and letter row a player sees on this object and its members (visible, existing,
// not faded out), in drawing order.
inline void collectReadable(flixel::FlxBasic& root, std::vector<Box>& out, double parentAlpha = 1) {
    if (!root.exists || !root.visible || root.isDestroyed()) return;
    if (auto* row = dynamic_cast<Alphabet*>(&root)) {
        if (row->alpha * parentAlpha > 0.05 && !row->members.empty()) out.push_back(rowBox(*row));
        return;
    }
    if (auto* text = dynamic_cast<flixel::FlxText*>(&root)) {
        if (text->alpha * parentAlpha > 0.05 && !text->text().empty()) {
            Box b = textInk(*text, "text \"" + text->text().substr(0, 40) + "\"");
            if (!b.empty()) out.push_back(b);
        }
        return;
    }
    root.forEachChild([&](flixel::FlxBasic& child) { collectReadable(child, out, parentAlpha); });
}

// Each box lies inside the game area, or wholly outside it when allowed (a menu row scrolled
// away); no two overlap.
inline void expectLaidOut(const std::vector<Box>& boxes, const std::string& where, bool rowsMayScrollAway = false) {
    SCOPED_TRACE(where);
    const double w = flixel::FlxG::width, h = flixel::FlxG::height;
    std::vector<const Box*> shown;
    for (const Box& b : boxes) {
        if (rowsMayScrollAway && b.name.rfind("row", 0) == 0 && b.outside(w, h)) continue;
        EXPECT_TRUE(b.inside(w, h)) << b << " leaves the " << w << " x " << h << " game area";
        shown.push_back(&b);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j)
            EXPECT_FALSE(shown[i]->overlaps(*shown[j])) << *shown[i] << " overlaps " << *shown[j];
}

inline void expectApart(const Box& a, const Box& b) { EXPECT_FALSE(a.overlaps(b)) << a << " overlaps " << b; }

inline void expectInside(const Box& b) {
    EXPECT_FALSE(b.empty()) << b << " draws nothing";
    EXPECT_TRUE(b.inside(flixel::FlxG::width, flixel::FlxG::height)) << b << " leaves the game area";
}

} // namespace layout
