/*
 * Exercises the bitmap cache behind FlxG::bitmap: which requests share a graphic, which entries
 * survive each way of clearing, and when a graphic creates, updates and frees its texture. The
 * fixture resets the assets on both sides of a test, so a graphic cached by one does not change
 * the counts of the next. The texture test puts a platform with a recording renderer into
 * FlxG::platform, and its map of live handles shows a leaked or twice freed texture.
 */
#include <gtest/gtest.h>

#include <map>

#include "AtlasTestSupport.h"
#include "assets/BitmapFrontEnd.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace flixel;
using namespace atlastest;

namespace {

// Counts texture traffic.
class CountingRenderer : public Renderer {
public:
    uint32_t createTexture(int width, int height, const uint32_t*) override {
        ++creates;
        // The counter is raised first, so handles begin at 1 and 0 stays free to mean that there
        // is no texture.
        live[++next] = {width, height};
        return next;
    }
    void updateTexture(uint32_t texture, int, int, const uint32_t*) override {
        EXPECT_TRUE(live.count(texture));
        ++updates;
    }
    void destroyTexture(uint32_t texture) override {
        // erase returns how many entries it removed, so an unknown or already freed handle gives 0
        // and fails the test.
        EXPECT_EQ(live.erase(texture), 1u);
        ++destroys;
    }
    void beginFrame(const FrameInfo&) override {}
    void drawQuads(const DrawState&, const Vertex*, size_t) override {}
    void endFrame() override {}

    int creates = 0, updates = 0, destroys = 0;
    uint32_t next = 0;
    std::map<uint32_t, std::pair<int, int>> live;
};

// The headless platform, with the counting renderer in place of its null one.
class FakePlatform : public HeadlessPlatform {
public:
    Renderer& renderer() override { return counting; }

