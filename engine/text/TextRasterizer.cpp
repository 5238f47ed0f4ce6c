/*
 * Turns a UTF-8 string into positioned glyphs and then into straight-alpha ARGB pixels. layout()
 * decodes the bytes, splits them into paragraphs and lines, aligns the lines and stores the glyph
 * positions; render() draws those positions into a coverage mask, derives a border mask from it if
 * there is a border, and blends both into the target. Pen positions, advances and line widths are
 * in 1/64 pixel, while line origins and placed glyphs are in whole bitmap pixels. render() relies
 * on the glyphs, style and sizes left by the last layout(), so layout() has to run first.
 */
#include "text/TextRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "display/BitmapData.h"
#include "text/FontRegistry.h"

namespace flixel {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Where lines may break (a no-break space is not one).
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Rounds towards minus infinity, where plain division would round towards zero: -1 gives -1 and
// -65 gives -2. Without it, positions just left of the origin would land one pixel too far right.
int floorDiv64(int32_t v) { return v >= 0 ? v / 64 : -((-v + 63) / 64); }

// Sizes a work buffer to n zeros; it grows by half again at least, so a text that grows a
// little at a time does not reallocate each time.
void zeroed(std::vector<uint8_t>& buffer, size_t n) {
    // With a capacity of 100, a request for 101 reserves 150. The assign below then fits in the
    // capacity.
    if (buffer.capacity() < n) buffer.reserve(std::max(n, buffer.capacity() + buffer.capacity() / 2));
    buffer.assign(n, 0);
}

} // namespace

// Fills chars with one entry per code point or line end. A malformed sequence costs one byte and
// gives one replacement character, then decoding resumes at the next byte: E2 82 41 gives two
// replacements and an "A". Needs sized to be set, as the glyphs are looked up there.
void TextRasterizer::decode(std::string_view s) {
    chars.clear();
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
        uint8_t b = byte(i);
        char32_t cp = REPLACEMENT;
        size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else {
            int extra = -1;
            // C0 and C1 could only start overlong forms, and bytes above F4 would pass 0x10FFFF,
            // so they are left as invalid, like a stray continuation byte.
            if (b >= 0xC2 && b <= 0xDF) extra = 1;
            else if (b >= 0xE0 && b <= 0xEF) extra = 2;
            else if (b >= 0xF0 && b <= 0xF4) extra = 3;
            if (extra > 0) {
                // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one,
                // two or three extra bytes. E2 82 AC starts with 2, becomes 0x82 and ends as
                // 0x20AC.
                char32_t v = b & (0x3F >> extra);
                bool ok = true;
                for (int k = 1; k <= extra; ++k) {
                    if (i + k >= n || (byte(i + k) & 0xC0) != 0x80) {
                        ok = false;
                        break;
                    }
                    v = (v << 6) | (byte(i + k) & 0x3F);
                }
                // A value that would have fitted in fewer bytes is rejected, so each character has
                // a single accepted encoding. Two-byte forms need no test here because the lead
                // byte range already excludes them.
                bool overlong = (extra == 2 && v < 0x800) || (extra == 3 && v < 0x10000);
                bool surrogate = v >= 0xD800 && v <= 0xDFFF;
                if (ok && !overlong && !surrogate && v <= 0x10FFFF) {
                    cp = v;
                    len = static_cast<size_t>(extra) + 1;
                }
            }
        }
        i += len;
        // "\r\n" and a lone "\r" both end a line.
        if (cp == U'\r') {
            if (i < n && s[i] == '\n') ++i;
            cp = U'\n';
        }
        chars.push_back({cp, nullptr});
    }
    for (Char& c : chars) {
        // Line ends keep a null glyph. They separate paragraphs and never fall inside a line's
        // range, which is why the line code can dereference glyphs unchecked.
        if (c.codepoint == U'\n') continue;
        // A tab lays out as a space.
        char32_t shown = c.codepoint == U'\t' ? U' ' : c.codepoint;
        // Layout and render() read through this pointer later, so a glyph must stay at its address
        // while others are looked up.
        c.glyph = &sized->glyph(shown);
    }
}

