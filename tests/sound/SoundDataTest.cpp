/*
 * Rewrites the bytes of generated Ogg tones and checks what SoundData makes of headers that lie or
 * go out of range. Both tests share a path: read a tone into a byte vector, patch header fields,
 * mend the page checksums, write the result to the fixture directory and open it. Checksums must
 * be mended after the last edit, because an Ogg page's checksum covers its header as well as its
 * body.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/OggFixture.h"
#include "sound/SoundData.h"
#include "support/OggPages.h"

using flixel::SoundData;

namespace {

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A path that cannot be opened gives an empty vector, not an error.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, so it is flushed and closed when this statement ends; the file is
    // complete before a test opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The tone followed by a second copy of its first page whose position claims the stream runs
// to `granule` frames, and an empty page: the decoder then reports that length.
std::string claimingLength(const std::string& tone, int64_t granule, const std::string& name) {
    std::vector<uint8_t> bytes = readBytes(tone);
    size_t firstLength = 0;
    support::forEachOggPage(bytes, [&firstLength](size_t at, size_t length) {
        if (at == 0) firstLength = length;
    });
    std::vector<uint8_t> claim(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(firstLength));
    // An Ogg page header keeps its 64-bit position in bytes 6 to 13, low byte first. For 1 << 30
    // that makes byte 9 0x40 and the other seven zero.
    for (int i = 0; i < 8; ++i) claim[6 + i] = uint8_t(uint64_t(granule) >> (8 * i));
    // 27 bytes is the fixed part of a page header. Clearing the flags in byte 5 and the segment
    // count in byte 26 leaves a page with no body.
    std::vector<uint8_t> empty(claim.begin(), claim.begin() + 27);
    empty[5] = 0;
    empty[26] = 0;
    bytes.insert(bytes.end(), claim.begin(), claim.end());
    bytes.insert(bytes.end(), empty.begin(), empty.end());
    support::mendOggChecksums(bytes);
    const std::string path = soundtest::fixtureDir() + "/" + name;
    writeBytes(path, bytes);
    return path;
}

TEST(SoundData, TheDecodedLengthWinsOverTheHeaders) {
    const std::string tone = soundtest::tone("quarter.ogg", 0.25, 8000);
    const int64_t real = 2000;
    struct Case {
        const char* label;
        std::string path;
        int64_t headerFrames;
    };
    const Case cases[] = {
        {"sound", tone, real},
        // A few kilobytes claiming 38 hours (and then 4 years): nothing may be set aside for them.
        {"claims hours", claimingLength(tone, int64_t(1) << 30, "hours.ogg"), int64_t(1) << 30},
        {"claims years", claimingLength(tone, int64_t(1) << 40, "years.ogg"), int64_t(1) << 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto data = SoundData::open(c.path);
        ASSERT_TRUE(data) << data.error();
        SoundData& s = *data.value();
        // The order matters: frames() gives the header's claim until pcm() decodes, and the
        // decoded count afterwards. 0.25 s at 8000 Hz is 2000 frames.
        EXPECT_EQ(s.frames(), c.headerFrames);
        const std::vector<int16_t>& pcm = s.pcm();
        EXPECT_EQ(s.frames(), real);
        EXPECT_EQ(pcm.size(), static_cast<size_t>(s.frames()));
        EXPECT_EQ(pcm.capacity(), pcm.size()) << "kept room for what the header claimed";
    }
}

} // namespace

TEST(SoundData, ARateBeyondTheIntRangeIsRefused) {
    // The identification header's rate, 32 bits after "\x01vorbis", the version and the channel count.
    std::vector<uint8_t> bytes = readBytes(soundtest::tone("short.ogg", 0.1, 8000));
    size_t rateAt = 0;
    support::forEachOggPage(bytes, [&](size_t at, size_t) {
        // The packet starts after the 27 fixed bytes and the segment table, whose length is byte
        // 26. The 12 more are 1 type byte, 6 for "vorbis", 4 for the version and 1 for the
        // channels.
        if (at == 0) rateAt = at + 27 + bytes[at + 26] + 12;
    });
    struct Case {
        uint32_t rate;
        bool opens;
    };
    const Case cases[] = {{8000, true}, {0x7FFFFFFF, true}, {0x80000000, false}, {0xBC000000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        // All four bytes are overwritten, low byte first, so nothing of the previous case's rate
        // remains in the shared buffer.
        for (int i = 0; i < 4; ++i) bytes[rateAt + i] = uint8_t(c.rate >> (8 * i));
        support::mendOggChecksums(bytes);
        const std::string path = soundtest::fixtureDir() + "/rate.ogg";
        writeBytes(path, bytes);
        auto data = SoundData::open(path);
        ASSERT_EQ(data.ok(), c.opens) << (data ? "" : data.error());
        if (data) {
            EXPECT_EQ(data.value()->rate(), static_cast<int>(c.rate));
            EXPECT_GE(data.value()->lengthMs(), 0);
        } else {
            EXPECT_NE(data.error().find(path), std::string::npos);
        }
    }
}
