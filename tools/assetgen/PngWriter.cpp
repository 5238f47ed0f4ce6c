/*
 * Encodes RGBA pixels to a PNG in memory, with stb passing its output to a callback that appends
 * it to the returned vector.
 */
#include "PngWriter.h"

#include <stb/stb_image_write.h>

namespace assetgen {

namespace {
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

std::vector<uint8_t> PngWriter::encode(const Image& image) {
    return encodeRGBA8(image.toRGBA8(), image.width(), image.height());
}

std::vector<uint8_t> PngWriter::encodeRGBA8(const std::vector<uint8_t>& rgba, int width, int height) {
    std::vector<uint8_t> out;
    // Rows are read without gaps, so rgba has to hold width * height * 4 bytes.
    stbi_write_png_to_func(appendBytes, &out, width, height, 4, rgba.data(), width * 4);
    return out;
}

} // namespace assetgen