int32_t TextRasterizer::pairKerning(uint32_t left, uint32_t right) const {
    const FontFace::Glyph* a = chars[left].glyph;
    const FontFace::Glyph* b = chars[right].glyph;
    if (!a || !b) return 0;
    return sized->kerning(a->index, b->index);
}

// Width of the characters from start up to but not including end, in 1/64 pixel. Kerning is
// counted only between characters inside the range, so a line's first character is not kerned
// against the one before the break. An empty range gives 0.
int32_t TextRasterizer::measure(uint32_t start, uint32_t end) const {
    int32_t w = 0;
    for (uint32_t i = start; i < end; ++i) {
        if (i > start) w += pairKerning(i - 1, i);
        w += chars[i].glyph ? chars[i].glyph->advance : 0;
    }
    return w;
}

// Appends at least one line for the range, so an empty paragraph still takes up a line's height.
// Wrapping is greedy: with no kerning, advances of 640 and 2560 available, "ab cd" reaches exactly
// 2560 at "c", overflows at "d", and goes back to the space to give "ab" and "cd".
void TextRasterizer::breakParagraph(uint32_t start, uint32_t end, bool wrap, int32_t available) {
    if (!wrap) {
        lines.push_back({start, end, measure(start, end), true, 0, 0});
        return;
    }
    uint32_t lineStart = start;
    while (true) {
        int32_t pen = 0;
        // The value end stands for "no space seen on this line yet".
        uint32_t lastSpace = end;
        uint32_t i = lineStart;
        uint32_t breakAt = end;
        uint32_t nextStart = end;
        for (; i < end; ++i) {
            int32_t w = chars[i].glyph->advance + (i > lineStart ? pairKerning(i - 1, i) : 0);
            bool space = isSpace(chars[i].codepoint);
            // A space never triggers a break, so spaces may hang past the edge. Requiring i >
            // lineStart puts at least one character on each line, even if it is too wide;
            // otherwise the loop would not advance.
            if (!space && i > lineStart && pen + w > available) {
                if (lastSpace != end) {
                    breakAt = lastSpace;
                    nextStart = lastSpace + 1;
                } else {
                    // A word longer than the line breaks between its characters.
                    breakAt = i;
                    nextStart = i;
                }
                break;
            }
            // A space that opens the line is not a break point, as breaking there would leave an
            // empty line.
            if (space && i > lineStart) lastSpace = i;
            pen += w;
        }
        if (i == end) {
            lines.push_back({lineStart, end, measure(lineStart, end), true, 0, 0});
            return;
        }
        // The run of spaces around the break belongs to neither line, so it does not count in the
        // width used for alignment. If only spaces remain after the break, this line ends the
        // paragraph and no further line is added.
        uint32_t lineEnd = breakAt;
        while (lineEnd > lineStart && isSpace(chars[lineEnd - 1].codepoint)) --lineEnd;
        while (nextStart < end && isSpace(chars[nextStart].codepoint)) ++nextStart;
        lines.push_back({lineStart, lineEnd, measure(lineStart, lineEnd), nextStart >= end, 0, 0});
        if (nextStart >= end) return;
        lineStart = nextStart;
    }
}

