/*
 * Holds a picture as rows of 0xAARRGGBB words with straight alpha, and edits, scales, loads and
 * unloads it. The pixel vector may be absent: released says so, and restorePixels() brings it back
 * from the fill colour or the reload callback, so code that touches pixels directly must call it
 * first. Drawing methods raise version after a change, and what is known about the content (one
 * colour, fully opaque) is stored as the version it was true for, so it lapses by itself. Decoding
 * goes from fromFile() to fromBytes(), which checks sizes before the decoder allocates. Bitmaps
 * that are not transparent have alpha forced to 255 on each write here.
 */
#include "display/BitmapData.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>

namespace flixel {

namespace {

// Negative sides become 0, so w and h are never negative and an empty bitmap is a valid state.
int clampSide(int side) { return std::clamp(side, 0, BitmapData::MAX_SIDE); }

// The decoder sizes its buffer for a PNG's image data from each chunk's claimed length before
// it reads the chunk: a few bytes claiming a gigabyte would allocate it. False when a chunk
// claims more bytes than follow it (anything that is not a PNG passes).
bool pngChunksFit(const uint8_t* bytes, size_t size) {
    static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(bytes, SIGNATURE, 8) != 0) return true;
    // The loop keeps at <= size, so these subtractions cannot wrap. Eight bytes are a chunk's
    // length and type; fewer left over ends the walk.
    for (size_t at = 8; size - at >= 8;) {
        const uint32_t length = (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                                (uint32_t(bytes[at + 2]) << 8) | bytes[at + 3];
        // Compared with what remains instead of adding length to at. In a 40-byte file the first
        // chunk, at 8, may claim up to 24 bytes.
        if (length > size - at - 8) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) break;
        // Steps over header, data and the 4-byte checksum, or as much of the checksum as the file
        // still has.
        at += 8 + size_t(length) + std::min<size_t>(4, size - at - 8 - length);
    }
    return true;
}

// Pixel range [lo, hi) covered by a span starting at pos of length len, cut to [0, limit).
bool spanInside(double pos, double len, int limit, int& lo, int& hi) {
    // Turned away here because converting a NaN or infinite double to int is undefined.
    if (!std::isfinite(pos) || !std::isfinite(len) || len <= 0) return false;
    double a = std::max(0.0, std::floor(pos));
    // Both ends are floored, then cut: pos 1.5 and len 2 give [1, 3), while pos -2.5 and len 4
    // give [0, 1). Cutting while still in double keeps huge values out of the int casts.
    double b = std::min(static_cast<double>(limit), std::floor(pos + len));
    if (a >= b) return false;
    lo = static_cast<int>(a);
    hi = static_cast<int>(b);
    return true;
}

// Channels of a pixel with colour premultiplied by alpha, as floats 0..255.
struct Premul {
    float a, r, g, b;
};

Premul premul(uint32_t argb) {
    float a = static_cast<float>(argb >> 24);
    // For 0x80FF0000, a is 128 and k about 0.502, so r becomes 128.
    float k = a / 255.0f;
    return {a, static_cast<float>((argb >> 16) & 0xFF) * k, static_cast<float>((argb >> 8) & 0xFF) * k,
            static_cast<float>(argb & 0xFF) * k};
}

// Adding a half before the cast rounds to nearest: 127.6 becomes 128.
uint32_t toByte(float v) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); }

// Source-over of a premultiplied colour onto an ARGB pixel.
uint32_t blendOver(uint32_t dst, const Premul& s) {
    if (s.a <= 0.0f) return dst;
    Premul d = premul(dst);
    // The share of the old pixel that shows through. Half red 0x80FF0000 over opaque white leaves
    // 127/255 of the white: a = 128 + 127 = 255, r = 255, g = b = 127, which gives 0xFFFF7F7F.
    float inv = 1.0f - s.a / 255.0f;
    float a = s.a + d.a * inv;
    if (a <= 0.0f) return 0;
    float r = s.r + d.r * inv, g = s.g + d.g * inv, b = s.b + d.b * inv;
    // Storage is straight alpha, so the sum is divided by its alpha again. The zero test above
    // protects this division.
    float un = 255.0f / a;
    return (toByte(a) << 24) | (toByte(r * un) << 16) | (toByte(g * un) << 8) | toByte(b * un);
}

} // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : transparent(transparent), w(clampSide(width)), h(clampSide(height)) {
    if (!transparent) fillColor |= 0xFF000000u;
    // No pixels are allocated yet: the bitmap starts as released, with unfilled telling
    // restorePixels() to use uniformColor. A plain rectangle whose pixels nobody touches costs no
    // pixel memory. An empty bitmap has nothing to restore, so both flags stay false.
    released = unfilled = w > 0 && h > 0;
    uniformColor = fillColor;
    uniformVersion = version;
    if ((fillColor >> 24) == 0xFF) opaqueVersion = version;
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    // Outside the bitmap reads give 0, and setPixel32() ignores such writes.
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return data()[static_cast<size_t>(y) * w + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    if (!transparent) argb |= 0xFF000000u;
    mutableData()[static_cast<size_t>(y) * w + x] = argb;
}

