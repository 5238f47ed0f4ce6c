/*
 * Plays clips through the real libvlc, checking the copied pixels, the error path, the teardown of
 * a playing bitmap and the opening of files in oddly named folders. libvlc decodes on its own
 * threads and clock, so framesUntil() steps the game in real time until a condition holds or a
 * limit passes. A test sets its callbacks on a bitmap before calling play(), since events may
 * follow at once. Where libvlc cannot start, the tests are skipped.
 */
#include "VideoTestSupport.h"

#include <filesystem>

#include "display/BitmapData.h"

using namespace videotest;

namespace {

namespace fs = std::filesystem;

// The real libvlc with the quiet arguments; the frames run in real time beside its threads.
class RealVlcTest : public ::testing::Test {
protected:
    // A skip or a failed ASSERT here keeps the test body from running, but GoogleTest still calls
    // TearDown, which then meets a game that was never started.
    void SetUp() override {
        const std::string why = libvlcUnavailable();
        if (!why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(fs::exists(QUADRANT_CLIP)) << QUADRANT_CLIP << " was not made (is ffmpeg installed?)";
        LibVlcPlayer::instanceArguments = QUIET;
        flixel::FlxG::sound.init(flixel::AudioMode::SILENT);
        game.start([] { return std::make_shared<flixel::FlxState>(); });
    }
    void TearDown() override {
        game.stopGame();
        flixel::FlxG::sound.shutdown();
        flixel::FlxG::autoPause = true;
        LibVlcPlayer::instanceArguments.clear();
    }

    // Frames at about the game's rate until done() or the time is up; after each, check().
    template <typename Done>
    bool framesUntil(double seconds, Done&& done, const std::function<void()>& check = {}) {
        // The condition handed to waitReal() also does the work: each check runs one frame first.
        // At least one frame therefore runs, even with a limit of zero.
        return waitReal(seconds, [&] {
            game.step(1, FRAME);
            if (check) check();
            // waitReal() sleeps another 2 ms between checks, which makes about 8 ms a frame, close
            // to the 8.3 ms of FRAME.
            std::this_thread::sleep_for(std::chrono::milliseconds(6));
            return done();
        });
    }

    std::shared_ptr<VlcBitmap> onStage() {
        // The game's child list shares ownership, so a bitmap is freed only after it is removed
        // there and the caller's pointer is gone too.
        auto bitmap = std::make_shared<VlcBitmap>();
        game.game->addChild(bitmap);
        return bitmap;
    }

    LogCapture log;
    flixel::HeadlessGame game;
};

// Red, green, blue and yellow quadrants; a 300-pixel row comes from libvlc padded, so a copy
// that ignored the pitch would shear every row after the first.
TEST_F(RealVlcTest, TheQuadrantClipShowsEachColourInPlace) {
    auto bitmap = onStage();
    bool ended = false;
    bitmap->onComplete = [&] { ended = true; };
    bitmap->play(std::string("file://") + QUADRANT_CLIP);
    struct Probe {
        int x, y;
        uint32_t rgb;
    };
    // The first four points lie near the middle of each quadrant of the 300 by 170 picture; the
    // last two sit close to opposite corners, where a shifted or sheared row would show most.
    const Probe probes[] = {{75, 42, 0xFF0000}, {225, 42, 0x00FF00}, {75, 127, 0x0000FF}, {225, 127, 0xFFFF00},
                            {10, 5, 0xFF0000},  {290, 164, 0xFFFF00}};
    int pictures = 0;
    uint64_t lastVersion = 0;
    auto check = [&] {
        // Frames run more often than new pictures arrive, so the version number makes each picture
        // count once.
        if (!bitmap->bitmapData || bitmap->bitmapData->getVersion() == lastVersion) return;
        lastVersion = bitmap->bitmapData->getVersion();
        // Copies made before the first picture was decoded are black.
        if ((bitmap->bitmapData->getPixel32(75, 42) & 0xFFFFFF) == 0) return;
        ++pictures;
        for (const Probe& p : probes) {
            const uint32_t got = bitmap->bitmapData->getPixel32(p.x, p.y);
            EXPECT_EQ(got >> 24, 0xFFu);
            // Red, green and blue are compared separately, with room for lossy coding and colour
            // conversion: for 0xFF0000, red must be at least 215 and the other two at most 40.
            for (int shift : {16, 8, 0})
                EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((p.rgb >> shift) & 0xFF), 40)
                    << "at " << p.x << ", " << p.y << ": " << std::hex << got;
        }
    };
    EXPECT_TRUE(framesUntil(10, [&] { return ended; }, check)) << "the end event never came";
    // Several different pictures are required, so a clip stuck on its first one fails.
    EXPECT_GE(pictures, 5);
    ASSERT_NE(bitmap->bitmapData, nullptr);
    EXPECT_EQ(bitmap->bitmapData->width(), 300);
    EXPECT_EQ(bitmap->bitmapData->height(), 170);
    EXPECT_FALSE(log.contains("VLC ERROR"));
}

TEST_F(RealVlcTest, AMissingFileTakesTheErrorPathAndLeavesItsEmptyBitmap) {
    auto handler = std::make_shared<MP4Handler>();
    handler->playMP4("assets/videos/no-such-clip.mp4");
    auto bitmap = MP4Handler::vlcBitmap.lock();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(framesUntil(5, [&] { return log.contains("VLC ERROR - File not found?"); }));
    // Ten more frames give a repeated error, or a finish wrongly following it, the time to appear
    // in the log.
    game.step(10, FRAME);
    EXPECT_EQ(log.count("VLC ERROR - File not found?"), 1);
    EXPECT_TRUE(game.game->contains(bitmap.get()));
    EXPECT_EQ(bitmap->bitmapData, nullptr);
    EXPECT_FALSE(log.contains("Video Finished"));
}

// The real functions, with the player's picture and event callbacks counted on their way.
struct Counting {
    // Atomic because libvlc's threads increase it while the test thread reads it.
    static inline std::atomic<int> calls{0};
    static inline libvlc_video_lock_cb lock = nullptr;
    static inline libvlc_video_unlock_cb unlock = nullptr;
    static inline libvlc_callback_t event = nullptr;