void TextRasterizer::layout(std::string_view utf8, const TextStyle& s) {
    style = s;
    FontFace& face = s.face ? *s.face : FontRegistry::defaultFace();
    // decode(), the kerning and render() all work through this sized face, so it is chosen before
    // anything else.
    sized = &face.atSize(s.size);
    decode(utf8);

    const bool autoWidth = s.fieldWidth <= 0;
    const int requestedWidth = autoWidth ? 0 : std::max(1, static_cast<int>(std::lround(s.fieldWidth)));
    const bool wrap = s.wordWrap && !autoWidth;
    // A field of 100 pixels leaves 100 - 4 = 96 between the gutters, or 6144 units. Fields
    // narrower than the gutters leave 0, which puts each word character on its own line when
    // wrapping.
    const int32_t available = std::max(0, requestedWidth - 2 * GUTTER) * 64;

    lines.clear();
    uint32_t paragraph = 0;
    const uint32_t count = static_cast<uint32_t>(chars.size());
    // Runs one step past the last character to close the final paragraph. An empty text therefore
    // has one line, and "a\n" has two.
    for (uint32_t i = 0; i <= count; ++i) {
        if (i == count || chars[i].codepoint == U'\n') {
            breakParagraph(paragraph, i, wrap, available);
            paragraph = i + 1;
        }
    }

    int32_t widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // Rounds up, so a partly covered last pixel still fits in the field.
    textW = (widest + 63) / 64;
    textH = static_cast<int>(lines.size()) * sized->lineHeight();
    fieldW = autoWidth ? textW + 2 * GUTTER : requestedWidth;
    fieldH = textH + 2 * GUTTER;
    pad = 0;
    if (s.borderStyle != FlxTextBorderStyle::NONE && s.borderSize > 0)
        pad = static_cast<int>(std::ceil(s.borderSize));
    // Beyond the largest texture the text is cut off.
    bitmapWidth = std::clamp(fieldW + 2 * pad, 1, BitmapData::MAX_SIDE);
    bitmapHeight = std::clamp(fieldH + 2 * pad, 1, BitmapData::MAX_SIDE);

    // Alignment inside the field.
    const int32_t inner = (fieldW - 2 * GUTTER) * 64;
    for (Line& l : lines) {
        // A line wider than the field gets no free room and starts at the left gutter, whatever
        // the alignment.
        int32_t free = std::max(0, inner - l.width);
        int32_t offset = 0;
        l.spaceExtra = 0;
        switch (s.alignment) {
        case FlxTextAlign::LEFT: break;
        case FlxTextAlign::RIGHT: offset = free; break;
        case FlxTextAlign::CENTER: offset = free / 2; break;
        case FlxTextAlign::JUSTIFY: {
            // The last line of a paragraph stays unstretched.
            if (l.paragraphEnd) break;
            int spaces = 0;
            for (uint32_t i = l.start; i < l.end; ++i) spaces += isSpace(chars[i].codepoint) ? 1 : 0;
            // The division drops the remainder: 100 free units over 3 spaces add 33 to each and
            // leave 1 at the right edge. Line::width does not include this extra.
            if (spaces > 0) l.spaceExtra = free / spaces;
            break;
        }
        }
        l.x = pad + GUTTER + floorDiv64(offset);
    }

    placed.clear();
    const int lineHeight = sized->lineHeight();
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        const int baseline = pad + GUTTER + static_cast<int>(li) * lineHeight + sized->ascent();
        int32_t pen = l.x * 64;
        for (uint32_t i = l.start; i < l.end; ++i) {
            if (i > l.start) pen += pairKerning(i - 1, i);
            const FontFace::Glyph* g = chars[i].glyph;
            // Adding 32 rounds the pen to the nearest pixel: 100 units, about 1.56 pixels, gives
            // 2. The pen itself keeps its fraction, so rounding errors do not add up along the
            // line. Glyphs without pixels, such as a space usually is, are not placed but still
            // advance the pen.
            if (g->width > 0) placed.push_back({g, floorDiv64(pen + 32) + g->left, baseline - g->top});
            pen += g->advance;
            if (isSpace(chars[i].codepoint)) pen += l.spaceExtra;
        }
    }
}

TextRasterizer::Box TextRasterizer::inkBounds() const {
    // The box starts inside out, so with no glyphs placed the check below returns an empty one.
    int x0 = bitmapWidth, y0 = bitmapHeight, x1 = 0, y1 = 0;
    for (const Placed& p : placed) {
        x0 = std::min(x0, p.x - pad);
        y0 = std::min(y0, p.y - pad);
        x1 = std::max(x1, p.x + p.glyph->width + pad);
        y1 = std::max(y1, p.y + p.glyph->height + pad);
    }
    if (x1 <= x0 || y1 <= y0) return {};
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    return {x0, y0, std::min(x1, bitmapWidth) - x0, std::min(y1, bitmapHeight) - y0};
}