void BitmapData::fillRect(const FlxRect& rect, uint32_t argb) {
    int x0, x1, y0, y1;
    if (!spanInside(rect.x, rect.width, w, x0, x1) || !spanInside(rect.y, rect.height, h, y0, y1)) return;
    if (!transparent) argb |= 0xFF000000u;
    // While released the vector is empty, so writing rows without this would run past its end. It
    // comes after the range test, so a rectangle that misses the bitmap allocates nothing.
    if (released) restorePixels();
    for (int y = y0; y < y1; ++y) {
        auto row = pixels.begin() + static_cast<ptrdiff_t>(y) * w;
        std::fill(row + x0, row + x1, argb);
    }
    ++version;
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    // A 0x0 start leaves released false, so the size and pixels can then be set directly.
    auto copy = std::make_shared<BitmapData>(0, 0, transparent);
    copy->w = w;
    copy->h = h;
    copy->pixels = data();
    // The copy has its own version count, so what is known is restated against that count and not
    // copied as a number.
    copy->opaqueVersion = knownOpaque() ? copy->version : 0;
    copy->uniformVersion = uniformVersion == version ? copy->version : 0;
    copy->uniformColor = uniformColor;
    return copy;
}

void BitmapData::drawScaled(const BitmapData& src, double sx, double sy, bool smoothing) {
    if (src.w == 0 || src.h == 0 || w == 0 || h == 0) return;
    if (!std::isfinite(sx) || !std::isfinite(sy) || sx <= 0 || sy <= 0) return;
    // Both restores must come before sp is taken, since restoring replaces the vector's storage.
    if (released) restorePixels();
    if (src.released) src.restorePixels();
    // Destination pixels covered by the scaled source.
    int dw = static_cast<int>(std::min<double>(w, std::ceil(src.w * sx)));
    int dh = static_cast<int>(std::min<double>(h, std::ceil(src.h * sy)));
    const uint32_t* sp = src.pixels.data();
    for (int dy = 0; dy < dh; ++dy) {
        // Maps the centre of a destination pixel back to source coordinates. At scale 2, dx 0 to 3
        // give fx -0.25, 0.25, 0.75 and 1.25; the nearest source pixels are then 0, 0, 1 and 1.
        double fy = (dy + 0.5) / sy - 0.5;
        uint32_t* row = pixels.data() + static_cast<size_t>(dy) * w;
        for (int dx = 0; dx < dw; ++dx) {
            double fx = (dx + 0.5) / sx - 0.5;
            Premul c;
            if (!smoothing) {
                int ix = std::clamp(static_cast<int>(std::floor(fx + 0.5)), 0, src.w - 1);
                int iy = std::clamp(static_cast<int>(std::floor(fy + 0.5)), 0, src.h - 1);
                c = premul(sp[static_cast<size_t>(iy) * src.w + ix]);
            } else {
                // Bilinear in premultiplied space, so transparent neighbours add no colour fringe.
                double flx = std::floor(fx), fly = std::floor(fy);
                float tx = static_cast<float>(fx - flx), ty = static_cast<float>(fy - fly);
                // Neighbours beyond the edge repeat the edge pixel. With fx = -0.25, flx is -1 and
                // both x0 and x1 clamp to 0, so the weight tx no longer matters.
                int x0 = std::clamp(static_cast<int>(flx), 0, src.w - 1);
                int x1 = std::clamp(static_cast<int>(flx) + 1, 0, src.w - 1);
                int y0 = std::clamp(static_cast<int>(fly), 0, src.h - 1);
                int y1 = std::clamp(static_cast<int>(fly) + 1, 0, src.h - 1);
                Premul p00 = premul(sp[static_cast<size_t>(y0) * src.w + x0]);
                Premul p10 = premul(sp[static_cast<size_t>(y0) * src.w + x1]);
                Premul p01 = premul(sp[static_cast<size_t>(y1) * src.w + x0]);
                Premul p11 = premul(sp[static_cast<size_t>(y1) * src.w + x1]);
                auto mix = [&](float a, float b, float c2, float d) {
                    float top = a + (b - a) * tx;
                    float bottom = c2 + (d - c2) * tx;
                    return top + (bottom - top) * ty;
                };
                c = {mix(p00.a, p10.a, p01.a, p11.a), mix(p00.r, p10.r, p01.r, p11.r),
                     mix(p00.g, p10.g, p01.g, p11.g), mix(p00.b, p10.b, p01.b, p11.b)};
            }
            uint32_t out = blendOver(row[dx], c);
            row[dx] = transparent ? out : (out | 0xFF000000u);
        }
    }
    ++version;
}

