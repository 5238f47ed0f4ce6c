#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "math/FlxRect.h"

namespace flixel {

// CPU-side RGBA pixels. Pixel values are 0xAARRGGBB, row-major, top row first.
// version goes up on every change so the renderer knows to upload again.
class BitmapData {
public:
    // Larger sides are cut to this: no renderer takes bigger textures.
    static constexpr int MAX_SIDE = 16384;

    // Negative sizes count as 0. A bitmap that is not transparent keeps every alpha at 0xFF.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return w; }
    int height() const { return h; }
    bool transparent = true;

    // 0 outside the bitmap.
    uint32_t getPixel32(int x, int y) const;
    // Ignored outside the bitmap.
    void setPixel32(int x, int y, uint32_t argb);
    // Fills the part of rect inside the bitmap (the colour replaces the pixels, no blending).
    void fillRect(const FlxRect& rect, uint32_t argb);
    std::shared_ptr<BitmapData> clone() const;
    // Draws src scaled by (sx, sy) over this bitmap at the origin (source-over blending),
    // bilinear when smoothing, nearest pixel otherwise.
    void drawScaled(const BitmapData& src, double sx, double sy, bool smoothing);
    // Copies rows of BGRA bytes (as a video decoder hands them) into the given rectangle;
    // stride is the byte length of one source row. The part outside the bitmap is skipped.
    // opaque sets every alpha to 0xFF (RV32's fourth byte is padding, not alpha).
    void setPixelsBGRA(int x, int y, int rectWidth, int rectHeight, const uint8_t* bgra, int stride,
                       bool opaque = false);
    // Frees the pixels; a disposed bitmap has size 0 x 0.
    void dispose();

    // Frees the CPU copy of the pixels but keeps the size and version (the texture has them):
    // the next read of the pixels gets them back from reload, or transparent ones when it fails.
    using Reload = std::function<std::shared_ptr<BitmapData>()>;
    void releasePixels(Reload reload);
    bool pixelsReleased() const { return released && !unfilled; }

    const std::vector<uint32_t>& data() const {
        if (released) restorePixels();
        return pixels;
    }
    std::vector<uint32_t>& mutableData() {
        if (released) restorePixels();
        ++version;
        return pixels;
    }
    uint64_t getVersion() const { return version; }
    void touch() { ++version; }

    // What is known of the pixels without reading them (from the fill or the decode); any
    // change forgets it. Unknown is not the same as no.
    bool knownOpaque() const { return opaqueVersion == version; }
    // The one colour of every pixel, when the bitmap was made as a fill and never changed.
    bool knownUniform(uint32_t& argb) const {
        if (uniformVersion != version) return false;
        argb = uniformColor;
        return true;
    }

    // Decodes an image file straight from disk (not through the asset libraries); null on
    // failure, with the reason in *error when given.
    static std::shared_ptr<BitmapData> fromFile(const std::string& path, std::string* error = nullptr);
    // Decodes image bytes (PNG and the other stb_image formats); null on failure.
    static std::shared_ptr<BitmapData> fromBytes(const uint8_t* bytes, size_t size,
                                                 std::string* error = nullptr);

private:
    void restorePixels() const;

    int w = 0;
    int h = 0;
    // Filled again on demand after releasePixels.
    mutable std::vector<uint32_t> pixels;
    mutable bool released = false;
    // A fill not yet written out: its pixels are made on the first read (a large fill that is
    // never drawn or read, like a screen-sized cover, costs nothing).
    mutable bool unfilled = false;
    Reload reload;
    uint64_t opaqueVersion = 0;
    uint64_t uniformVersion = 0;
    uint32_t uniformColor = 0;
    uint64_t version = 1;
};

} // namespace flixel