int TextRasterizer::lineX(int line) const {
    if (line < 0 || line >= lineCount()) return 0;
    return lines[static_cast<size_t>(line)].x;
}

int TextRasterizer::lineWidth(int line) const {
    if (line < 0 || line >= lineCount()) return 0;
    // Rounded up to whole pixels, without the room that justifying adds between words.
    return (lines[static_cast<size_t>(line)].width + 63) / 64;
}

namespace {

// dst = max over the horizontal taps of src (taps that fall outside count as empty).
// Restrict pointers: byte buffers would otherwise alias everything and never vectorise.
void maxAcross(const uint8_t* __restrict src, uint8_t* __restrict dst, int w, int h, int d, bool centre) {
    // Between inner0 and inner1 both neighbours exist, so that loop needs no bounds checks. For w
    // = 10 and d = 3 it covers 3 to 6; for w = 4 and d = 3 it is empty and edge() handles the
    // whole row.
    const int inner0 = std::min(d, w);
    const int inner1 = std::max(inner0, w - d);
    for (int y = 0; y < h; ++y) {
        const uint8_t* __restrict s = src + static_cast<size_t>(y) * w;
        uint8_t* __restrict o = dst + static_cast<size_t>(y) * w;
        auto edge = [&](int x) {
            uint8_t v = centre ? s[x] : 0;
            if (x >= d) v = std::max(v, s[x - d]);
            if (x + d < w) v = std::max(v, s[x + d]);
            o[x] = v;
        };
        for (int x = 0; x < inner0; ++x) edge(x);
        if (centre) {
            for (int x = inner0; x < inner1; ++x) o[x] = std::max(std::max(s[x - d], s[x]), s[x + d]);
        } else {
            for (int x = inner0; x < inner1; ++x) o[x] = std::max(s[x - d], s[x + d]);
        }
        for (int x = inner1; x < w; ++x) edge(x);
    }
}

// dst = max(dst, max over the vertical taps of src).
void maxDown(const uint8_t* __restrict src, uint8_t* __restrict dst, int w, int h, int d, bool centre) {
    for (int y = 0; y < h; ++y) {
        uint8_t* __restrict o = dst + static_cast<size_t>(y) * w;
        // Rows outside the image become null and are skipped, which is the same as treating them
        // as empty.
        const uint8_t* __restrict up = y >= d ? src + static_cast<size_t>(y - d) * w : nullptr;
        const uint8_t* __restrict down = y + d < h ? src + static_cast<size_t>(y + d) * w : nullptr;
        const uint8_t* __restrict mid = centre ? src + static_cast<size_t>(y) * w : nullptr;
        if (up)
            for (int x = 0; x < w; ++x) o[x] = std::max(o[x], up[x]);
        if (down)
            for (int x = 0; x < w; ++x) o[x] = std::max(o[x], down[x]);
        if (mid)
            for (int x = 0; x < w; ++x) o[x] = std::max(o[x], mid[x]);
    }
}

// dst = max(dst, src moved right and down by d).
void maxShifted(const uint8_t* __restrict src, uint8_t* __restrict dst, int w, int h, int d) {
    for (int y = d; y < h; ++y) {
        const uint8_t* __restrict s = src + static_cast<size_t>(y - d) * w;
        uint8_t* __restrict o = dst + static_cast<size_t>(y) * w;
        for (int x = d; x < w; ++x) o[x] = std::max(o[x], s[x - d]);
    }
}

} // namespace

