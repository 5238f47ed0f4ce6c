/*
 * Turns a font file into vector outlines and text measurements through FreeType. The constructor
 * opens the library and one face; textPath decodes UTF-8, loads each glyph and lets FreeType
 * replay its outline through four callbacks into a single Path, while textWidth walks the text the
 * same way but only sums advances. Both hold the lock for the whole walk, because each load
 * overwrites the face's one glyph slot.
 */
#include "FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <mutex>

namespace assetgen {

struct FontFace::FtState {
    FT_Library library = nullptr;
    // FreeType faces are not thread-safe; painters on several threads share one face.
    mutable std::mutex lock;
};

namespace {

// Travels through FreeType's untyped user pointer to the callbacks. originX is the pen position in
// output pixels, so fx adds it after scaling.
struct Decompose {
    Path* path;
    double scale;
    double originX;
};

double fx(const Decompose* d, const FT_Vector* v) { return d->originX + v->x * d->scale; }
// Font y grows upward and image y downward, so the sign flips: ink above the baseline gets
// negative y.
double fy(const Decompose* d, const FT_Vector* v) { return -v->y * d->scale; }

int moveFn(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    d->path->moveTo(fx(d, to), fy(d, to));
    // Zero tells FreeType to go on; any other value would stop the outline.
    return 0;
}
int lineFn(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    d->path->lineTo(fx(d, to), fy(d, to));
    return 0;
}
int conicFn(const FT_Vector* c, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    d->path->quadTo(fx(d, c), fy(d, c), fx(d, to), fy(d, to));
    return 0;
}
int cubicFn(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    d->path->cubicTo(fx(d, c1), fy(d, c1), fx(d, c2), fy(d, c2), fx(d, to), fy(d, to));
    return 0;
}

// Decodes one UTF-8 code point and advances i.
unsigned nextCodePoint(const std::string& s, size_t& i) {
    const unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : 1;
    // Keeps the lead byte's payload bits. For C3 A9, extra is 1, the mask 1F leaves 3, and the
    // next byte makes (3 << 6) | 29 = E9.
    unsigned cp = c & (0x3F >> extra);
    while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

} // namespace

FontFace::FontFace(const std::string& file) : ft(std::make_unique<FtState>()) {
    if (FT_Init_FreeType(&ft->library) != 0) return;
    FT_Face f = nullptr;
    if (FT_New_Face(ft->library, file.c_str(), 0, &f) != 0) {
        std::fprintf(stderr, "assetgen: cannot read font %s\n", file.c_str());
        return;
    }
    // Outlines in font units, scaled by us.
    FT_Set_Char_Size(f, 0, f->units_per_EM * 64 / 64, 72, 72);
    face = f;
}

FontFace::~FontFace() {
    // The face goes first, since closing the library also frees the faces still open in it.
    if (face != nullptr) FT_Done_Face(static_cast<FT_Face>(face));
    if (ft && ft->library != nullptr) FT_Done_FreeType(ft->library);
}

Path FontFace::textPath(const std::string& text, double size, double letterSpacing) const {
    Path path;
    if (face == nullptr) return path;
    std::lock_guard<std::mutex> guard(ft->lock);
    FT_Face f = static_cast<FT_Face>(face);
    // Unscaled loading yields font units: at size 72 with 1000 units per em, an advance of 500
    // becomes 36 px.
    const double scale = size / f->units_per_EM;
    double penX = 0;
    FT_Outline_Funcs funcs{moveFn, lineFn, conicFn, cubicFn, 0, 0};
    for (size_t i = 0; i < text.size();) {
        const unsigned cp = nextCodePoint(text, i);
        // A failed load adds neither ink nor advance; i has already moved on, so the loop still
        // ends.
        if (FT_Load_Char(f, cp, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
        Decompose d{&path, scale, penX};
        FT_Outline_Decompose(&f->glyph->outline, &funcs, &d);
        path.close();
        penX += f->glyph->advance.x * scale + letterSpacing;
    }
    return path;
}

double FontFace::textWidth(const std::string& text, double size, double letterSpacing) const {
    if (face == nullptr) return 0;
    std::lock_guard<std::mutex> guard(ft->lock);
    FT_Face f = static_cast<FT_Face>(face);
    const double scale = size / f->units_per_EM;
    double penX = 0;
    size_t count = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned cp = nextCodePoint(text, i);
        if (FT_Load_Char(f, cp, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) continue;
        penX += f->glyph->advance.x * scale;
        ++count;
    }
    // Spacing counts only between glyphs, so three glyphs get two gaps. The test keeps the
    // unsigned count from wrapping at zero.
    return penX + letterSpacing * (count > 0 ? count - 1 : 0);
}

double FontFace::ascender(double size) const {
    if (face == nullptr) return size * 0.75;
    FT_Face f = static_cast<FT_Face>(face);
    return f->ascender * size / f->units_per_EM;
}

} // namespace assetgen
