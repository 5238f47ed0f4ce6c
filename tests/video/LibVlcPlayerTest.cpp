/*
 * Tests the libvlc player against the fake: which calls it makes and in what order, how events
 * turn into status words, and how pictures travel through its two buffers. Most tests open a
 * player with playToBuffers, which hands its callbacks to the fake, then trigger those callbacks
 * and inspect the log, the status words or the buffers. The last test adds a bitmap and a decoder
 * thread, so that pictures are written and copied at the same time.
 */
#include "VideoTestSupport.h"

#include <algorithm>
#include <set>

using namespace videotest;

namespace {

// The media options in the order they are expected, each with the word the fake puts in front when
// it logs them. Order counts, since the log is compared as a whole.
const std::vector<std::string> OPTIONS = {"option :hwdec=vaapi",        "option :ffmpeg-hw",
                                          "option :avcodec-hw=dxva2.lo", "option :avcodec-hw=any",
                                          "option :avcodec-hw=dxva2",    "option --avcodec-hw=dxva2",
                                          "option :avcodec-hw=vaapi"};

class LibVlcPlayerTest : public ::testing::Test {
protected:
    // The arguments are static and outlive a test, so TearDown clears them. They have to be set
    // before a player is built, because its constructor creates the instance.
    void SetUp() override { LibVlcPlayer::instanceArguments = QUIET; }
    void TearDown() override { LibVlcPlayer::instanceArguments.clear(); }
    LogCapture log;
    // The fake belongs to the fixture while the players are locals of the test bodies, so each
    // player is destroyed while the fake's table is still installed.
    FakeVlc vlc;
};

TEST_F(LibVlcPlayerTest, PlayingToBuffersCallsLibvlcInItsOrder) {
    for (int repeat : {0, -1}) {
        SCOPED_TRACE(repeat);
        // The fake serves both rounds. Clearing before the player is built keeps the constructor's
        // "new" in the log as its first entry.
        vlc.clearCalls();
        LibVlcPlayer player;
        // Has to be set before opening, since it is passed on as the input-repeat option of the
        // media.
        player.repeat = repeat;
        ::testing::internal::CaptureStdout();
        player.playToBuffers("file:///videos/a.mp4");
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "settin' path: file:///videos/a.mp4\n");

        std::vector<std::string> expected = {"new --no-lua --no-xlib --aout=dummy --quiet",
                                             "media_new_location file:///videos/a.mp4", "media_player_new_from_media",
                                             "media_parse", "media_release"};
        expected.insert(expected.end(), OPTIONS.begin(), OPTIONS.end());
        expected.push_back("option input-repeat=" + std::to_string(repeat));
        expected.insert(expected.end(), {"video_set_format_callbacks", "video_set_callbacks", "event_manager"});
        // The event numbers in the order they are attached. 260, the Playing event, stands twice
        // because the player subscribes to it twice.
        for (int type : {260, 272, 267, 260, 261, 262, 265, 268, 273, 266, 270, 269})
            expected.push_back("attach " + std::to_string(type));
        // Playback starts first and is silenced right after it.
        expected.insert(expected.end(), {"play", "volume 0"});
        EXPECT_EQ(vlc.calls(), expected);
        // Opening leaves -1 in word 0 and clears the other fifteen, so an event shows up as a
        // change from 0.
        EXPECT_EQ(player.status[0], -1);
        for (int word = 1; word < 16; ++word) EXPECT_EQ(player.status[word], 0) << word;
    }
}

TEST_F(LibVlcPlayerTest, EventsBecomeStatusWords) {
    LibVlcPlayer player;
    player.playToBuffers("file:///a.mp4");
    // One event, the value it carries, the status word it must change and the number expected
    // there.
    struct Case {
        libvlc_event_type_t type;
        int64_t value;
        int word;
        int32_t expected;
    };
    const Case cases[] = {
        {libvlc_MediaPlayerPlaying, 0, LibVlcPlayer::PLAYING, 1},
        {libvlc_MediaPlayerPaused, 0, LibVlcPlayer::PAUSED, 1},
        {libvlc_MediaPlayerStopped, 0, LibVlcPlayer::STOPPED, 1},
        {libvlc_MediaPlayerEndReached, 0, LibVlcPlayer::END_REACHED, 1},
        // The low 32 bits of the time.
        {libvlc_MediaPlayerTimeChanged, (int64_t(1) << 32) + 5, LibVlcPlayer::TIME, 5},
        {libvlc_MediaPlayerLengthChanged, 6000, LibVlcPlayer::LENGTH, 6000},
        {libvlc_MediaPlayerEncounteredError, 0, LibVlcPlayer::ERROR, 1},
        {libvlc_MediaPlayerSeekableChanged, 0, LibVlcPlayer::SEEKABLE, 1},
    };
    for (const Case& c : cases) {
        // The callbacks run inside raise(), on this thread, so the word can be read at once.
        vlc.raise(c.type, c.value);
        EXPECT_EQ(player.status[c.word], c.expected) << c.type;
    }
    // The position is truncated; events never subscribed leave their words alone.
    vlc.raise(libvlc_MediaPlayerPositionChanged, 0);
    EXPECT_EQ(player.status[LibVlcPlayer::POSITION], 0);
    // None of these types is in the attached list, so raise() finds no target for them.
    for (libvlc_event_type_t type : {libvlc_MediaPlayerOpening, libvlc_MediaPlayerBuffering,
                                     libvlc_MediaPlayerForward, libvlc_MediaPlayerBackward})
        vlc.raise(type);
    for (int word : {11, 12, 13, 14}) EXPECT_EQ(player.status[word], 0) << word;
    // Playing turns the sound down to 1 percent from libvlc's thread (each of its two
    // subscriptions does).
    EXPECT_EQ(vlc.count("volume 1"), 2);
}