    CountingRenderer counting;
};

class BitmapFrontEndTest : public ::testing::Test {
protected:
    void SetUp() override { resetAssets(); }
    void TearDown() override {
        resetAssets();
        FlxG::platform = nullptr;
    }
};

TEST_F(BitmapFrontEndTest, ImagesAreLoadedOncePerKeyAndShared) {
    auto a = FlxG::bitmap.add("sheet.png");
    auto b = FlxG::bitmap.add("sheet.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->key, "sheet.png");
    // The two handles a and b make 2: the reference held by the cache itself is not counted.
    EXPECT_EQ(FlxG::bitmap.useCount("sheet.png"), 2);
    auto unique = FlxG::bitmap.add("sheet.png", true);
    // A unique request gets its own key and its own pixels, so drawing into it leaves the shared
    // image alone.
    EXPECT_NE(unique, a);
    EXPECT_NE(unique->key, a->key);
    EXPECT_NE(unique->bitmap, a->bitmap);
}

TEST_F(BitmapFrontEndTest, MissingImageIsACheckerPlaceholderLoggedOnce) {
    LogCapture log;
    auto a = FlxG::bitmap.add("nope/missing.png");
    auto b = FlxG::bitmap.add("nope/missing.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isPlaceholder);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.countContaining("nope/missing.png"), 1u);
    // Magenta and black cells.
    EXPECT_EQ(a->bitmap->getPixel32(0, 0), 0xFFFF00FFu);
    EXPECT_EQ(a->bitmap->getPixel32(8, 0), 0xFF000000u);
    EXPECT_EQ(a->bitmap->getPixel32(8, 8), 0xFFFF00FFu);
}

TEST_F(BitmapFrontEndTest, MadeGraphicsShareAKeyUnlessUnique) {
    auto a = FlxG::bitmap.create(10, 20, 0xFF000000);
    auto b = FlxG::bitmap.create(10, 20, 0xFF000000);
    auto c = FlxG::bitmap.create(10, 20, 0xFFFFFFFF);
    auto d = FlxG::bitmap.create(10, 20, 0xFF000000, true);
    auto keyed = FlxG::bitmap.create(3, 3, 0xFF000000, false, "blackScreen");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    // The key is made from the size and the colour as eight hex digits, which is why c, of the
    // same size but white, is another graphic.
    EXPECT_EQ(a->key, "10x20:FF000000");
    EXPECT_EQ(FlxG::bitmap.get("blackScreen"), keyed);
    EXPECT_EQ(c->bitmap->getPixel32(9, 19), 0xFFFFFFFFu);
    // A width of 0 is raised to 1, so even an empty request gives a graphic with a pixel in it.
    EXPECT_EQ(FlxG::bitmap.create(0, -4, 0)->width(), 1);
}

TEST_F(BitmapFrontEndTest, ClearingHonoursPersistAndUse) {
    // The colours differ just to give each 2x2 graphic a key of its own, from 2x2:FF000001 to
    // 2x2:FF000004.
    auto kept = FlxG::bitmap.create(2, 2, 0xFF000001);
    kept->persist = true;
    auto held = FlxG::bitmap.create(2, 2, 0xFF000002);
    // The result is dropped at once, so nothing but the cache holds this one.
    FlxG::bitmap.create(2, 2, 0xFF000003);
    auto sticky = FlxG::bitmap.create(2, 2, 0xFF000004);
    sticky->destroyOnNoUse = false;
    // With its handle gone, destroyOnNoUse is what has to carry this entry through clearUnused.
    sticky.reset();

    FlxG::bitmap.clearUnused();
    EXPECT_TRUE(FlxG::bitmap.checkCache(held->key));
    EXPECT_FALSE(FlxG::bitmap.checkCache("2x2:FF000003"));
    EXPECT_TRUE(FlxG::bitmap.checkCache("2x2:FF000004"));

    // This goes further than clearUnused: being held no longer helps, and persist is what keeps an
    // entry.
    FlxG::bitmap.clearCache();
    EXPECT_TRUE(FlxG::bitmap.checkCache(kept->key));
    EXPECT_FALSE(FlxG::bitmap.checkCache(held->key));
    // A sprite still holding a graphic keeps it alive after the cache let go.
    EXPECT_EQ(held->width(), 2);
    // remove takes out even a persistent entry. The count of 0 also shows that clearCache dropped
    // the sticky one.
    FlxG::bitmap.remove(kept->key);
    EXPECT_EQ(FlxG::bitmap.count(), 0u);
}

TEST_F(BitmapFrontEndTest, TextureUploadsLazilyOncePerVersionAndIsFreed) {
    FakePlatform platform;
    FlxG::platform = &platform;
    CountingRenderer& r = platform.counting;
    {
        auto graphic = FlxG::bitmap.create(4, 4, 0xFF123456);
        EXPECT_EQ(r.creates, 0);
        uint32_t tex = graphic->texture();
        EXPECT_NE(tex, 0u);
        EXPECT_EQ(FlxG::bitmap.create(4, 4, 0xFF123456)->texture(), tex);
        EXPECT_EQ(r.creates, 1);

        // Changed pixels of the same size go into the existing texture through updateTexture. The
        // further call below finds nothing new and uploads nothing.
        graphic->bitmap->setPixel32(0, 0, 0xFFFFFFFF);
        EXPECT_EQ(graphic->texture(), tex);
        EXPECT_EQ(r.updates, 1);
        graphic->texture();
        EXPECT_EQ(r.updates, 1);

        // A new size needs a new texture.
        graphic->bitmap = std::make_shared<BitmapData>(8, 8);
        graphic->texture();
        EXPECT_EQ(r.destroys, 1);
        EXPECT_EQ(r.live.size(), 1u);

        // The cache lets go here, but the local handle still owns the graphic, so its texture
        // lives until the scope ends.
        FlxG::bitmap.clearCache();
        EXPECT_EQ(r.live.size(), 1u);
    }
    EXPECT_TRUE(r.live.empty());

    // No platform: no texture, and no call into a renderer that is gone.
    auto graphic = FlxG::bitmap.create(4, 4, 0xFF654321);
    // The texture is made while the platform is set, so the graphic owns a live handle when the
    // platform goes away.
    graphic->texture();
    FlxG::platform = nullptr;
    EXPECT_EQ(graphic->texture(), 0u);
    graphic.reset();
    FlxG::bitmap.clearCache();
    // Still 1, because the graphic was released with no platform set and so made no destroyTexture
    // call.
    EXPECT_EQ(r.live.size(), 1u);
}

} // namespace