// Spreads the glyph mask into borderMask, so the mask must be complete before the call. Several
// distances approximate a solid border: size 2 with quality 1 gives two iterations at distances 1
// and 2.
void TextRasterizer::buildBorder() {
    const int w = bitmapWidth;
    const int h = bitmapHeight;
    const size_t n = static_cast<size_t>(w) * h;
    zeroed(borderMask, n);
    const uint8_t* src = mask.data();
    uint8_t* dst = borderMask.data();
    const double size = style.borderSize;
    const int iterations = std::max(1, static_cast<int>(std::lround(size * style.borderQuality)));
    // The distance is never below 1, as a zero shift would only copy the glyph onto itself. It
    // also stays within pad, the border size rounded up, so the border fits in the room layout()
    // set aside.
    auto step = [&](int k) { return std::max(1, static_cast<int>(std::lround(size * k / iterations))); };
    switch (style.borderStyle) {
    case FlxTextBorderStyle::NONE: break;
    case FlxTextBorderStyle::SHADOW:
        for (int k = 1; k <= iterations; ++k) maxShifted(src, dst, w, h, step(k));
        break;
    case FlxTextBorderStyle::OUTLINE:
        // Eight copies at distance d are the 3 x 3 grid of {-d, 0, d}: a row pass, then a column pass.
        zeroed(scratch, n);
        for (int k = 1; k <= iterations; ++k) {
            const int d = step(k);
            // The row pass overwrites scratch completely, so it needs no clearing between
            // iterations; dst gathers the maximum over all of them.
            maxAcross(src, scratch.data(), w, h, d, true);
            maxDown(scratch.data(), dst, w, h, d, true);
        }
        break;
    case FlxTextBorderStyle::OUTLINE_FAST: {
        // The four diagonals: {-d, d} x {-d, d}.
        zeroed(scratch, n);
        // Only the full border size is used, so the quality setting has no effect on this style.
        const int d = step(iterations);
        maxAcross(src, scratch.data(), w, h, d, false);
        maxDown(scratch.data(), dst, w, h, d, false);
        break;
    }
    }
}

void TextRasterizer::reserve(size_t pixels) {
    mask.reserve(pixels);
    // Without a border only the glyph mask is used. pad comes from the last layout(), so call this
    // after it.
    if (pad == 0) return;
    borderMask.reserve(pixels);
    scratch.reserve(pixels);
}