    static const LibVlcFunctions& table() {
        // Static, because LibVlcPlayer::functions keeps only the address of the table.
        static const LibVlcFunctions t = [] {
            LibVlcFunctions f = LibVlcFunctions::real();
            f.video_set_callbacks = [](libvlc_media_player_t* player, libvlc_video_lock_cb l, libvlc_video_unlock_cb u,
                                       libvlc_video_display_cb d, void* opaque) {
                // Stored before the wrappers are registered, so a wrapper called at once from
                // another thread finds its target.
                lock = l;
                unlock = u;
                LibVlcFunctions::real().video_set_callbacks(
                    player,
                    [](void* o, void** planes) {
                        ++calls;
                        return lock(o, planes);
                    },
                    [](void* o, void* picture, void* const* planes) {
                        ++calls;
                        unlock(o, picture, planes);
                    },
                    d, opaque);
            };
            f.event_attach = [](libvlc_event_manager_t* manager, libvlc_event_type_t type, libvlc_callback_t cb,
                                void* data) {
                // Each attach overwrites this slot, so forwarding is right only while every event
                // type is attached with the same callback.
                event = cb;
                return LibVlcFunctions::real().event_attach(
                    manager, type,
                    [](const libvlc_event_t* e, void* d) {
                        ++calls;
                        event(e, d);
                    },
                    data);
            };
            return f;
        }();
        return t;
    }
};

TEST_F(RealVlcTest, ABitmapDestroyedMidPlayLeavesNoCallbackRunning) {
    const LibVlcFunctions* previous = LibVlcPlayer::functions;
    LibVlcPlayer::functions = &Counting::table();
    auto bitmap = onStage();
    // Loops, so it is surely mid-play.
    bitmap->repeat = 65535;
    bitmap->play(std::string("file://") + QUADRANT_CLIP);
    // Each picture adds a lock and an unlock, so more than 40 calls means about twenty pictures:
    // the decoder threads are well under way.
    EXPECT_TRUE(framesUntil(5, [] { return Counting::calls > 40; }));
    game.game->removeChild(bitmap);
    // The last reference goes here, so the destructor runs in this line.
    bitmap.reset();
    // Read after the destructor has returned. If a callback were still running or came later, the
    // count would grow during the 300 ms sleep.
    const int atDestruction = Counting::calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Counting::calls, atDestruction);
    LibVlcPlayer::functions = previous;
}

// "#", "?" and "%41" in the folder would cut the file name short unless encoded; a plain
// relative path in an ordinary folder opens as well.
TEST_F(RealVlcTest, ARelativePathOpensWhateverTheFolderIsCalled) {
    const fs::path home = fs::current_path();
    const fs::path root = fs::temp_directory_path() / ("video-folders-" + std::to_string(::getpid()));
    for (const char* folder : {"ordinary", "a #?%41 b"}) {
        SCOPED_TRACE(folder);
        fs::create_directories(root / folder);
        fs::copy_file(QUADRANT_CLIP, root / folder / "clip.mp4", fs::copy_options::overwrite_existing);
        // Must come before checkFile(), which builds the address of a relative path from the
        // current folder.
        fs::current_path(root / folder);
        auto bitmap = onStage();
        bool ready = false;
        bitmap->onVideoReady = [&] { ready = true; };
        bitmap->play(MP4Handler::checkFile("clip.mp4"));
        // An error also ends the wait, so a failure is reported without using up the five seconds.
        EXPECT_TRUE(framesUntil(5, [&] { return ready || log.contains("VLC ERROR"); }));
        EXPECT_TRUE(ready);
        EXPECT_FALSE(log.contains("VLC ERROR"));
        // Disposed within the pass, because onVideoReady refers to the local variable ready, which
        // ends with it.
        bitmap->dispose();
        game.game->removeChild(bitmap);
        fs::current_path(home);
    }
    fs::remove_all(root);
}

} // namespace
