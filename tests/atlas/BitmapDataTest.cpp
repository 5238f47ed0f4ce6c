/*
 * Exercises the software bitmap: decoding, filling, cloning, scaled drawing, raw pixel import and
 * disposal. Pixels are read back as 0xAARRGGBB numbers and compared with exact values, or with
 * loose bounds where colours are blended. Several tests also watch the version counter, which must
 * move when pixels change and stay put when a call is ignored. Input outside the bitmap, not a
 * number or negative is expected to be clipped or ignored.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "AtlasTestSupport.h"
#include "display/BitmapData.h"

using namespace flixel;
using namespace atlastest;

namespace {

TEST(BitmapDataTest, DecodesPngToArgb) {
    std::string error;
    auto sheet = BitmapData::fromFile(FIXTURES + "sheet.png", &error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->width(), 64);
    EXPECT_EQ(sheet->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(sheet->getPixel32(63, 0), 0xFF00FF00u);
    EXPECT_EQ(sheet->getPixel32(0, 63), 0xFF0000FFu);
    // Half-transparent white keeps its full colour values, so the stored pixels are not multiplied
    // by their alpha.
    EXPECT_EQ(sheet->getPixel32(63, 63), 0x80FFFFFFu);
    // One column past the right edge reads as 0 instead of failing.
    EXPECT_EQ(sheet->getPixel32(64, 0), 0u);
}

// A PNG header claiming a huge image, with no pixel data behind it.
std::vector<uint8_t> forgedPngHeader(uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // PNG stores numbers with the high byte first: 100000 is 0x000186A0 and goes out as 00, 01,
    // 86, A0.
    for (uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
    for (uint8_t v : {8, 6, 0, 0, 0, 0, 0, 0, 0}) b.push_back(v);
    return b;
}

// A 4 x 4 header (with its check sum slot) and then an image-data chunk that claims `length`
// bytes but holds a dozen.
std::vector<uint8_t> claimingChunk(uint32_t length) {
    std::vector<uint8_t> b = forgedPngHeader(4, 4);
    b.insert(b.end(), {0, 0, 0, 0});
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(length >> s));
    b.insert(b.end(), {'I', 'D', 'A', 'T', 0x78, 0x9C, 0x63, 0x10, 0x64, 0x70, 0x01, 0x00, 0x00, 0x7B, 0x00, 0x56});
    return b;
}

TEST(BitmapDataTest, RejectsBrokenAndOversizedImages) {
    struct Row {
        const char* what;
        std::vector<uint8_t> bytes;
        // Refused before decoding, for this reason (null: any reason).
        const char* reason = nullptr;
    };
    const Row rows[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"huge header", forgedPngHeader(100000, 100000)},
        {"truncated", forgedPngHeader(4, 4)},
        {"a chunk claiming a gigabyte", claimingChunk(1u << 30), "a chunk claims more bytes than the file holds"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string error;
        // A refusal has to give both a null result and a reason, even for the empty row, where
        // there are no bytes to look at.
        EXPECT_EQ(BitmapData::fromBytes(row.bytes.data(), row.bytes.size(), &error), nullptr);
        EXPECT_FALSE(error.empty());
        if (row.reason) {
            EXPECT_EQ(error, row.reason);
        }
    }
    // A chunk that fits still decodes: the fixtures' sheets pass the check.
    EXPECT_TRUE(BitmapData::fromFile(FIXTURES + "sheet.png"));
    // The error argument may be left out; a missing file then simply gives null.
    EXPECT_EQ(BitmapData::fromFile(FIXTURES + "nothing.png"), nullptr);
}

TEST(BitmapDataTest, FillRectClipsAndBumpsTheVersion) {
    BitmapData bmp(4, 3, true, 0xFF112233);
    uint64_t v = bmp.getVersion();
    // The 10 x 10 rectangle is cut to columns 2 and 3 and rows 1 and 2. A fill replaces pixels and
    // does not blend, so a transparent colour really clears them.
    bmp.fillRect(FlxRect(2, 1, 10, 10), 0x00000000);
    EXPECT_GT(bmp.getVersion(), v);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFF112233u);
    EXPECT_EQ(bmp.getPixel32(3, 2), 0u);
    // This rectangle ends at -3, wholly outside, and the next one has no valid width; neither may
    // touch pixel 0, 0.
    bmp.fillRect(FlxRect(-5, -5, 2, 2), 0xFFFFFFFF);
    bmp.fillRect(FlxRect(0, 0, std::nan(""), 2), 0xFFFFFFFF);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF112233u);

    // Without transparency the alpha is forced to FF, whatever the colour says.
    BitmapData opaque(2, 2, false, 0x00ABCDEF);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFFABCDEFu);
    // A negative size gives an empty bitmap.
    BitmapData negative(-3, 5);
    EXPECT_EQ(negative.width(), 0);
}

// A fill writes its pixels out on the first read or change, whichever way it comes.
TEST(BitmapDataTest, AFillReadsAsItsColourWhicheverWayItIsFirstTouched) {
    struct Case {
        const char* name;
        // The first access after the fill, returning the pixels it saw so that one loop can check
        // all the cases.
        std::function<std::vector<uint32_t>(BitmapData&)> touch;
    };
    const Case cases[] = {
        {"data", [](BitmapData& b) { return b.data(); }},
        {"mutableData", [](BitmapData& b) { return b.mutableData(); }},
        {"getPixel32", [](BitmapData& b) { return std::vector<uint32_t>(1, b.getPixel32(2, 1)); }},
        {"clone", [](BitmapData& b) { return b.clone()->data(); }},
        {"drawn from", [](BitmapData& b) {
             // Here the fill is the source. Its pixels are judged by what arrives in a destination
             // of the same size at scale 1.
             BitmapData dst(3, 2, true, 0);
             dst.drawScaled(b, 1, 1, false);
             return dst.data();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new bitmap, since touching one ends the state under test.
        BitmapData fill(3, 2, false, 0x00445566);
        EXPECT_FALSE(fill.pixelsReleased());
        uint32_t colour = 0;
        // The colour is known before a pixel has been read, with the forced alpha already in it.
        ASSERT_TRUE(fill.knownUniform(colour));
        EXPECT_EQ(colour, 0xFF445566u);
        for (uint32_t p : c.touch(fill)) EXPECT_EQ(p, 0xFF445566u);
        EXPECT_EQ(fill.data(), std::vector<uint32_t>(6, 0xFF445566u));
    }
    // A change first: the rest of the fill is kept.
    BitmapData fill(3, 2, true, 0xFF010203);
    // The pending fill has to be written out before this single pixel is set, or the other five
    // would lose their colour.
    fill.setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(fill.data(), (std::vector<uint32_t>{0xFFFFFFFF, 0xFF010203, 0xFF010203, 0xFF010203, 0xFF010203, 0xFF010203}));
}

TEST(BitmapDataTest, CloneIsIndependent) {
    BitmapData bmp(2, 2, true, 0xFF000000);
    auto copy = bmp.clone();
    // Changes the copy and then looks at both, so shared pixel storage would show up in the
    // original.
    copy->setPixel32(0, 0, 0xFFFFFFFF);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(copy->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST(BitmapDataTest, DrawScaledNearestAndBilinear) {
    BitmapData src(2, 1, true, 0);
    src.setPixel32(0, 0, 0xFFFF0000);
    src.setPixel32(1, 0, 0xFF0000FF);

    BitmapData nearest(4, 2, true, 0);
    nearest.drawScaled(src, 2, 2, false);
    // At scale 2 the target columns 0 and 1 take source pixel 0, and columns 2 and 3 take source
    // pixel 1.
    EXPECT_EQ(nearest.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(nearest.getPixel32(2, 0), 0xFF0000FFu);

    BitmapData smooth(4, 1, true, 0);
    smooth.drawScaled(src, 2, 1, true);
    EXPECT_EQ(smooth.getPixel32(0, 0), 0xFFFF0000u);
    // Between the two source pixels: a blend of both.
    uint32_t mid = smooth.getPixel32(1, 0);
    EXPECT_EQ(mid >> 24, 0xFFu);
    // Sampling at pixel centres puts x = 1 at 1.5 / 2 - 0.5 = 0.25 in the source: about three
    // quarters red, 191, and one quarter blue, 64. The bounds leave room for rounding.
    EXPECT_GT((mid >> 16) & 0xFF, 0x80u);
    EXPECT_GT(mid & 0xFF, 0x20u);

    // Half scale over a cleared bitmap, and a transparent source leaves the pixels alone.
    BitmapData half(2, 2, true, 0xFF00FF00);
    BitmapData clear(4, 4, true, 0);
    // Drawing blends over what is there, unlike fillRect(), so a clear source changes nothing.
    half.drawScaled(clear, 0.5, 0.5, true);
    EXPECT_EQ(half.getPixel32(0, 0), 0xFF00FF00u);
    // Negative and NaN scales just have to return; no pixels are compared afterwards.
    half.drawScaled(src, -1, 1, true);
    half.drawScaled(src, std::nan(""), 1, true);
}

TEST(BitmapDataTest, SetPixelsBgraHonoursStrideAndClips) {
    // Two rows of 3 pixels with 4 bytes of padding per row.
    const int stride = 16;
    uint8_t buf[stride * 2] = {};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 3; ++i) {
            uint8_t* p = buf + row * stride + i * 4;
            p[0] = static_cast<uint8_t>(i);        // B
            p[1] = static_cast<uint8_t>(row);      // G
            p[2] = 0xAA;                           // R
            p[3] = 0xFF;                           // A
        }
    BitmapData bmp(2, 2, true, 0);
    // Starting at x = -1 drops the first source column. Target 0, 0 gets column 1 of row 0, so
    // blue is 1 and green 0; target 1, 1 gets column 2 of row 1. A wrong stride would spoil the
    // second row.
    bmp.setPixelsBGRA(-1, 0, 3, 2, buf, stride);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFFAA0001u);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFFAA0102u);
    uint64_t v = bmp.getVersion();
    // Three pixels need 12 bytes a row, so a stride of 4 is refused, as is a null buffer. The
    // unchanged version shows that nothing was written.
    bmp.setPixelsBGRA(0, 0, 3, 2, buf, 4);
    bmp.setPixelsBGRA(0, 0, 3, 2, nullptr, stride);
    EXPECT_EQ(bmp.getVersion(), v);
}

TEST(BitmapDataTest, DisposeEmptiesTheBitmap) {
    BitmapData bmp(3, 3);
    bmp.dispose();
    EXPECT_EQ(bmp.width(), 0);
    EXPECT_TRUE(bmp.data().empty());
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    // A disposed bitmap may still be called: with no pixels left, the whole rectangle is clipped
    // away.
    bmp.fillRect(FlxRect(0, 0, 3, 3), 0xFFFFFFFF);
}

} // namespace
