/*
 * Stores pictures as float RGBA with colour premultiplied by alpha, and provides the compositing,
 * scaling, blurring and measuring done on them. Drawing uses source-over: the source plus the old
 * pixel times one minus the source alpha. Code that writes pixels directly must keep the
 * premultiplied form, since only toRGBA8 divides the alpha out again. Drawing clips to the image,
 * so callers may place things partly outside.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// A new image is fully transparent. The cast comes first so the product is computed in size_t, not
// int.
Image::Image(int width, int height) : w(width), h(height), data(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Image::clear(const Color& c) {
    for (size_t i = 0; i < data.size(); i += 4) {
        data[i] = c.r * c.a;
        data[i + 1] = c.g * c.a;
        data[i + 2] = c.b * c.a;
        data[i + 3] = c.a;
    }
}

// Takes a straight, not premultiplied, colour. White with alpha 0.5 at coverage 0.5 gives a =
// 0.25; over opaque black the result is 0.25 grey with alpha 0.25 + 0.75 = 1.
void Image::blend(int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    const float a = c.a * coverage;
    if (a <= 0) return;
    float* p = pixel(x, y);
    const float k = 1.0f - a;
    p[0] = c.r * a + p[0] * k;
    p[1] = c.g * a + p[1] * k;
    p[2] = c.b * a + p[2] * k;
    p[3] = a + p[3] * k;
}

void Image::draw(const Image& src, int dx, int dy, float opacity) {
    // Clips in target coordinates: with dx = -10 the loop starts at x 0 and reads source column
    // 10.
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(w, dx + src.w), y1 = std::min(h, dy + src.h);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float* s = src.pixel(x - dx, y - dy);
            const float a = s[3] * opacity;
            if (a <= 0) continue;
            float* p = pixel(x, y);
            const float k = 1.0f - a;
            // The source colour already contains its alpha, so only opacity is applied;
            // multiplying by a would count alpha twice.
            p[0] = s[0] * opacity + p[0] * k;
            p[1] = s[1] * opacity + p[1] * k;
            p[2] = s[2] * opacity + p[2] * k;
            p[3] = a + p[3] * k;
        }
    }
}

void Image::drawScaled(const Image& src, double dx, double dy, double dw, double dh, bool nearest) {
    if (src.empty() || dw <= 0 || dh <= 0) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(dx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(dy)));
    const int x1 = std::min(w, static_cast<int>(std::ceil(dx + dw)));
    const int y1 = std::min(h, static_cast<int>(std::ceil(dy + dh)));
    const double sx = src.w / dw, sy = src.h / dh;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Maps pixel centres, hence the half-pixel shifts. Enlarging 30 px to 150, target x 4
            // gives u = 0.4 and x 5 gives 0.6, so nearest mode switches from source 0 to 1 exactly
            // there.
            double u = (x + 0.5 - dx) * sx - 0.5, v = (y + 0.5 - dy) * sy - 0.5;
            float px[4] = {0, 0, 0, 0};
            if (nearest) {
                const int iu = std::clamp(static_cast<int>(std::floor(u + 0.5)), 0, src.w - 1);
                const int iv = std::clamp(static_cast<int>(std::floor(v + 0.5)), 0, src.h - 1);
                const float* s = src.pixel(iu, iv);
                std::copy(s, s + 4, px);
            } else {
                u = std::clamp(u, 0.0, src.w - 1.0);
                v = std::clamp(v, 0.0, src.h - 1.0);
                // Stops one short of the last column so that iu + 1 exists; at the right edge fu
                // becomes 1 and selects the last column. A source one pixel wide uses column 0 for
                // both.
                const int iu = std::min(static_cast<int>(u), src.w - 2 < 0 ? 0 : src.w - 2);
                const int iv = std::min(static_cast<int>(v), src.h - 2 < 0 ? 0 : src.h - 2);
                const int iu1 = std::min(iu + 1, src.w - 1), iv1 = std::min(iv + 1, src.h - 1);
                const float fu = static_cast<float>(u - iu), fv = static_cast<float>(v - iv);
                for (int ch = 0; ch < 4; ++ch) {
                    const float top = src.pixel(iu, iv)[ch] * (1 - fu) + src.pixel(iu1, iv)[ch] * fu;
                    const float bot = src.pixel(iu, iv1)[ch] * (1 - fu) + src.pixel(iu1, iv1)[ch] * fu;
                    px[ch] = top * (1 - fv) + bot * fv;
                }
            }
            if (px[3] <= 0) continue;
            float* p = pixel(x, y);
            const float k = 1.0f - px[3];
            for (int ch = 0; ch < 4; ++ch) p[ch] = px[ch] + p[ch] * k;
        }
    }
}

Image Image::crop(const IntRect& r) const {
    // The result keeps the requested size; parts of r outside this image stay transparent.
    Image out(r.w, r.h);
    for (int y = 0; y < r.h; ++y) {
        for (int x = 0; x < r.w; ++x) {
            const int sx = r.x + x, sy = r.y + y;
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            std::copy(pixel(sx, sy), pixel(sx, sy) + 4, out.pixel(x, y));
        }
    }
    return out;
}

IntRect Image::opaqueBounds() const {
    int minX = w, minY = h, maxX = -1, maxY = -1;
    // A pixel counts when it survives 8-bit rounding.
    const float threshold = 0.5f / 255.0f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixel(x, y)[3] >= threshold) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // maxX is still -1 when no pixel counted. Otherwise both ends are included: columns 3 to 7
    // give a width of 5.
    if (maxX < 0) return {};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// Scales colour only; mul's alpha is ignored and the image's coverage stays as it was.
void Image::tint(const Color& mul) {
    for (size_t i = 0; i < data.size(); i += 4) {
        data[i] *= mul.r;
        data[i + 1] *= mul.g;
        data[i + 2] *= mul.b;
    }
}

Image Image::mirrored() const {
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) std::copy(pixel(x, y), pixel(x, y) + 4, out.pixel(w - 1 - x, y));
    return out;
}

Image Image::silhouette(const Color& c) const {
    Image out(w, h);
    for (size_t i = 0; i < data.size(); i += 4) {
        // Only the old alpha survives, so soft edges stay soft in the new colour.
        const float a = data[i + 3] * c.a;
        out.data[i] = c.r * a;
        out.data[i + 1] = c.g * a;
        out.data[i + 2] = c.b * a;
        out.data[i + 3] = a;
    }
    return out;
}

// Box blur run twice, rows into b and then columns back into a, which weights near pixels more
// than one pass would. Samples beyond an edge repeat the edge pixel, so opaque borders do not
// fade.
Image Image::blurred(int radius) const {
    if (radius <= 0) return *this;
    Image a = *this, b(w, h);
    const float norm = 1.0f / (2 * radius + 1);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int ch = 0; ch < 4; ++ch) {
                float acc = 0;
                for (int k = -radius; k <= radius; ++k) acc += a.pixel(std::clamp(k, 0, w - 1), y)[ch];
                for (int x = 0; x < w; ++x) {
                    b.pixel(x, y)[ch] = acc * norm;
                    // Slides the window instead of summing it anew, so the cost per pixel does not
                    // grow with the radius. With radius 2, leaving x = 0 adds column 3 and drops
                    // column 0, which stood in for column -2.
                    acc += a.pixel(std::min(x + radius + 1, w - 1), y)[ch] - a.pixel(std::max(x - radius, 0), y)[ch];
                }
            }
        }
        for (int x = 0; x < w; ++x) {
            for (int ch = 0; ch < 4; ++ch) {
                float acc = 0;
                for (int k = -radius; k <= radius; ++k) acc += b.pixel(x, std::clamp(k, 0, h - 1))[ch];
                for (int y = 0; y < h; ++y) {
                    a.pixel(x, y)[ch] = acc * norm;
                    acc += b.pixel(x, std::min(y + radius + 1, h - 1))[ch] - b.pixel(x, std::max(y - radius, 0))[ch];
                }
            }
        }
    }
    return a;
}

std::vector<uint8_t> Image::toRGBA8() const {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < data.size(); i += 4) {
        const float a = std::clamp(data[i + 3], 0.0f, 1.0f);
        const uint8_t a8 = static_cast<uint8_t>(std::lround(a * 255.0f));
        // Avoids dividing by zero and gives all invisible pixels the same bytes, which sameAs
        // relies on.
        if (a8 == 0) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        for (int ch = 0; ch < 3; ++ch) {
            // Undoes the premultiplication: 0.25 at alpha 0.5 becomes 0.5, stored as 128.
            const float v = std::clamp(data[i + ch] / a, 0.0f, 1.0f);
            out[i + ch] = static_cast<uint8_t>(std::lround(v * 255.0f));
        }
        out[i + 3] = a8;
    }
    return out;
}

bool Image::sameAs(const Image& o) const {
    if (w != o.w || h != o.h) return false;
    // Compares the rounded bytes, so float differences too small to reach a PNG do not count.
    return toRGBA8() == o.toRGBA8();
}

} // namespace assetgen