TEST_F(LibVlcPlayerTest, VolumeIsCappedAtOneHundredOnly) {
    struct Case {
        // The volume asked for, the one returned to the caller and the call that reaches libvlc.
        // The last two can differ: 33.9 is returned unchanged, but libvlc takes an int and gets
        // 33.
        float asked;
        float applied;
        std::string call;
    };
    const Case cases[] = {{130, 100, "volume 100"}, {50, 50, "volume 50"}, {-5, -5, "volume -5"}, {33.9f, 33.9f, "volume 33"}};
    LibVlcPlayer player;
    // No player yet: nothing reaches libvlc.
    EXPECT_EQ(player.applyVolume(130), 100);
    EXPECT_TRUE(vlc.callsStartingWith("volume").empty());
    player.playToBuffers("file:///a.mp4");
    for (const Case& c : cases) {
        vlc.clearCalls();
        EXPECT_FLOAT_EQ(player.applyVolume(c.asked), c.applied);
        // Comparing the whole log also shows that one request makes exactly one call.
        EXPECT_EQ(vlc.calls(), std::vector<std::string>{c.call});
    }
    // libvlc's -1 is its error.
    vlc.volumeResult = -1;
    ::testing::internal::CaptureStdout();
    player.applyVolume(-5);
    // The message shows the -1 that libvlc returned, not the -5 that was asked for.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "there was an error with volume: -1\n");
}

TEST_F(LibVlcPlayerTest, GettersAndControlsNeedAnOpenedPlayer) {
    LibVlcPlayer player;
    // Drops the constructor's "new", so any entry left at the end comes from the calls below.
    vlc.clearCalls();
    player.pause();
    player.stop();
    player.setPosition(0.5f);
    player.playCurrent();
    player.playInWindow(std::nullopt, true);
    // Without an opened player the getters answer 0 by themselves; the fake would have said 1234
    // for the time and 42 for the volume.
    EXPECT_EQ(player.getTime(), 0);
    EXPECT_EQ(player.getVolume(), 0);
    EXPECT_EQ(player.videoWidth(), 0);
    EXPECT_EQ(player.mediaDuration(), 0);
    EXPECT_TRUE(vlc.calls().empty());

    player.playToBuffers("file:///a.mp4");
    // From here on the numbers are the fake's fixed answers, which proves that the getters go
    // through the function table.
    EXPECT_EQ(player.getTime(), 1234);
    EXPECT_EQ(player.getVolume(), 42);
    EXPECT_FLOAT_EQ(player.getFps(), 30);
    EXPECT_EQ(player.videoWidth(), 320);
    EXPECT_EQ(player.videoHeight(), 180);
    EXPECT_EQ(player.mediaDuration(), 6000);
    EXPECT_EQ(player.playerLength(), 6000);
}

TEST_F(LibVlcPlayerTest, WithoutPluginsNoCallGetsANullHandle) {
    // Must come before the player, whose constructor already asks for the instance.
    vlc.failInstance = true;
    LibVlcPlayer player;
    EXPECT_TRUE(log.contains("libvlc could not start: no plugins found"));
    ::testing::internal::CaptureStdout();
    player.playToBuffers("file:///a.mp4");
    ::testing::internal::GetCapturedStdout();
    player.pause();
    player.applyVolume(50);
    EXPECT_EQ(player.getTime(), 0);
    player.release();
    // The failed attempt is the only entry: opening, pausing, the volume and even release() have
    // no handle to pass on and so make no call.
    EXPECT_EQ(vlc.calls(), std::vector<std::string>{"new --no-lua --no-xlib --aout=dummy --quiet"});
    // The owner hears of it as of a file that cannot be opened.
    EXPECT_EQ(player.status[LibVlcPlayer::ERROR], 1);
}

