/*
 * Checks loading images ahead of use: worker threads decode files, staged uploads then fill
 * textures strip by strip, and a screen's own request takes over from whatever stage its image has
 * reached. The fixture writes small PNGs with computed pixels to a temporary folder, so that
 * results can be compared pixel by pixel. A gate holds chosen decodes to fix the timing between
 * threads, and a headless game is stepped to change screens. The cache and decode pool behind
 * FlxG::bitmap are shared by the tests, so the fixture clears them on both sides.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "AtlasTestSupport.h"
#include "app/FlxGame.h"
#include "assets/BitmapFrontEnd.h"
#include "display/FlxSprite.h"
#include "platform/headless/HeadlessGame.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace flixel;
using namespace atlastest;

namespace {

namespace fs = std::filesystem;

// Pixel (x, y) of the fixture images: every pixel differs, so a mixed-up decode shows.
uint32_t fixturePixel(int x, int y, int seed) {
    // The value is opaque ARGB, with red from x, green from y and blue from the seed: pixel (2, 3)
    // with seed 1 has red 15, green 15 and blue 31, or 0xFF0F0F1F. Blue is not masked, so a seed
    // above 8 would spill into green (9 * 31 = 279).
    return 0xFF000000u | (static_cast<uint32_t>(x * 7 + seed) & 0xFF) << 16 | (static_cast<uint32_t>(y * 5) & 0xFF) << 8 |
           static_cast<uint32_t>(seed * 31);
}

void writePng(const fs::path& path, int w, int h, int seed) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t p = fixturePixel(x, y, seed);
            uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            // The PNG writer wants bytes in the order R, G, B, A. Shifting them out one by one
            // gives that order whatever the byte order of the machine.
            o[0] = static_cast<uint8_t>(p >> 16);
            o[1] = static_cast<uint8_t>(p >> 8);
            o[2] = static_cast<uint8_t>(p);
            o[3] = 0xFF;
        }
    // The last argument is the length of a row in bytes. A failed ASSERT leaves only this helper,
    // not the test that called it.
    ASSERT_NE(stbi_write_png(path.string().c_str(), w, h, 4, rgba.data(), w * 4), 0);
}

// Holds the workers' decodes of chosen images until released.
class DecodeGate {
public:
    explicit DecodeGate(ImageDecodePool& pool) : pool(pool) {
        // The hook runs on worker threads, so the state it shares with the test is guarded by the
        // mutex.
        pool.beforeDecode = [this](const std::string& name) {
            std::unique_lock lock(mutex);
            // Matches part of a name, so holding "c.png" also holds copies called "c.png?0",
            // "c.png?1" and so on.
            if (name.find(held) == std::string::npos) return;
            entered = true;
            changed.notify_all();
            // Waiting gives up the mutex, so other workers can get in here and release() can open
            // the gate. The predicate covers a release that came before the wait.
            changed.wait(lock, [this] { return open; });
        };
    }
    ~DecodeGate() {
        // Blocked workers are let go first, as they wait on members of this object. The hook
        // captures this, so it is taken out of the pool before the gate goes away.
        release();
        pool.clear();
        pool.beforeDecode = nullptr;
    }
    // Call this before the prefetch, or a worker may already be past the hook. The entered flag is
    // not set back, so one gate serves one hold.
    void hold(const std::string& name) {
        std::lock_guard lock(mutex);
        held = name;
        open = false;
    }
    // Until a worker is inside the held decode.
    void waitEntered() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return entered; });
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }

private:
    ImageDecodePool& pool;
    std::mutex mutex;
    std::condition_variable changed;
    // No fixture file name contains this, so decodes pass until hold() names an image.
    std::string held = "\x01";
    bool entered = false;
    bool open = true;
};

class ImagePrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("marrowtune-prefetch-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // Each file has its own size and seed, so an image delivered under the wrong name fails on
        // its size or its pixels.
        writePng(folder / "a.png", 8, 8, 1);
        writePng(folder / "b.png", 24, 6, 2);
        writePng(folder / "c.png", 5, 9, 3);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(folder / "broken.png") << "this is not a PNG";
        resetAssets(folder.string() + "/");
        FlxG::bitmap.decodePool().clear();
    }
    void TearDown() override {
        // Decodes still pending are dropped before the folder they read from is deleted.
        FlxG::bitmap.decodePool().clear();
        resetAssets();
        fs::remove_all(folder);
    }

    static ImageDecodePool& pool() { return FlxG::bitmap.decodePool(); }

    // The graphic holds the fixture's own pixels.
    static void expectFixture(const std::shared_ptr<FlxGraphic>& g, int w, int h, int seed) {
        ASSERT_TRUE(g);
        ASSERT_FALSE(g->isPlaceholder);
        // The size is checked before the loops, so they do not read outside a bitmap that is too
        // small.
        ASSERT_EQ(g->width(), w);
        ASSERT_EQ(g->height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(g->bitmap->getPixel32(x, y), fixturePixel(x, y, seed)) << x << "," << y;
    }

    fs::path folder;
};

TEST_F(ImagePrefetchTest, AnImageAskedForAtAnyStageOfItsDecodeIsTheFileItself) {
    enum class When { AFTER_DECODE, WHILE_DECODING, STILL_QUEUED, NOT_PREFETCHED };
    struct Case {
        const char* name;
        When when;
    };
    const Case cases[] = {
        {"decoded before the screen asks", When::AFTER_DECODE},
        {"asked for while a worker decodes it", When::WHILE_DECODING},
        {"asked for while it waits behind other decodes", When::STILL_QUEUED},
        {"never prefetched", When::NOT_PREFETCHED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise a.png would still be cached from the case before and no decode would take
        // place.
        FlxG::bitmap.clearCache(true);
        DecodeGate gate(pool());
        std::thread opener;
        if (c.when == When::WHILE_DECODING) {
            gate.hold("a.png");
            FlxG::bitmap.prefetch("a.png");
            // Makes sure that the decode has really begun, and is not just queued, before the main
            // thread asks for the image.
            gate.waitEntered();
            // Let the decode finish only once the screen is waiting for it.
            opener = std::thread([&] {
                while (!pool().someoneWaiting()) std::this_thread::yield();
                gate.release();
            });
        } else if (c.when == When::STILL_QUEUED) {
            // Every worker busy on another image: a.png has not started.
            gate.hold("c.png");
            // One copy for each worker, under its own name, so that each has a separate decode to
            // block in. The gate catches them all by the shared "c.png" in the name.
            for (unsigned i = 0; i < ImageDecodePool::defaultWorkers(); ++i) {
                const std::string copy = "c.png?" + std::to_string(i);
                fs::copy_file(folder / "c.png", folder / copy, fs::copy_options::overwrite_existing);
                FlxG::bitmap.prefetch(copy);
            }
            gate.waitEntered();
            FlxG::bitmap.prefetch("a.png");
        } else if (c.when == When::AFTER_DECODE) {
            FlxG::bitmap.prefetch("a.png");
            while (pool().busy() > 0) std::this_thread::yield();
        }
        auto graphic = FlxG::bitmap.add("a.png");
        // Only the case asked for during its decode starts this thread. Destroying a thread that
        // was not joined would end the program.
        if (opener.joinable()) opener.join();
        // In the queued case the workers stay blocked until here, so add() must have loaded a.png
        // without waiting for them. If it waited its turn in the queue, the test would hang.
        gate.release();
        expectFixture(graphic, 8, 8, 1);
        // Once a request has been answered, the pool no longer keeps a result for it.
        EXPECT_FALSE(pool().has("a.png"));
        // Asked again: the cached graphic, no second decode.
        EXPECT_EQ(FlxG::bitmap.add("a.png"), graphic);
    }
}

TEST_F(ImagePrefetchTest, ImagesDecodedTogetherStayApart) {
    // a.png is listed twice, and must still come out right.
    FlxG::bitmap.prefetch(std::vector<std::string>{"a.png", "b.png", "c.png", "a.png"});
    // Asked for in another order than queued, so results have to be matched by name and not by
    // position.
    auto c = FlxG::bitmap.add("c.png");
    auto a = FlxG::bitmap.add("a.png");
    auto b = FlxG::bitmap.add("b.png");
    expectFixture(a, 8, 8, 1);
    expectFixture(b, 24, 6, 2);
    expectFixture(c, 5, 9, 3);
    // An image already cached is not decoded again.
    const uint64_t before = pool().decodedCount();
    FlxG::bitmap.prefetch("a.png");
    EXPECT_FALSE(pool().has("a.png"));
    EXPECT_EQ(pool().decodedCount(), before);
}

TEST_F(ImagePrefetchTest, ABrokenOrMissingImageInAPrefetchIsLoggedOnceWhenAskedFor) {
    struct Case {
        const char* id;
        const char* logged;
        bool prefetch;
    };
    const Case cases[] = {
        {"broken.png", "Broken image broken.png", true},
        {"broken.png", "Broken image broken.png", false},
        {"gone.png", "Missing image gone.png", true},
        {"gone.png", "Missing image gone.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.prefetch ? " prefetched" : " asked for directly"));
        // Without this a placeholder cached by the case before would answer, and nothing would be
        // logged.
        FlxG::bitmap.clearCache(true);
        LogCapture log;
        if (c.prefetch) {
            FlxG::bitmap.prefetch(c.id);
            while (pool().busy() > 0) std::this_thread::yield();
            // Nothing is said before a screen asks for it.
            EXPECT_EQ(log.lines.size(), 0u);
        }
        auto g = FlxG::bitmap.add(c.id);
        // The repeated request gets the cached placeholder, so the log must still hold one line
        // after it.
        FlxG::bitmap.add(c.id);
        ASSERT_TRUE(g);
        EXPECT_TRUE(g->isPlaceholder);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.countContaining(c.logged), 1u);
    }
}

// Screens that prefetch on create; the last one asks for the image.
class PrefetchingState : public FlxState {
public:
    explicit PrefetchingState(std::vector<std::string> ids) : ids(std::move(ids)) {}
    void create() override { FlxG::bitmap.prefetch(ids); }
    std::vector<std::string> ids;
};

TEST_F(ImagePrefetchTest, APrefetchLastsUntilTheScreenAfterTheNext) {
    // switchesBefore is how many screens come after the prefetching one before the image is asked
    // for.
    struct Case {
        const char* name;
        int switchesBefore;
        bool kept;
    };
    // 0: asked for on the screen that prefetched it; 1: on the screen it was made for; 2: that
    // screen was left (or never reached) and a third one came.
    const Case cases[] = {{"same screen", 0, true}, {"next screen", 1, true}, {"switched away", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxG::bitmap.clearCache(true);
        HeadlessGame game;
        game.start([] { return std::make_shared<PrefetchingState>(std::vector<std::string>{"b.png"}); });
        // The first step brings up the starting screen, whose create makes the prefetch.
        game.step(1);
        for (int i = 0; i < c.switchesBefore; ++i) {
            // Each switch is followed by a step, so that one screen is in place before the next is
            // requested.
            FlxG::switchState(std::make_shared<FlxState>());
            game.step(1);
        }
        EXPECT_EQ(pool().has("b.png"), c.kept);
        // The pixels are right in all three cases. Where the prefetch was dropped, the request
        // loads the file itself.
        expectFixture(FlxG::bitmap.add("b.png"), 24, 6, 2);
    }
}

TEST_F(ImagePrefetchTest, AScreenLeftWhileItsImageIsStillDecodingDropsItSafely) {
    DecodeGate gate(pool());
    gate.hold("b.png");
    HeadlessGame game;
    game.start([] { return std::make_shared<PrefetchingState>(std::vector<std::string>{"b.png", "a.png"}); });
    game.step(1);
    gate.waitEntered();
    // Two switches are one more than a prefetch survives.
    for (int i = 0; i < 2; ++i) {
        FlxG::switchState(std::make_shared<FlxState>());
        game.step(1);
    }
    // The worker is still held inside this decode, so dropping an image must not wait for its
    // worker.
    EXPECT_FALSE(pool().has("b.png"));
    EXPECT_FALSE(pool().has("a.png"));
    // The worker still inside the dropped decode finishes into nothing; the image loads anew.
    gate.release();
    expectFixture(FlxG::bitmap.add("b.png"), 24, 6, 2);
    expectFixture(FlxG::bitmap.add("a.png"), 8, 8, 1);
}

// A renderer that keeps its own copy of each texture, as a GPU does.
class CopyingRenderer : public Renderer {
public:
    uint32_t createTexture(int, int, const uint32_t* argb) override {
        // Uploading needs pixels: a graphic that has freed its own has to get them back before it
        // calls this.
        EXPECT_NE(argb, nullptr);
        return ++next;
    }
    void updateTexture(uint32_t, int, int, const uint32_t* argb) override { EXPECT_NE(argb, nullptr); }
    void destroyTexture(uint32_t) override {}
    // With this answer a graphic may free its pixels after an upload, because the texture holds
    // them.
    bool texturesKeepPixels() const override { return true; }
    void beginFrame(const FrameInfo&) override {}
    void drawQuads(const DrawState&, const Vertex*, size_t) override {}
    void endFrame() override {}
    uint32_t next = 0;
};

class CopyingPlatform : public HeadlessPlatform {
public:
    Renderer& renderer() override { return copying; }
    CopyingRenderer copying;
};

TEST_F(ImagePrefetchTest, OnlyShownFileImagesFreeTheirPixelsOnceUploaded) {
    CopyingPlatform copying;
    HeadlessPlatform headless;
    struct Case {
        const char* name;
        Platform* platform;
        std::function<std::shared_ptr<FlxGraphic>()> make;
        bool released;
    };
    // Pixels may go only where they can be had again: a file image on a renderer that keeps its
    // textures. The unique copy may have been drawn into and the rectangle has no file, so both
    // hold on to theirs.
    const Case cases[] = {
        {"file image on a GPU", &copying, [] { return FlxG::bitmap.add("a.png"); }, true},
        {"file image on the null renderer", &headless, [] { return FlxG::bitmap.add("a.png"); }, false},
        {"unique copy to draw into", &copying, [] { return FlxG::bitmap.add("a.png", true); }, false},
        {"made rectangle", &copying, [] { return FlxG::bitmap.create(8, 8, 0xFF336699); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxG::bitmap.clearCache(true);
        FlxG::platform = c.platform;
        auto g = c.make();
        // Asking for the texture is what uploads the pixels, and frees them where that is allowed.
        EXPECT_NE(g->texture(), 0u);
        EXPECT_EQ(g->bitmap->pixelsReleased(), c.released);
        // The size must still be known when the pixels are gone.
        EXPECT_EQ(g->width(), 8);
        EXPECT_EQ(g->height(), 8);
        FlxG::platform = nullptr;
    }
    // A freed copy comes back from the file when something reads it, and uploads again.
    FlxG::platform = &copying;
    FlxG::bitmap.clearCache(true);
    auto g = FlxG::bitmap.add("a.png");
    g->texture();
    ASSERT_TRUE(g->bitmap->pixelsReleased());
    // Reading the pixels here is what brings them back from the file.
    expectFixture(g, 8, 8, 1);
    g->bitmap->setPixel32(0, 0, 0xFF00FF00);
    // The image now differs from its file. Reloading it after this upload would lose the green
    // pixel, and the next line checks that it is still there.
    g->texture();
    EXPECT_EQ(g->bitmap->getPixel32(0, 0), 0xFF00FF00u);
    FlxG::platform = nullptr;
}

// A GPU-like renderer that keeps each texture's pixels, so that a test can see what reached it
// and in how many pieces.
class StripRenderer : public Renderer {
public:
    struct Texture {
        int width = 0, height = 0;
        std::vector<uint32_t> pixels;
    };
    uint32_t createTexture(int width, int height, const uint32_t* argb) override {
        Texture& t = live[++next];
        t.width = width;
        t.height = height;
        // Zeroed first, because null pixels are allowed here: they ask for an empty texture that
        // strips fill later.
        t.pixels.assign(static_cast<size_t>(width) * height, 0);
        if (argb) std::copy(argb, argb + t.pixels.size(), t.pixels.begin());
        ++creates;
        return next;
    }
    void updateTexture(uint32_t texture, int width, int height, const uint32_t* argb) override {
        ASSERT_TRUE(live.count(texture));
        std::copy(argb, argb + static_cast<size_t>(width) * height, live[texture].pixels.begin());
        ++wholeUpdates;
    }
    bool updateTextureRows(uint32_t texture, int width, int y, int rows, const uint32_t* argb) override {
        // Returning false tells the caller that rows are not supported, and it then sends the
        // whole image through updateTexture.
        if (!rowsSupported) return false;
        EXPECT_TRUE(live.count(texture));
        Texture& t = live[texture];
        EXPECT_EQ(width, t.width);
        EXPECT_LE(y + rows, t.height);
        // The source points at the first row of the strip, while the target starts y rows into the
        // texture. The wider type is used for the product before it is added to the iterator.
        std::copy(argb, argb + static_cast<size_t>(width) * rows, t.pixels.begin() + static_cast<ptrdiff_t>(y) * width);
        ++strips;
        return true;
    }
    void destroyTexture(uint32_t texture) override { EXPECT_EQ(live.erase(texture), 1u); }
    bool texturesKeepPixels() const override { return true; }
    void beginFrame(const FrameInfo&) override {}
    void drawQuads(const DrawState&, const Vertex*, size_t) override {}
    void endFrame() override {}

    bool rowsSupported = true;
    std::map<uint32_t, Texture> live;
    uint32_t next = 0;
    int creates = 0, wholeUpdates = 0, strips = 0;
};

class StripPlatform : public HeadlessPlatform {
public:
    Renderer& renderer() override { return strips; }
    StripRenderer strips;
};

// Big enough to take three strips (a megabyte each) to upload.
constexpr int BIG_W = 1024, BIG_H = 600, BIG_SEED = 4;

// Adds one large image to the small fixtures. It takes 1024 * 600 * 4 = 2,457,600 bytes, and a
// megabyte holds 256 of its rows, so it goes up as strips of 256, 256 and 88 rows.
class StagedUploadTest : public ImagePrefetchTest {
protected:
    void SetUp() override {
        ImagePrefetchTest::SetUp();
        // Comes after the base SetUp, which creates the folder.
        writePng(folder / "big.png", BIG_W, BIG_H, BIG_SEED);
        FlxG::platform = &platform;
        // With no time to spend, a call to uploadPrefetched sends a single strip, so the tests can
        // count calls instead of depending on the speed of the machine.
        FlxG::bitmap.uploadBudgetMs = 0;
    }
    void TearDown() override {
        // Graphics free their textures through the platform, so the cache is emptied while the
        // pointer is still set. The base TearDown then removes the files.
        FlxG::bitmap.clearCache(true);
        // The budget belongs to the shared front end and would otherwise stay 0 for later tests.
        FlxG::bitmap.uploadBudgetMs = 3;
        FlxG::platform = nullptr;
        ImagePrefetchTest::TearDown();
    }
    // Staging starts from finished decodes, so tests wait here before they count upload calls.
    static void decodeAll() {
        while (pool().busy() > 0) std::this_thread::yield();
    }
    // The texture holds the fixture's pixels.
    void expectTexture(const std::shared_ptr<FlxGraphic>& g, int w, int h, int seed) {
        ASSERT_TRUE(g);
        // Asking for the handle also completes an upload that is still under way, so the texture
        // is full when it is compared.
        const uint32_t id = g->texture();
        ASSERT_TRUE(platform.strips.live.count(id));
        const StripRenderer::Texture& t = platform.strips.live[id];
        ASSERT_EQ(t.width, w);
        ASSERT_EQ(t.height, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(t.pixels[static_cast<size_t>(y) * w + x], fixturePixel(x, y, seed)) << x << "," << y;
    }

    StripPlatform platform;
};

TEST_F(StagedUploadTest, APrefetchedImageReachesTheRendererWhateverTheScreenDoesMeanwhile) {
    enum class Asked { AFTER_UPLOAD, MIDWAY, BEFORE_ANY_FRAME, NO_ROW_UPDATES };
    struct Case {
        const char* name;
        Asked asked;
        int frames; // upload calls before the screen asks
        int strips; // row uploads in all
        int whole;  // whole-image uploads in all
    };
    // Partway means that one strip of 256 rows has gone up; the request then sends the other 344
    // rows in one piece, which makes 2. Before any frame there is no staging, and the image goes
    // up with the creation of the texture, so neither counter moves. Without row updates the
    // texture is made empty and filled by one whole update.
    const Case cases[] = {
        {"asked for once its upload ended", Asked::AFTER_UPLOAD, 3, 3, 0},
        {"asked for partway through its upload", Asked::MIDWAY, 1, 2, 0},
        {"asked for before any frame staged it", Asked::BEFORE_ANY_FRAME, 0, 0, 0},
        {"renderer without row updates", Asked::NO_ROW_UPDATES, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxG::bitmap.clearCache(true);
        // Must follow clearCache: graphics of the case before free their textures there, and a
        // fresh renderer would not know those handles.
        platform.strips = StripRenderer();
        platform.strips.rowsSupported = c.asked != Asked::NO_ROW_UPDATES;
        FlxG::bitmap.prefetch("big.png");
        decodeAll();
        for (int i = 0; i < c.frames; ++i) FlxG::bitmap.uploadPrefetched();
        // Counts images that are partly uploaded, so one that is complete or was not started gives
        // 0.
        EXPECT_EQ(FlxG::bitmap.stagedUploading(), c.asked == Asked::MIDWAY ? 1u : 0u);
        auto g = FlxG::bitmap.add("big.png");
        // The request moves the image out of staging and into the cache.
        EXPECT_EQ(FlxG::bitmap.stagedCount(), 0u);
        EXPECT_FALSE(pool().has("big.png"));
        expectTexture(g, BIG_W, BIG_H, BIG_SEED);
        // One texture, filled once; the pixels left the CPU with the last row.
        EXPECT_EQ(platform.strips.creates, 1);
        EXPECT_EQ(platform.strips.strips, c.strips);
        EXPECT_EQ(platform.strips.wholeUpdates, c.whole);
        EXPECT_TRUE(g->bitmap->pixelsReleased());
        EXPECT_EQ(FlxG::bitmap.add("big.png"), g);
    }
}

TEST_F(StagedUploadTest, StagedImagesFollowTheScreenTheyWereMadeFor) {
    struct Case {
        const char* name;
        int switches;
        bool prefetchedAgain; // by the screen after the first switch
        bool kept;
    };
    const Case cases[] = {
        {"same screen", 0, false, true},
        {"next screen", 1, false, true},
        {"switched away before it was asked for", 2, false, false},
        {"wanted again by the next screen", 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxG::bitmap.clearCache(true);
        platform.strips = StripRenderer();
        FlxG::bitmap.prefetch("big.png");
        decodeAll();
        // Partway: a texture exists and is half filled.
        FlxG::bitmap.uploadPrefetched();
        for (int i = 0; i < c.switches; ++i) {
            // Called directly, without a real change of screen. A staged image survives one such
            // call and is dropped at the second.
            FlxG::bitmap.nextScreen();
            // Asking again on the screen in between renews the image, so the second switch counts
            // as its first.
            if (i == 0 && c.prefetchedAgain) FlxG::bitmap.prefetch("big.png");
        }
        EXPECT_EQ(FlxG::bitmap.stagedCount(), c.kept ? 1u : 0u);
        // A dropped staging takes its texture with it.
        EXPECT_EQ(platform.strips.live.size(), c.kept ? 1u : 0u);
        auto g = FlxG::bitmap.add("big.png");
        expectTexture(g, BIG_W, BIG_H, BIG_SEED);
        // A kept image goes on with the texture it had. A dropped one lost that texture, so the
        // request has to make a second.
        EXPECT_EQ(platform.strips.creates, c.kept ? 1 : 2);
    }
}

TEST_F(StagedUploadTest, OnlyGoodImagesAreStagedAndOnlyForARendererThatKeepsPixels) {
    HeadlessPlatform headless;
    struct Case {
        const char* name;
        const char* id;
        Platform* platform;
        const char* logged;
    };
    const Case cases[] = {
        {"broken file", "broken.png", &platform, "Broken image broken.png"},
        {"missing file", "gone.png", &platform, "Missing image gone.png"},
        {"null renderer", "a.png", &headless, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxG::bitmap.clearCache(true);
        FlxG::platform = c.platform;
        LogCapture log;
        FlxG::bitmap.prefetch(c.id);
        decodeAll();
        FlxG::bitmap.uploadPrefetched();
        // Left to the pool, where the screen's own request finds it (and logs what is wrong).
        EXPECT_EQ(FlxG::bitmap.stagedCount(), 0u);
        // The pool keeps failed decodes as well as good ones, so the request below can report
        // them.
        EXPECT_TRUE(pool().has(c.id));
        EXPECT_EQ(log.lines.size(), 0u);
        auto g = FlxG::bitmap.add(c.id);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->isPlaceholder, c.logged != nullptr);
        // A line appears only with the request, and a good image adds none.
        EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u);
        if (c.logged) EXPECT_EQ(log.countContaining(c.logged), 1u);
        else expectFixture(g, 8, 8, 1);
    }
    // The headless platform ends with this test, so the pointer must not be left on it when
    // TearDown clears the cache.
    FlxG::platform = &platform;
}

TEST_F(StagedUploadTest, AUniqueCopyIsNotTheStagedGraphic) {
    FlxG::bitmap.prefetch("a.png");
    decodeAll();
    FlxG::bitmap.uploadPrefetched();
    // An 8x8 image fits in one strip, so a single call is enough to stage it completely.
    ASSERT_EQ(FlxG::bitmap.stagedCount(), 1u);
    // Made while the shared image is staged, so the copy must have its own pixels and leave the
    // staged graphic for the request below.
    auto copy = FlxG::bitmap.add("a.png", true);
    expectFixture(copy, 8, 8, 1);
    EXPECT_NE(copy->key, "a.png");
    auto shown = FlxG::bitmap.add("a.png");
    EXPECT_NE(shown, copy);
    expectTexture(shown, 8, 8, 1);
    // The copy is drawn into: it keeps its pixels.
    copy->texture();
    EXPECT_FALSE(copy->bitmap->pixelsReleased());
}

// A screen whose create runs the given steps (loads, prefetches) on itself.
class ScriptedState : public FlxState {
public:
    explicit ScriptedState(std::function<void(ScriptedState&)> onCreate) : onCreate(std::move(onCreate)) {}
    void create() override {
        // Calling an empty function object would throw, so a state without a script does nothing.
        if (onCreate) onCreate(*this);
    }
    std::function<void(ScriptedState&)> onCreate;
};

std::shared_ptr<ScriptedState> showing(const std::string& id) {
    // The id is captured by value because create runs after this function has returned.
    return std::make_shared<ScriptedState>([id](ScriptedState& s) { s.add(std::make_shared<FlxSprite>(0, 0, id)); });
}

TEST_F(ImagePrefetchTest, ASwitchDropsTheGraphicsNothingHoldsAndKeepsTheRest) {
    struct Case {
        const char* name;
        // On the old screen, with the graphic of "a.png" (or of a missing file).
        std::function<void(FlxGraphic&)> before;
        // The new screen's create.
        std::function<void(ScriptedState&)> next;
        const char* id;
        int switches;
        bool kept;
    };
    const auto nothing = [](FlxGraphic&) {};
    const auto empty = [](ScriptedState&) {};
    const auto shows = [](ScriptedState& s) { s.add(std::make_shared<FlxSprite>(0, 0, "a.png")); };
    // The image is already cached when this runs, so it asks for no new decode but keeps the
    // cached graphic through the next switch.
    const auto prefetchOnOldScreen = [](FlxGraphic&) { FlxG::bitmap.prefetch("a.png"); };
    // A graphic outlasts a switch if the new screen shows it, if persist is set or destroyOnNoUse
    // is cleared, or if it was prefetched for that screen. The prefetch covers one switch only.
    // Placeholders stay too, since dropping one would log its missing file again.
    const Case cases[] = {
        {"left behind by the old screen", nothing, empty, "a.png", 1, false},
        {"shown by the new screen", nothing, shows, "a.png", 1, true},
        {"persistent", [](FlxGraphic& g) { g.persist = true; }, empty, "a.png", 2, true},
        {"kept from clearUnused", [](FlxGraphic& g) { g.destroyOnNoUse = false; }, empty, "a.png", 2, true},
        {"prefetched for the new screen", prefetchOnOldScreen, empty, "a.png", 1, true},
        {"prefetched, then a screen later", prefetchOnOldScreen, empty, "a.png", 2, false},
        {"prefetched by the new screen for itself", nothing, [](ScriptedState&) { FlxG::bitmap.prefetch("a.png"); },
         "a.png", 1, true},
        {"a missing file's checker, so the log names it once", nothing, empty, "gone.png", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxG::bitmap.clearCache(true);
        HeadlessGame game;
        game.start([] { return std::make_shared<FlxState>(); });
        game.step(1);
        // The handle returned by add lives until the end of this statement, so afterwards the
        // cache alone holds the graphic.
        c.before(*FlxG::bitmap.add(c.id));
        FlxG::switchState(std::make_shared<ScriptedState>(c.next));
        game.step(1);
        // Starts at 1 because the switch to the scripted screen was the first.
        for (int i = 1; i < c.switches; ++i) {
            FlxG::switchState(std::make_shared<FlxState>());
            game.step(1);
        }
        EXPECT_EQ(FlxG::bitmap.checkCache(c.id), c.kept);
    }
}

TEST_F(ImagePrefetchTest, AnImageDroppedAtASwitchComesBackFromItsFile) {
    struct Case {
        const char* name;
        bool prefetched;
    };
    const Case cases[] = {{"prefetched by the later screen", true}, {"asked for directly", false}};
    CopyingPlatform copying;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlxG::bitmap.clearCache(true);
        HeadlessGame game;
        game.start([] { return showing("b.png"); });
        game.step(1);
        // Shown on a GPU: only the texture keeps the pixels.
        FlxG::platform = &copying;
        FlxG::bitmap.get("b.png")->texture();
        ASSERT_TRUE(FlxG::bitmap.get("b.png")->bitmap->pixelsReleased());
        // The copying platform was needed for just that upload; the game goes on with its own.
        FlxG::platform = &game.platform;
        FlxG::switchState(std::make_shared<FlxState>());
        game.step(1);
        // The sprite of the old screen was the last holder, so the switch dropped the graphic
        // together with its key.
        ASSERT_FALSE(FlxG::bitmap.checkCache("b.png"));
        // Taken after the first load, so that only what happens from here on is counted.
        const uint64_t decodes = pool().decodedCount();
        if (c.prefetched) {
            FlxG::bitmap.prefetch("b.png");
            while (pool().busy() > 0) std::this_thread::yield();
        }
        FlxG::switchState(showing("b.png"));
        game.step(1);
        auto back = FlxG::bitmap.get("b.png");
        expectFixture(back, 24, 6, 2);
        // A prefetch is decoded by a worker and raises the count by one. A direct request loads
        // the file on the calling thread and leaves the count as it was.
        EXPECT_EQ(pool().decodedCount(), decodes + (c.prefetched ? 1 : 0));
    }
}

TEST_F(ImagePrefetchTest, AnImageStillDecodingAtTheSwitchGoesToTheScreenThatAsksForIt) {
    DecodeGate gate(pool());
    gate.hold("b.png");
    const uint64_t decodes = pool().decodedCount();
    HeadlessGame game;
    game.start([] { return std::make_shared<PrefetchingState>(std::vector<std::string>{"b.png", "c.png"}); });
    game.step(1);
    gate.waitEntered();
    // The new screen's create waits for the decode; it is let go once the main thread waits.
    std::thread opener([&] {
        while (!pool().someoneWaiting()) std::this_thread::yield();
        gate.release();
    });
    FlxG::switchState(showing("b.png"));
    // Blocks inside the new screen's create until the opener lets the decode go, which is why that
    // thread has to be started first.
    game.step(1);
    // The opener uses the gate and the pool, so it has to end before the test goes on to use or
    // destroy them.
    opener.join();
    expectFixture(FlxG::bitmap.get("b.png"), 24, 6, 2);
    EXPECT_FALSE(pool().has("b.png"));
    // The one it did not ask for stays decoded for the screen after, out of the cache.
    while (pool().busy() > 0) std::this_thread::yield();
    EXPECT_TRUE(pool().has("c.png"));
    EXPECT_FALSE(FlxG::bitmap.checkCache("c.png"));
    // One decode each for b.png and c.png: the new screen took over the one in progress instead of
    // starting another.
    EXPECT_EQ(pool().decodedCount(), decodes + 2);
    expectFixture(FlxG::bitmap.add("c.png"), 5, 9, 3);
}

} // namespace
