#pragma once

#include "Image.h"

#include <cstdint>
#include <vector>

namespace assetgen {

// Encodes pictures as 8-bit RGBA PNG; the same picture always gives the same bytes.
class PngWriter {
public:
    static std::vector<uint8_t> encode(const Image& image);
    static std::vector<uint8_t> encodeRGBA8(const std::vector<uint8_t>& rgba, int width, int height);
};

} // namespace assetgen