TEST_F(LibVlcPlayerTest, ASecondLocationStopsTheFirstPlayerAndReleaseRunsOnce) {
    // Held by pointer so that the test can destroy the player itself and look at the log
    // afterwards.
    auto player = std::make_unique<LibVlcPlayer>();
    ::testing::internal::CaptureStdout();
    player->playToBuffers("file:///a.mp4");
    vlc.clearCalls();
    player->playToBuffers("file:///b.mp4");
    ::testing::internal::GetCapturedStdout();
    const std::vector<std::string> calls = vlc.calls();
    // The range of three entries below would run past the end of a shorter log.
    ASSERT_GE(calls.size(), 3u);
    // The old player's threads are gone before anything else.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"stop", "media_player_release", "media_new_location file:///b.mp4"}));

    vlc.clearCalls();
    player->release();
    // The instance goes last, after the player made from it. Opening b.mp4 kept it, which is why
    // it is released only here.
    EXPECT_EQ(vlc.calls(), (std::vector<std::string>{"stop", "media_player_release", "release"}));
    player->release();
    player.reset();
    // Neither the second release() nor the destructor adds a call to the three above, so no handle
    // is released twice.
    EXPECT_EQ(vlc.calls().size(), 3u);
}

TEST_F(LibVlcPlayerTest, AfterALockWithFlipFalseTheCopyReadsBufferOne) {
    LibVlcPlayer player;
    player.playToBuffers("file:///a.mp4");
    void* opaque = vlc.opaque;
    char chroma[5] = "I420";
    // A picture of 4 by 2 pixels: at 4 bytes each, a row is the 16 bytes expected as pitch below.
    unsigned width = 4, height = 2, pitch = 0, lines = 0;
    // Before the first format there is no buffer, so readFrame returns false and must not run the
    // function it is given.
    EXPECT_FALSE(player.readFrame([](const LibVlcPlayer::Frame&) { ADD_FAILURE() << "no buffer yet"; }));
    EXPECT_EQ(vlc.formatCallback(&opaque, chroma, &width, &height, &pitch, &lines), 1u);
    EXPECT_EQ(std::string(chroma, 4), "RV32");
    EXPECT_EQ(pitch, 16u);
    EXPECT_EQ(lines, 2u);

    // The flag picks the buffer: lock writes to buffer 1 while it is false and to buffer 0 while
    // it is true. Unlock turns it over, so a reader that finds true takes buffer 1, the one just
    // finished.
    ASSERT_FALSE(player.frameContext.flip);
    void* planes[1] = {nullptr};
    vlc.lock(opaque, planes);
    EXPECT_EQ(planes[0], player.frameContext.frameBuffers[1].data());
    // A mark in the first byte, to show that the copy sees what was written through the locked
    // plane.
    static_cast<uint8_t*>(planes[0])[0] = 0x5A;
    vlc.unlock(opaque, nullptr, planes);
    EXPECT_TRUE(player.frameContext.flip);
    bool copied = player.readFrame([&](const LibVlcPlayer::Frame& frame) {
        EXPECT_EQ(frame.pixels, player.frameContext.frameBuffers[1].data());
        EXPECT_EQ(frame.pixels[0], 0x5A);
        EXPECT_EQ(frame.pitch, 16u);
    });
    EXPECT_TRUE(copied);
    // The next picture goes to buffer 0, and the copy follows it.
    vlc.lock(opaque, planes);
    EXPECT_EQ(planes[0], player.frameContext.frameBuffers[0].data());
    vlc.unlock(opaque, nullptr, planes);
    // The second unlock has turned the flag back to false, which now means that buffer 0 is the
    // finished one.
    player.readFrame([&](const LibVlcPlayer::Frame& frame) {
        EXPECT_EQ(frame.pixels, player.frameContext.frameBuffers[0].data());
    });
}

