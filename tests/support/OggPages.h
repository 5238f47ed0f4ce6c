#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace support {

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, no reflection, no final xor.
inline uint32_t oggChecksum(const uint8_t* data, size_t size) {
    static const auto table = [] {
        std::vector<uint32_t> t(256);
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

// Calls visit(offset, length) for every whole page in the bytes, in order.
template <typename Visit>
void forEachOggPage(const std::vector<uint8_t>& bytes, Visit visit) {
    size_t at = 0;
    while (at + 27 <= bytes.size()) {
        if (std::memcmp(&bytes[at], "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const size_t segments = bytes[at + 26];
        if (at + 27 + segments > bytes.size()) return;
        size_t body = 0;
        for (size_t s = 0; s < segments; ++s) body += bytes[at + 27 + s];
        const size_t length = 27 + segments + body;
        if (at + length > bytes.size()) return;
        visit(at, length);
        at += length;
    }
}

// Rewrites the checksum of every whole page, after its header or body was changed.
inline void mendOggChecksums(std::vector<uint8_t>& bytes) {
    forEachOggPage(bytes, [&bytes](size_t at, size_t length) {
        std::memset(&bytes[at + 22], 0, 4);
        const uint32_t crc = oggChecksum(&bytes[at], length);
        for (int i = 0; i < 4; ++i) bytes[at + 22 + i] = uint8_t(crc >> (8 * i));
    });
}

} // namespace support
