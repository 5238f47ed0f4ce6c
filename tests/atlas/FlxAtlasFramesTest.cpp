/*
 * Checks how frame collections are built from Sparrow XML, packer text and plain grids, and how an
 * animation controller finds frames in them by name. The fixture resets the assets around each
 * test, because atlases and images are cached and a cached result would hide a second load or its
 * log line. Unusable input is expected to give a one-frame placeholder and a single log line
 * rather than a null atlas.
 */
#include <gtest/gtest.h>

#include "AtlasTestSupport.h"
#include "display/FlxAnimationController.h"
#include "display/FlxTileFrames.h"

using namespace flixel;
using namespace atlastest;

namespace {

class FlxAtlasFramesTest : public ::testing::Test {
protected:
    void SetUp() override { resetAssets(); }
    void TearDown() override { resetAssets(); }
};

// Turns indices into names, in the same order, so that a failed lookup prints something readable.
// The indices are not checked here and must belong to the given collection.
std::vector<std::string> namesOf(const FlxFramesCollection& c, const std::vector<int>& indices) {
    std::vector<std::string> out;
    for (int i : indices) out.push_back(c.frames[static_cast<size_t>(i)].name);
    return out;
}

TEST_F(FlxAtlasFramesTest, SparrowFramesKeepRegionTrimAndRotation) {
    auto atlas = FlxAtlasFrames::fromSparrow("sheet.png", "sheet.xml");
    ASSERT_TRUE(atlas);
    EXPECT_FALSE(atlas->isPlaceholder());
    EXPECT_EQ(atlas->numFrames(), 21u);
    EXPECT_EQ(atlas->parent->width(), 64);

    // The region is the rectangle as stored in the sheet. The source size is that of the frame
    // before trimming, and the offset is where the stored piece sits in it: a 10x12 region at (3,
    // 4) within 16x20.
    struct Row {
        const char* name;
        FlxRect region;
        bool rotated;
        FlxPoint offset;
        FlxPoint sourceSize;
    };
    const Row rows[] = {
        {"GF Dancing Beat0002", {0, 0, 10, 12}, false, {0, 0}, {10, 12}},
        {"GF Dancing Beat0000", {20, 0, 10, 12}, false, {3, 4}, {16, 20}},
        {"GF Dancing Beat0001", {30, 0, 10, 12}, false, {0, 0}, {10, 12}},
        // Stored turned: shown 10 wide and 4 high.
        {"rotated0000", {30, 20, 4, 10}, true, {0, 0}, {10, 4}},
        {"rotatedTrim0000", {40, 20, 4, 10}, true, {1, 2}, {14, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FlxFrame* f = atlas->getByName(row.name);
        // Stops the test before the pointer is used if the name was not found.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->frame, row.region);
        EXPECT_EQ(f->rotated, row.rotated);
        EXPECT_EQ(f->offset, row.offset);
        EXPECT_EQ(f->sourceSize, row.sourceSize);
    }
    // The shown top-left of a rotated frame is the stored top-right.
    const FlxFrame* r = atlas->getByName("rotated0000");
    // The region is 4 wide and 10 high, so a turned frame takes its shown width from the stored
    // height.
    EXPECT_EQ(r->shownWidth(), 10);
    // The region starts at (30, 20) and is 4 wide, so its top-right corner is (30 + 4, 20). The
    // last corner is the stored top-left.
    EXPECT_EQ(r->sheetCorners()[0], FlxPoint(34, 20));
    EXPECT_EQ(r->sheetCorners()[3], FlxPoint(30, 20));
}

// The two lookups differ: a prefix only has to begin the name, while an index lookup needs prefix,
// number and postfix to make up the whole name. Prefixes are case-sensitive, as "a" finds "a
// lowercase0000" but not "A capital0000".
TEST_F(FlxAtlasFramesTest, PrefixAndIndexMatchingTable) {
    auto atlas = FlxAtlasFrames::fromSparrow("sheet.png", "sheet.xml");
    FlxAnimationController anim;
    anim.setFrames(atlas);

    struct PrefixRow {
        const char* prefix;
        std::vector<std::string> expected;
    };
    // QuorlDarkUp20000 also begins with QuorlDarkUp, and its trailing number 20000 sorts it last.
    // Frames with equal numbers keep the order they have in the collection.
    const PrefixRow prefixRows[] = {
        // Prefix matching also takes the Hair frames; ordered by the trailing number, stable.
        {"GF Dancing Beat",
         {"GF Dancing Beat Hair blowing0000", "GF Dancing Beat0000", "GF Dancing Beat0001",
          "GF Dancing Beat Hair blowing0001", "GF Dancing Beat0002"}},
        {"GF Dancing Beat Hair blowing", {"GF Dancing Beat Hair blowing0000", "GF Dancing Beat Hair blowing0001"}},
        {"QuorlDarkUp", {"QuorlDarkUp0000", "QuorlDarkUp0001", "QuorlDarkUp20000"}},
        {"QuorlDarkUp2", {"QuorlDarkUp20000"}},
        {"1", {"10000", "10001"}},
        {"0", {"00000"}},
        {"a", {"a lowercase0000"}},
        {"A capital", {"A capital0000"}},
        {"nothing", {}},
    };
    for (const auto& row : prefixRows) {
        SCOPED_TRACE(row.prefix);
        EXPECT_EQ(namesOf(*atlas, anim.findByPrefix(row.prefix)), row.expected);
    }

    struct IndexRow {
        const char* prefix;
        std::vector<int> indices;
        const char* postfix;
        std::vector<std::string> expected;
    };
    // Numbers are compared by value, so 7 finds step7 and 10 finds step010 whatever the zero
    // padding. Results follow the order of the indices asked for, an index without a frame is left
    // out, and a negative one gives nothing.
    const IndexRow indexRows[] = {
        // A non-numeric middle never matches: no Hair frame here.
        {"GF Dancing Beat", {2, 0, 1}, "", {"GF Dancing Beat0002", "GF Dancing Beat0000", "GF Dancing Beat0001"}},
        {"GF Dancing Beat", {5, 0}, "", {"GF Dancing Beat0000"}},
        {"GF Dancing Beat Hair blowing", {1, 0}, "", {"GF Dancing Beat Hair blowing0001", "GF Dancing Beat Hair blowing0000"}},
        {"QuorlDarkUp", {0, 1}, "", {"QuorlDarkUp0000", "QuorlDarkUp0001"}},
        {"step", {7, 10}, "", {"step7", "step010"}},
        {"note", {5}, "", {"note5"}},
        {"note", {5}, " end", {"note5 end"}},
        {"note", {-5}, "", {}},
    };
    for (const auto& row : indexRows) {
        SCOPED_TRACE(std::string(row.prefix) + "|" + row.postfix);
        EXPECT_EQ(namesOf(*atlas, anim.findByIndices(row.prefix, row.indices, row.postfix)), row.expected);
    }
}

TEST_F(FlxAtlasFramesTest, SparrowAtlasIsSharedPerImageAndDescription) {
    auto a = FlxAtlasFrames::fromSparrow("sheet.png", "sheet.xml");
    auto b = FlxAtlasFrames::fromSparrow("sheet.png", "sheet.xml");
    EXPECT_EQ(a, b);
    // The atlas points at the cached graphic itself, so asking for the image by name gives the
    // same object.
    EXPECT_EQ(a->parent, FlxG::bitmap.get("sheet.png"));
}

TEST_F(FlxAtlasFramesTest, PackerTextSkipsMalformedLinesWithOneLogLine) {
    // Has to exist before the atlas is loaded, or the line logged while parsing would be missed.
    LogCapture log;
    auto atlas = FlxAtlasFrames::fromSpriteSheetPacker("sheet.png", "sheet.txt");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->numFrames(), 3u);
    EXPECT_EQ(atlas->frames[0].name, "tree0000");
    EXPECT_EQ(atlas->frames[1].frame, FlxRect(10, 0, 10, 20));
    EXPECT_EQ(atlas->frames[2].name, "tree0003");
    EXPECT_EQ(atlas->frames[2].sourceSize, FlxPoint(10, 20));
    // One line names the file, rather than one for each line skipped.
    EXPECT_EQ(log.countContaining("sheet.txt"), 1u);
}

TEST_F(FlxAtlasFramesTest, BrokenInputGivesPlaceholderAndOneLogLineNamingTheFile) {
    // The packer flag picks the parser, and the last field is the file that the log line has to
    // name: the image if that is at fault, otherwise the description.
    struct Row {
        const char* image;
        const char* description;
        bool packer;
        const char* named;
    };
    const Row rows[] = {
        {"sheet.png", "broken.xml", false, "broken.xml"},
        {"sheet.png", "notatlas.xml", false, "notatlas.xml"},
        {"sheet.png", "empty.xml", false, "empty.xml"},
        {"sheet.png", "garbage.xml", false, "garbage.xml"},
        {"sheet.png", "missing.xml", false, "missing.xml"},
        {"missing.png", "sheet.xml", false, "missing.png"},
        {"notimage.png", "sheet.xml", false, "notimage.png"},
        {"sheet.png", "broken.xml", true, "broken.xml"},
        {"sheet.png", "missing.txt", true, "missing.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.description);
        // Needed for each row because files recur: a failure remembered from an earlier row would
        // log nothing in this one.
        resetAssets();
        LogCapture log;
        // The second attempt asks for the same pair again. The log is counted after both, so a
        // failure must be remembered and not reported twice.
        for (int attempt = 0; attempt < 2; ++attempt) {
            auto atlas = row.packer ? FlxAtlasFrames::fromSpriteSheetPacker(row.image, row.description)
                                    : FlxAtlasFrames::fromSparrow(row.image, row.description);
            ASSERT_TRUE(atlas);
            EXPECT_TRUE(atlas->isPlaceholder());
            ASSERT_EQ(atlas->numFrames(), 1u);
            // A placeholder still has a frame and a graphic with a real width, so a sprite given
            // it has something to show.
            EXPECT_GT(atlas->parent->width(), 0);
        }
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.countContaining(row.named), 1u);
    }
}

TEST_F(FlxAtlasFramesTest, ParserCutsFramesToTheImageAndSkipsNegativeSizes) {
    auto graphic = FlxG::bitmap.create(16, 16, 0xFFFFFFFF);
    LogCapture log;
    std::string error;
    auto atlas = FlxAtlasFrames::parseSparrow(graphic,
                                              "<TextureAtlas><SubTexture name='in' x='0' y='0' width='4' height='4'/>"
                                              "<SubTexture name='over' x='12' y='12' width='10' height='10'/>"
                                              "<SubTexture name='neg' x='0' y='0' width='-3' height='4'/>"
                                              "<SubTexture name='nan' x='nan' y='junk' width='2' height='2'/></TextureAtlas>",
                                              error, "inline.xml");
    ASSERT_TRUE(atlas) << error;
    ASSERT_EQ(atlas->numFrames(), 3u);
    // Starting at 12 in a 16 pixel image leaves 16 - 12 = 4 of the 10 asked for on both axes.
    EXPECT_EQ(atlas->getByName("over")->frame, FlxRect(12, 12, 4, 4));
    // Coordinates that are not finite numbers are read as 0 and the frame is kept.
    EXPECT_EQ(atlas->getByName("nan")->frame, FlxRect(0, 0, 2, 2));
    EXPECT_EQ(log.countContaining("inline.xml"), 2u);
}

TEST_F(FlxAtlasFramesTest, GridCellsAreRowMajorAndDropPartialCells) {
    struct Row {
        int imageW, imageH, cellW, cellH;
        int columns, rows;
    };
    // Only whole cells count: 52 / 10 gives 5 columns and 31 / 10 gives 3 rows, and the 2 pixels
    // at the right and 1 at the bottom belong to no cell.
    const Row rows[] = {
        {52, 31, 10, 10, 5, 3},
        {150 * 4, 150 * 2, 150, 150, 4, 2},
        {34, 17, 17, 17, 2, 1},
        {20, 12, 7, 6, 2, 2},
        // 0 or an oversized cell takes the whole image on that axis.
        {20, 12, 0, 6, 1, 2},
        {20, 12, 40, 40, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.cellW) + "x" + std::to_string(row.cellH));
        auto graphic = FlxGraphic::fromBitmapData(std::make_shared<BitmapData>(row.imageW, row.imageH));
        auto tiles = FlxTileFrames::fromGraphic(graphic, row.cellW, row.cellH);
        ASSERT_TRUE(tiles);
        EXPECT_EQ(tiles->columns, row.columns);
        EXPECT_EQ(tiles->rows, row.rows);
        ASSERT_EQ(tiles->numFrames(), static_cast<size_t>(row.columns * row.rows));
        // Last cell: bottom-right of the full cells.
        const FlxFrame& last = tiles->frames.back();
        // Compared with the collection's cell size and not the row's, since a cell of 0 or 40 on a
        // 20 pixel axis becomes 20.
        EXPECT_EQ(last.frame.x, (row.columns - 1) * tiles->cellWidth);
        EXPECT_EQ(last.frame.y, (row.rows - 1) * tiles->cellHeight);
        EXPECT_EQ(last.sourceSize, FlxPoint(tiles->cellWidth, tiles->cellHeight));
    }
    auto grid = FlxTileFrames::fromGraphic(FlxGraphic::fromBitmapData(std::make_shared<BitmapData>(52, 31)), 10, 10);
    // With 5 columns, index 7 = 1 * 5 + 2 is row 1, column 2, which starts at (20, 10).
    EXPECT_EQ(grid->frames[7].frame, FlxRect(20, 10, 10, 10));
}

} // namespace