// The decoder writes its frame number into every pixel of each picture, while the formats
// change as libvlc changes them, and the main thread copies as often as it may: each copy holds
// one picture whole, with every row where it belongs and alpha opaque.
TEST_F(LibVlcPlayerTest, EveryCopyHoldsOnePictureWhileFormatsChange) {
    // A platform whose clock the test moves by hand, so the rate at which the bitmap copies does
    // not depend on real time.
    flixel::HeadlessPlatform platform;
    flixel::Platform* previous = flixel::FlxG::platform;
    flixel::FlxG::platform = &platform;
    struct Case {
        int videoWidth;
        int videoHeight;
        std::vector<FakeVlc::Format> formats;
    };
    // The first case gives the same format twice and then adds two rows. Its pictures have 192 or
    // 194 rows for a video of 180, so the rows below the video are padding.
    const Case cases[] = {
        {320, 180, {{320, 192, 150}, {320, 192, 150}, {320, 194, 150}}},
        // Rows padded to 864 pixels: copied as a whole picture, the rows would shear.
        {854, 480, {{864, 480, 150}}},
        // A later format smaller than the video: the copy stays inside the buffer.
        {640, 360, {{640, 368, 100}, {320, 180, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.videoWidth) + " x " + std::to_string(c.videoHeight));
        vlc.videoWidth = c.videoWidth;
        vlc.videoHeight = c.videoHeight;
        vlc.pictureInterval = std::chrono::microseconds(300);
        VlcBitmap bitmap;
        bitmap.libvlc = std::make_unique<LibVlcPlayer>();
        bitmap.play("file:///a.mp4");
        // The event only sets a status word. checkFlags() then runs on this thread, and after it
        // the bitmap must be playing and have the video's size, before any picture is decoded.
        vlc.raise(libvlc_MediaPlayerPlaying);
        bitmap.checkFlags();
        ASSERT_TRUE(bitmap.isPlaying);
        ASSERT_EQ(bitmap.bitmapData->width(), c.videoWidth);

        // The area that every format and the video cover: 320 by 180 in the last case. Outside it
        // a small picture leaves older pixels in place, so a comparison there would report a mix
        // that is no error.
        unsigned minWidth = c.videoWidth, minHeight = c.videoHeight;
        for (const auto& f : c.formats) {
            minWidth = std::min(minWidth, f.width);
            minHeight = std::min(minHeight, f.height);
        }
        // Pixels outside the video's own rectangle are the decoder's padding.
        const int vw = c.videoWidth, vh = c.videoHeight;
        vlc.decode(c.formats, [vw, vh](int frame, unsigned x, unsigned y, uint8_t* p) {
            // Counting from 1 keeps the first picture different from a buffer filled with zeros.
            if (static_cast<int>(x) < vw && static_cast<int>(y) < vh) FakeVlc::paintNumber(frame + 1, p);
            else std::memset(p, 0xAB, 4);
        });
        std::set<uint32_t> pictures;
        int torn = 0;
        auto check = [&] {
            // The clock moves on before each render. A version that stays the same means no copy
            // was made this time, so there is nothing to compare.
            platform.advance(29);
            const uint64_t before = bitmap.bitmapData->getVersion();
            bitmap.render();
            if (bitmap.bitmapData->getVersion() == before) return;
            // All pixels of a picture carry the same number, so the first one stands for the
            // whole. One that differs means that two pictures were mixed or that padding was
            // copied.
            const uint32_t first = bitmap.bitmapData->getPixel32(0, 0);
            for (unsigned y = 0; y < minHeight; ++y)
                for (unsigned x = 0; x < minWidth; ++x)
                    if (bitmap.bitmapData->getPixel32(x, y) != first) {
                        // Counts copies and not pixels, as the return leaves the check at the
                        // first difference.
                        ++torn;
                        return;
                    }
            EXPECT_EQ(first >> 24, 0xFFu) << "alpha is forced opaque";
            // Without its alpha the pixel is the picture's number, and the set keeps each number
            // once.
            pictures.insert(first & 0xFFFFFF);
        };
        // The pictures of all formats together, 3 * 150 = 450 in the first case.
        const int total = [&] {
            int n = 0;
            for (const auto& f : c.formats) n += f.frames;
            return n;
        }();
        while (vlc.framesDecoded < total) check();
        // The count is reached shortly before the thread ends; the join is what makes formatsSeen
        // readable below. The check after it sees buffers that no longer change.
        vlc.waitForDecoder();
        check();
        EXPECT_EQ(torn, 0);
        // 0xABABAB is far above any picture number used here, so it can only come from padding.
        EXPECT_EQ(pictures.count(0xABABAB), 0u) << "padding copied";
        // Without this the test would also pass if nothing had ever been copied.
        EXPECT_GE(pictures.size(), 3u) << "copies of several pictures";
        // The bitmap keeps the video's size whatever formats the decoder went through.
        EXPECT_EQ(bitmap.bitmapData->width(), c.videoWidth);
        EXPECT_EQ(bitmap.bitmapData->height(), c.videoHeight);
        ASSERT_EQ(vlc.formatsSeen.size(), c.formats.size());
        for (size_t i = 0; i < c.formats.size(); ++i) {
            EXPECT_EQ(vlc.formatsSeen[i].chroma, "RV32");
            // The pitch follows the padded width: 864 pixels give 3456 bytes, although the video
            // is 854 wide.
            EXPECT_EQ(vlc.formatsSeen[i].pitch, c.formats[i].width * 4);
            EXPECT_EQ(vlc.formatsSeen[i].lines, c.formats[i].height);
        }
        bitmap.dispose();
    }
    // The platform is a local of this test, so the global pointer must not outlive it.
    flixel::FlxG::platform = previous;
}

} // namespace
