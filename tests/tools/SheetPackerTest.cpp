/*
 * Tests the packing of pictures into a sheet and the atlas files written from frames. The packer
 * is given lists of sizes; the places it returns are checked for bounds, overlap and wasted space,
 * and input too large for a sheet must throw. The atlas test paints frames, writes them to a
 * temporary folder, then loads the PNG and XML through the engine's classes to compare sizes,
 * offsets and pixels.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "OutputTree.h"
#include "SheetPacker.h"
#include "SparrowAtlas.h"
#include "display/BitmapData.h"
#include "display/FlxAtlasFrames.h"
#include "display/FlxGraphic.h"

using assetgen::IntRect;
using assetgen::SheetPacker;

namespace {

constexpr int PADDING = 2;

std::vector<IntRect> repeated(int count, int w, int h) { return std::vector<IntRect>(count, IntRect{0, 0, w, h}); }

// A deterministic mix of sizes, as a character's poses give.
std::vector<IntRect> mixed(int count) {
    std::vector<IntRect> out;
    // Fixed seed, so each run gets the same sizes: widths from 40 to 239 and heights from 40 to
    // 299.
    unsigned seed = 7;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The low bits of this kind of generator repeat quickly, so they are shifted out before
        // the remainder is taken.
        const int w = 40 + static_cast<int>((seed >> 8) % 200);
        seed = seed * 1103515245u + 12345u;
        const int h = 40 + static_cast<int>((seed >> 8) % 260);
        out.push_back({0, 0, w, h});
    }
    return out;
}

} // namespace

// Every picture inside the sheet with its padding, none overlapping another's, and little of the
// sheet left empty, including where a row of short pictures sits beside a tall one.
TEST(SheetPacker, PicturesAreDisjointInsideAndTight) {
    struct Case {
        const char* name;
        std::vector<IntRect> sizes;
        // Least share of the sheet that the padded pictures must cover.
        double minFill;
    };
    std::vector<IntRect> tallAndShort = repeated(60, 30, 30);
    tallAndShort.insert(tallAndShort.begin(), IntRect{0, 0, 30, 400});
    const Case cases[] = {
        {"one", repeated(1, 123, 45), 0.99},
        {"equal", repeated(40, 64, 96), 0.9},
        {"tall beside short", tallAndShort, 0.85},
        {"mixed", mixed(90), 0.85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int sheetW = 0, sheetH = 0;
        const auto placed = SheetPacker::pack(c.sizes, PADDING, sheetW, sheetH);
        // placed[i] is read as the place of sizes[i], so the counts must match before indexing.
        ASSERT_EQ(placed.size(), c.sizes.size());
        double area = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            // The place is the picture's own corner, so half the padding is added on each side. A
            // 123 by 45 picture at (1, 1) takes the cell from (0, 0) to (125, 47).
            const IntRect a{placed[i].x - PADDING / 2, placed[i].y - PADDING / 2, c.sizes[i].w + PADDING,
                            c.sizes[i].h + PADDING};
            area += static_cast<double>(a.w) * a.h;
            EXPECT_GE(a.x, 0);
            EXPECT_GE(a.y, 0);
            EXPECT_LE(a.x + a.w, sheetW);
            EXPECT_LE(a.y + a.h, sheetH);
            for (size_t j = 0; j < i; ++j) {
                const IntRect b{placed[j].x - PADDING / 2, placed[j].y - PADDING / 2, c.sizes[j].w + PADDING,
                                c.sizes[j].h + PADDING};
                // Cells are apart when one ends at or before the start of the other on either
                // axis; they may share an edge.
                const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
                EXPECT_TRUE(apart) << i << " overlaps " << j;
            }
        }
        // For forty pictures of 64 by 96, the 66 by 98 cells cover 258720 pixels, so at 0.9 the
        // sheet may have at most 287466.
        EXPECT_GE(area / (static_cast<double>(sheetW) * sheetH), c.minFill) << sheetW << " x " << sheetH;
    }
}

TEST(SheetPacker, MoreThanASheetHoldsIsRefused) {
    int sheetW = 0, sheetH = 0;
    // One picture too wide by itself, then twenty that together ask for 45 million pixels.
    EXPECT_THROW(SheetPacker::pack(repeated(1, 5000, 10), PADDING, sheetW, sheetH), std::runtime_error);
    EXPECT_THROW(SheetPacker::pack(repeated(20, 1500, 1500), PADDING, sheetW, sheetH), std::runtime_error);
}

// Written sheets read back through the engine give each frame its full size, its offset and its
// exact pixels; a picture shown twice is stored once.
TEST(SparrowAtlasWriter, FramesReadBackWithTheirSizesOffsetsAndPixels) {
    struct Pose {
        const char* name;
        int frameW, frameH;
        IntRect paint; // the visible part inside the frame
        uint32_t rgb;
    };
    // The second pose fills its frame, so nothing can be trimmed from it; the two sing poses are
    // alike in size, paint and colour, so they must share one stored picture.
    const Pose poses[] = {
        {"idle0000", 60, 80, {10, 20, 30, 40}, 0xFF0000},
        {"idle0001", 60, 80, {0, 0, 60, 80}, 0x00FF00},
        {"sing0000", 90, 50, {85, 45, 5, 5}, 0x0000FF},
        {"sing0001", 90, 50, {85, 45, 5, 5}, 0x0000FF},
        {"tall0000", 20, 200, {2, 3, 16, 190}, 0xFFFF00},
    };
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sheetpacker-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    {
        assetgen::SparrowAtlas atlas("poses");
        for (const Pose& p : poses) {
            assetgen::Image image(p.frameW, p.frameH);
            for (int y = p.paint.y; y < p.paint.y + p.paint.h; ++y)
                for (int x = p.paint.x; x < p.paint.x + p.paint.w; ++x)
                    image.blend(x, y, assetgen::Color::hex(p.rgb), 1.0f);
            atlas.addFrame(p.name, image);
        }
        assetgen::OutputTree tree(root);
        atlas.write(tree, "assets", "poses");
    }
    const std::string png = (root / "assets/images/poses.png").string();
    const std::string xml = (root / "assets/images/poses.xml").string();
    auto bitmap = flixel::BitmapData::fromFile(png);
    ASSERT_TRUE(bitmap);
    std::ifstream in(xml);
    ASSERT_TRUE(in);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    auto frames = flixel::FlxAtlasFrames::parseSparrow(flixel::FlxGraphic::fromBitmapData(bitmap, "poses"), text, error,
                                                       "poses.xml");
    ASSERT_TRUE(frames) << error;
    // Checked first because the loop pairs frames with poses by index, in the order they were
    // added.
    ASSERT_EQ(frames->numFrames(), std::size(poses));
    for (size_t i = 0; i < std::size(poses); ++i) {
        const Pose& p = poses[i];
        const flixel::FlxFrame& f = frames->frames[i];
        SCOPED_TRACE(p.name);
        EXPECT_EQ(f.name, p.name);
        EXPECT_EQ(f.sourceSize, flixel::FlxPoint(p.frameW, p.frameH));
        EXPECT_EQ(f.offset, flixel::FlxPoint(p.paint.x, p.paint.y));
        ASSERT_EQ(f.frame.width, p.paint.w);
        ASSERT_EQ(f.frame.height, p.paint.h);
        // Paint colours carry no alpha, so full opacity is added: 0xFF0000 must read back as
        // 0xFFFF0000.
        const uint32_t want = 0xFF000000u | p.rgb;
        int wrong = 0;
        for (int y = 0; y < p.paint.h; ++y)
            for (int x = 0; x < p.paint.w; ++x)
                wrong += bitmap->getPixel32(static_cast<int>(f.frame.x) + x, static_cast<int>(f.frame.y) + y) != want;
        EXPECT_EQ(wrong, 0);
    }
    // Frames 2 and 3 are the sing poses; equal rectangles show that both use the same pixels of
    // the sheet.
    EXPECT_EQ(frames->frames[2].frame, frames->frames[3].frame);
    std::filesystem::remove_all(root);
}