void TextRasterizer::render(BitmapData& target) {
    const int w = bitmapWidth;
    const int h = bitmapHeight;
    const int stride = target.width();
    // A target that is too small is left untouched.
    if (stride < w || target.height() < h) return;
    const size_t n = static_cast<size_t>(w) * h;
    zeroed(mask, n);
    uint8_t* __restrict m = mask.data();
    for (const Placed& p : placed) {
        const FontFace::Glyph& g = *p.glyph;
        const uint8_t* __restrict cov = sized->coverage(g);
        // Clips the glyph to the bitmap; the source offsets below are taken from p.x and p.y, so a
        // glyph cut at the left or top still shows its right part.
        const int x0 = std::max(0, p.x);
        const int x1 = std::min(w, p.x + g.width);
        const int y0 = std::max(0, p.y);
        const int y1 = std::min(h, p.y + g.height);
        for (int y = y0; y < y1; ++y) {
            const uint8_t* __restrict src = cov + static_cast<size_t>(y - p.y) * g.width;
            uint8_t* __restrict dst = m + static_cast<size_t>(y) * w;
            // Taking the maximum keeps overlapping glyphs from adding up or erasing one another.
            for (int x = x0; x < x1; ++x) dst[x] = std::max(dst[x], src[x - p.x]);
        }
    }

    const uint32_t textRgb = style.color & 0x00FFFFFF;
    uint32_t* __restrict out = target.mutableData().data();
    if (pad == 0) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* __restrict mr = m + static_cast<size_t>(y) * w;
            uint32_t* __restrict row = out + static_cast<size_t>(y) * stride;
            // Clear pixels carry the text colour too, so neighbouring pixels differ only in alpha
            // and filtering brings in no other colour at glyph edges.
            for (int x = 0; x < w; ++x) row[x] = (static_cast<uint32_t>(mr[x]) << 24) | textRgb;
        }
        clampEdges(target);
        return;
    }

    buildBorder();
    const uint8_t* __restrict bm = borderMask.data();
    const uint32_t borderAlpha = style.borderColor >> 24;
    const uint32_t borderRgb = style.borderColor & 0x00FFFFFF;
    const uint32_t br = (borderRgb >> 16) & 0xFF, bg = (borderRgb >> 8) & 0xFF, bb = borderRgb & 0xFF;
    const uint32_t tr = (textRgb >> 16) & 0xFF, tg = (textRgb >> 8) & 0xFF, tb = textRgb & 0xFF;
    // 2^24 / a: turns the premultiplied mix back into straight colour without a division.
    static const auto reciprocal = [] {
        std::array<uint32_t, 256> r{};
        // Adding a / 2 rounds to the nearest value. Entry 0 stays 0 and is not read, since the mix
        // runs only with ta above 0.
        for (uint32_t a = 1; a < 256; ++a) r[a] = ((1u << 24) + a / 2) / a;
        return r;
    }();
    for (int y = 0; y < h; ++y) {
        uint32_t* __restrict row = out + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            const uint32_t ta = m[i];
            const uint32_t ba = (bm[i] * borderAlpha + 127) / 255;
            // Either there is no border here or the text hides it. This and the next case skip the
            // blend, which is needed only where partly covered text meets the border.
            if (ba == 0 || ta == 255) {
                row[x] = (ta << 24) | textRgb;
            } else if (ta == 0) {
                row[x] = (ba << 24) | borderRgb;
            } else {
                // Text over border, straight alpha: weights ta and ba * (1 - ta), both over 255.
                const uint32_t under = (ba * (255 - ta) + 127) / 255;
                const uint32_t a = ta + under;
                const uint32_t inv = reciprocal[a];
                auto mix = [&](uint32_t t, uint32_t b) {
                    return std::min<uint32_t>(255, ((t * ta + b * under) * uint64_t{inv} + (1u << 23)) >> 24);
                };
                row[x] = (a << 24) | (mix(tr, br) << 16) | (mix(tg, bg) << 8) | mix(tb, bb);
            }
        }
    }
    clampEdges(target);
}

void TextRasterizer::clampEdges(BitmapData& target) {
    const int w = bitmapWidth;
    const int h = bitmapHeight;
    const int stride = target.width();
    const int rows = target.height();
    if (stride == w && rows == h) return;
    uint32_t* out = target.mutableData().data();
    // One column and one row past the text repeat its last ones, as a texture clamped at the
    // text's edge would sample them; the rest stays clear.
    for (int y = 0; y < h; ++y) {
        uint32_t* row = out + static_cast<size_t>(y) * stride;
        if (w < stride) {
            // Must run before the row copy below, which takes this extra column along and so fills
            // the corner. For a 10 x 5 text in a 16 x 8 target, column 10 and row 5 repeat the
            // edge, and columns 11 to 15 and rows 6 and 7 are cleared.
            row[w] = row[w - 1];
            std::fill(row + w + 1, row + stride, 0u);
        }
    }
    if (h < rows) {
        uint32_t* below = out + static_cast<size_t>(h) * stride;
        // The source is the last text row. The minimum leaves out the extra column when the text
        // is as wide as the target.
        std::copy(below - stride, below - stride + std::min(w + 1, stride), below);
        std::fill(below + std::min(w + 1, stride), below + stride, 0u);
        std::fill(below + stride, out + static_cast<size_t>(rows) * stride, 0u);
    }
}

std::shared_ptr<BitmapData> TextRasterizer::renderInto(std::shared_ptr<BitmapData> current) {
    // The size must match exactly, so a larger bitmap is replaced rather than partly used.
    if (!current || current->width() != bitmapWidth || current->height() != bitmapHeight)
        current = std::make_shared<BitmapData>(bitmapWidth, bitmapHeight, true, 0x00000000);
    render(*current);
    return current;
}

} // namespace flixel