void BitmapData::setPixelsBGRA(int x, int y, int rectWidth, int rectHeight, const uint8_t* bgra, int stride,
                               bool opaque) {
    if (!bgra || rectWidth <= 0 || rectHeight <= 0 || stride < rectWidth * 4) return;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // Added as long long because x + rectWidth can overflow an int.
    int x1 = static_cast<int>(std::min<long long>(w, static_cast<long long>(x) + rectWidth));
    int y1 = static_cast<int>(std::min<long long>(h, static_cast<long long>(y) + rectHeight));
    if (x0 >= x1 || y0 >= y1) return;
    if (released) restorePixels();
    // Zero means the source alpha is kept; otherwise this mask forces every pixel to 255.
    const uint32_t alpha = (opaque || !transparent) ? 0xFF000000u : 0u;
    size_t count = static_cast<size_t>(x1 - x0);
    for (int row = y0; row < y1; ++row) {
        // Skips the source rows and pixels cut off at the top and left: x = -3 gives x0 = 0 and
        // starts 12 bytes into the row. The stride may exceed rectWidth * 4 when rows are padded.
        const uint8_t* in = bgra + static_cast<size_t>(row - y) * static_cast<size_t>(stride) +
                            static_cast<size_t>(x0 - x) * 4;
        uint32_t* out = pixels.data() + static_cast<size_t>(row) * w + x0;
        if constexpr (std::endian::native == std::endian::little) {
            // B, G, R, A bytes read as one little-endian word are exactly 0xAARRGGBB.
            if (alpha == 0) {
                std::memcpy(out, in, count * 4);
                continue;
            }
            for (size_t i = 0; i < count; ++i) {
                uint32_t word;
                std::memcpy(&word, in + i * 4, 4);
                out[i] = word | alpha;
            }
        } else {
            for (size_t i = 0; i < count; ++i, in += 4)
                out[i] = ((uint32_t(in[3]) << 24) | (uint32_t(in[2]) << 16) | (uint32_t(in[1]) << 8) | in[0]) | alpha;
        }
    }
    ++version;
}

void BitmapData::dispose() {
    w = 0;
    h = 0;
    pixels.clear();
    pixels.shrink_to_fit();
    // With these flags cleared, nothing tries to refill the emptied bitmap. Dropping reload also
    // frees whatever the callback captured.
    released = unfilled = false;
    reload = nullptr;
    ++version;
}

void BitmapData::releasePixels(Reload from) {
    // A bitmap still unfilled counts as released, so it keeps its fill colour and from is not
    // stored.
    if (released || w == 0 || h == 0) return;
    reload = std::move(from);
    released = true;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint32_t>().swap(pixels);
}

void BitmapData::restorePixels() const {
    released = false;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (unfilled) {
        unfilled = false;
        pixels.assign(n, uniformColor);
        return;
    }
    // Edits made before the release return only if the callback's bitmap has them. When it gives
    // nothing or another size, the pixels become transparent black, so the vector still matches w
    // * h. The version stays as it was.
    std::shared_ptr<BitmapData> again = reload ? reload() : nullptr;
    if (again && again->w == w && again->h == h) pixels = std::move(again->pixels);
    else pixels.assign(n, 0);
}

std::shared_ptr<BitmapData> BitmapData::fromBytes(const uint8_t* bytes, size_t size, std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<BitmapData> {
        if (error) *error = (why && *why) ? why : "not a readable image";
        return nullptr;
    };
    if (!bytes || size == 0) return fail("empty data");
    // stb_image takes the length as an int.
    if (size > static_cast<size_t>(INT_MAX)) return fail("file too large");
    int iw = 0, ih = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, static_cast<int>(size), &iw, &ih, &channels))
        return fail(stbi_failure_reason());
    // Refuse before decoding: a forged header must not make us allocate gigabytes.
    if (iw <= 0 || ih <= 0 || iw > MAX_SIDE || ih > MAX_SIDE)
        return fail(("image size " + std::to_string(iw) + "x" + std::to_string(ih) + " out of range").c_str());
    if (!pngChunksFit(bytes, size)) return fail("a chunk claims more bytes than the file holds");
    // The 4 asks for RGBA whatever the file stores, so the loop below can step four bytes a pixel.
    unsigned char* rgba = stbi_load_from_memory(bytes, static_cast<int>(size), &iw, &ih, &channels, 4);
    if (!rgba) return fail(stbi_failure_reason());
    auto bitmap = std::make_shared<BitmapData>(iw, ih, true, 0);
    const size_t n = static_cast<size_t>(iw) * static_cast<size_t>(ih);
    // The constructor marked the bitmap as an unfilled rectangle. Left set, these flags would make
    // a later restore overwrite the decoded pixels with the fill colour.
    bitmap->released = bitmap->unfilled = false;
    bitmap->pixels.resize(n);
    uint32_t* out = bitmap->pixels.data();
    uint32_t alphas = 0xFF;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char* p = rgba + i * 4;
        // ANDing the alphas leaves 0xFF only if each one is 0xFF; a single 0xFE is enough to
        // change it.
        alphas &= p[3];
        out[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    // Known as read, so the renderer can tell what an opaque image hides.
    bitmap->uniformVersion = 0;
    bitmap->opaqueVersion = alphas == 0xFF ? bitmap->version : 0;
    return bitmap;
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty file opens well and is reported by fromBytes() as "empty data".
    return fromBytes(bytes.data(), bytes.size(), error);
}

} // namespace flixel
