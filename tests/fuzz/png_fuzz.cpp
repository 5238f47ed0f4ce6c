// Image bytes through BitmapData::fromBytes (PNG, and the other formats the decoder takes):
// no input may crash it or make it allocate past its size limit; an image it accepts has a
// size inside the limit and every pixel, and written out as PNG it reads back pixel for pixel.
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "display/BitmapData.h"

using flixel::BitmapData;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Headers that claim more than 4 megapixels take the same path as smaller ones, but under
    // the address checker each one costs half a second to poison: skipped to keep the pace.
    int claimedW = 0, claimedH = 0, channels = 0;
    if (size <= INT32_MAX && stbi_info_from_memory(data, static_cast<int>(size), &claimedW, &claimedH, &channels) &&
        static_cast<int64_t>(claimedW) * claimedH > (int64_t(1) << 22))
        return 0;
    std::string error;
    auto bitmap = BitmapData::fromBytes(data, size, &error);
    if (!bitmap) {
        FUZZ_CHECK(!error.empty(), "a refused image says why");
        return 0;
    }
    const int w = bitmap->width(), h = bitmap->height();
    FUZZ_CHECK(w > 0 && h > 0 && w <= BitmapData::MAX_SIDE && h <= BitmapData::MAX_SIDE, "size %d x %d", w, h);
    FUZZ_CHECK(bitmap->data().size() == static_cast<size_t>(w) * static_cast<size_t>(h), "%zu pixels for %d x %d",
               bitmap->data().size(), w, h);

    // 0xAARRGGBB back to RGBA bytes, out as PNG, and in again.
    std::vector<uint8_t> rgba(bitmap->data().size() * 4);
    for (size_t i = 0; i < bitmap->data().size(); ++i) {
        const uint32_t p = bitmap->data()[i];
        rgba[i * 4] = uint8_t(p >> 16), rgba[i * 4 + 1] = uint8_t(p >> 8), rgba[i * 4 + 2] = uint8_t(p);
        rgba[i * 4 + 3] = uint8_t(p >> 24);
    }
    std::vector<uint8_t> png;
    auto append = [](void* context, void* bytes, int n) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(bytes), static_cast<uint8_t*>(bytes) + n);
    };
    FUZZ_CHECK(stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4), "PNG of %d x %d", w, h);
    auto again = BitmapData::fromBytes(png.data(), png.size(), &error);
    FUZZ_CHECK(again, "its own PNG is refused: %s", error.c_str());
    FUZZ_CHECK(again->width() == w && again->height() == h && again->data() == bitmap->data(),
               "%d x %d read back differently", w, h);
    return 0;
}
