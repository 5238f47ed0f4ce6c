#pragma once

#include "Color.h"

#include <cstdint>
#include <vector>

namespace assetgen {

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// RGBA picture with premultiplied float channels; converted to 8-bit straight alpha on output.
class Image {
public:
    Image() = default;
    Image(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w == 0 || h == 0; }

    float* pixel(int x, int y) { return &data[(static_cast<size_t>(y) * w + x) * 4]; }
    const float* pixel(int x, int y) const { return &data[(static_cast<size_t>(y) * w + x) * 4]; }

    void clear(const Color& c);
    // Composite a straight colour over pixel (x, y) with the given coverage.
    void blend(int x, int y, const Color& c, float coverage);
    // Composite another picture over this one at an integer offset.
    void draw(const Image& src, int dx, int dy, float opacity = 1.0f);
    // Draw src resampled (bilinear) into the destination rectangle.
    void drawScaled(const Image& src, double dx, double dy, double dw, double dh, bool nearest = false);

    Image crop(const IntRect& r) const;
    // Smallest rectangle holding every visible pixel; empty when fully transparent.
    IntRect opaqueBounds() const;

    // Multiply colour channels (keeps alpha), e.g. to darken a miss pose.
    void tint(const Color& mul);
    // Swap the picture left to right.
    Image mirrored() const;
    // Replace every visible pixel's colour by c, keeping its alpha (silhouettes, glows).
    Image silhouette(const Color& c) const;
    // Cheap blur by repeated box passes, used for glows.
    Image blurred(int radius) const;

    std::vector<uint8_t> toRGBA8() const;
    bool sameAs(const Image& o) const;

private:
    int w = 0, h = 0;
    std::vector<float> data;
};

} // namespace assetgen
