/*
 * Loads a font from memory with FreeType and serves line metrics, glyph bitmaps and kerning per
 * pixel size. atSize creates each Sized once; its glyph method renders on the first request and
 * answers from a cache afterwards. All sizes share one FT_Face, so code that needs size-dependent
 * data must call selectSize first. If the bytes can't be read, face stays null and layout
 * continues with empty glyphs.
 */
#include "text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "util/Log.h"

namespace flixel {

FontFace::FontFace(FT_Library library, std::string family, const uint8_t* data, size_t size, double glyphScale)
    : familyName(std::move(family)), scale(glyphScale > 0 ? glyphScale : 1.0) {
    if (!library || !data || size == 0) return;
    FT_Face f = nullptr;
    if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(size), 0, &f) != 0) {
        FLX_TRACE("Could not read the font data of \"" + familyName + "\"");
        return;
    }
    face = f;
    kerningTable = FT_HAS_KERNING(face);
    // Kerning divides by this value, so it must never be 0.
    unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 1000;
}

FontFace::~FontFace() {
    sizes.clear();
    if (face) FT_Done_Face(face);
}

void FontFace::selectSize(int pixelSize) {
    // currentPx starts at 0 and atSize passes at least 1, so the first call gets through.
    if (currentPx == pixelSize) return;
    if (scale == 1.0) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    else FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(pixelSize * scale * 64)), 72, 72);
    currentPx = pixelSize;
}

FontFace::Sized& FontFace::atSize(int pixelSize) {
    pixelSize = std::max(pixelSize, 1);
    auto it = sizes.find(pixelSize);
    if (it != sizes.end()) return *it->second;
    auto sized = std::unique_ptr<Sized>(new Sized(*this, pixelSize));
    return *sizes.emplace(pixelSize, std::move(sized)).first->second;
}

FontFace::Sized::Sized(FontFace& owner, int pixelSize) : face(owner), px(pixelSize) {
    std::fill(std::begin(ascii), std::end(ascii), -1);
    if (!face.face) {
        // An unreadable face still lays out: empty glyphs on lines of a plausible height.
        ascentPx = (px * 4 + 4) / 5;
        // Size 8 gives ascent 36 / 5 = 7 and descent 1, so the line height equals px.
        descentPx = px - ascentPx;
        return;
    }
    face.selectSize(px);
    const FT_Size_Metrics& m = face.face->size->metrics;
    // Rounds 1/64 units up to whole pixels: 700 becomes 11. FreeType's descender is negative below
    // the baseline, hence the sign change.
    ascentPx = static_cast<int>((m.ascender + 63) / 64);
    descentPx = static_cast<int>((-m.descender + 63) / 64);
    if (ascentPx + descentPx <= 0) {
        ascentPx = px;
        descentPx = 0;
    }
}

const FontFace::Glyph& FontFace::Sized::glyph(char32_t codepoint) {
    if (codepoint < 128) {
        int32_t i = ascii[codepoint];
        if (i >= 0) return glyphs[static_cast<size_t>(i)];
    } else {
        auto it = others.find(codepoint);
        if (it != others.end()) return *it->second;
    }
    return load(codepoint);
}

const FontFace::Glyph& FontFace::Sized::load(char32_t codepoint) {
    // A glyph that fails to load is still cached, with zero size and advance, so it isn't tried
    // again.
    Glyph g;
    if (face.face) {
        face.selectSize(px);
        g.index = FT_Get_Char_Index(face.face, codepoint);
        if (FT_Load_Glyph(face.face, g.index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) == 0) {
            FT_GlyphSlot slot = face.face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.advance = static_cast<int32_t>(slot->advance.x);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            // An offset rather than a pointer, because pixels may move when it grows.
            g.offset = pixels.size();
            if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer && bm.width > 0 && bm.rows > 0) {
                g.width = static_cast<int>(bm.width);
                g.height = static_cast<int>(bm.rows);
                pixels.resize(g.offset + static_cast<size_t>(g.width) * g.height);
                for (int row = 0; row < g.height; ++row) {
                    // Source rows are pitch bytes apart, which can exceed the width; the stored
                    // copy has no padding.
                    const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
                    std::memcpy(pixels.data() + g.offset + static_cast<size_t>(row) * g.width, src,
                                static_cast<size_t>(g.width));
                }
            }
        }
    }
    // push_back on a deque leaves references to its elements valid, which the pointers in others
    // rely on.
    glyphs.push_back(g);
    const Glyph* stored = &glyphs.back();
    if (codepoint < 128) {
        ascii[codepoint] = static_cast<int32_t>(glyphs.size() - 1);
    } else {
        others.emplace(codepoint, stored);
    }
    return *stored;
}

int32_t FontFace::Sized::kerning(uint32_t leftIndex, uint32_t rightIndex) const {
    if (!face.kerningTable || leftIndex == 0 || rightIndex == 0) return 0;
    FT_Vector v{0, 0};
    // Unscaled units keep the face free of size switches while laying out.
    if (FT_Get_Kerning(face.face, leftIndex, rightIndex, FT_KERNING_UNSCALED, &v) != 0) return 0;
    // Converts font units to 1/64 pixel, rounding to nearest for both signs: -100 units at size
    // 16, scale 0.8 and 1000 units per em is -81920 / 1000, giving -82.
    int64_t scaled = static_cast<int64_t>(std::llround(static_cast<double>(v.x) * px * face.scale * 64));
    return static_cast<int32_t>(scaled >= 0 ? (scaled + face.unitsPerEm / 2) / face.unitsPerEm
                                            : (scaled - face.unitsPerEm / 2) / face.unitsPerEm);
}

} // namespace flixel
