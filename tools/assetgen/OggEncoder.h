#pragma once

#include "AudioBuffer.h"

#include <cstdint>
#include <vector>

namespace assetgen {

// Ogg Vorbis through libvorbisenc with a fixed stream serial, so equal input gives equal bytes.
class OggEncoder {
public:
    static std::vector<uint8_t> encode(const AudioBuffer& audio, float quality);
};

} // namespace assetgen
