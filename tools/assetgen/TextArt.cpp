/*
 * Turns a word into a picture by stacking shadow, outline and gradient fill of one glyph path.
 * fitted() measures the text to choose a picture size, then hands over to word(), which does the
 * drawing.
 */
#include "TextArt.h"

#include "Canvas.h"
#include "FontFace.h"

#include <cmath>

namespace assetgen {

Image TextArt::word(const FontFace& font, const std::string& text, int width, int height, double size,
                    const Look& look) {
    Image img(width, height);
    Canvas cv(img);
    cv.setAliased(look.aliased);
    double w = font.textWidth(text, size, look.spacing);
    // Shrink lettering that would not fit its picture.
    const double room = width * 0.96 - look.outline * 2 - std::fabs(look.slant) * size * 0.7;
    // With width 200, outline 8 and no slant, room is 176, so a word 220 wide is scaled by 0.8.
    // The width is measured again because the centring below uses it.
    if (w > room && w > 0) {
        size *= room / w;
        w = font.textWidth(text, size, look.spacing);
    }
    const double asc = font.ascender(size) * 0.72;
    cv.translate(width / 2.0, height / 2.0);
    cv.rotate(look.rotation);
    cv.setTransform(cv.current() * Affine{1, 0, -look.slant, 1, 0, 0});
    cv.translate(-w / 2.0, asc / 2.0);
    const Path p = font.textPath(text, size, look.spacing);
    if (look.shadow.a > 0) {
        cv.save();
        cv.translate(look.outline * 0.6, look.outline * 0.8);
        cv.stroke(p, look.outline * 2, Paint(look.shadow));
        cv.restore();
    }
    // A stroke straddles the path, so twice the outline leaves one outline width outside; the
    // fill, drawn last, covers the inner half.
    if (look.outline > 0) cv.stroke(p, look.outline * 2, Paint(look.ink));
    cv.fill(p, Paint::linear({0, -asc}, look.top, {0, 0}, look.bottom));
    return img;
}

Image TextArt::fitted(const FontFace& font, const std::string& text, double size, const Look& look, int margin) {
    const double w = font.textWidth(text, size, look.spacing);
    const int width = static_cast<int>(std::ceil(w + look.outline * 2 + std::fabs(look.slant) * size + margin * 2));
    const int height = static_cast<int>(std::ceil(size * 1.05 + look.outline * 2 + margin * 2));
    return word(font, text, width, height, size, look);
}

} // namespace assetgen
