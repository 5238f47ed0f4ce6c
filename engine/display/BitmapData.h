#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/FlxRect.h"

namespace flixel {

// CPU-side RGBA pixels. Pixel values are 0xAARRGGBB, row-major, top row first.
// version goes up on every change so the renderer knows to upload again.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return w; }
    int height() const { return h; }
    bool transparent = true;

    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    void fillRect(const FlxRect& rect, uint32_t argb);
    std::shared_ptr<BitmapData> clone() const;
    // Copies src scaled by (sx, sy) into this bitmap at the origin, bilinear when smoothing.
    void drawScaled(const BitmapData& src, double sx, double sy, bool smoothing);
    // Copies rows of BGRA bytes (as a video decoder hands them) into the given rectangle.
    void setPixelsBGRA(int x, int y, int rectWidth, int rectHeight, const uint8_t* bgra, int stride);
    // Frees the pixels; a disposed bitmap has size 0 x 0.
    void dispose();

    const std::vector<uint32_t>& data() const { return pixels; }
    std::vector<uint32_t>& mutableData() {
        ++version;
        return pixels;
    }
    uint64_t getVersion() const { return version; }
    void touch() { ++version; }

    // Decodes an image file straight from disk (not through the asset libraries); null on failure.
    static std::shared_ptr<BitmapData> fromFile(const std::string& path);
    // Decodes image bytes (PNG and the other stb_image formats); null on failure.
    static std::shared_ptr<BitmapData> fromBytes(const uint8_t* bytes, size_t size);

private:
    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
    uint64_t version = 1;
};

} // namespace flixel
