#include "VideoTestSupport.h"

#include <filesystem>

#include "PlayRunner.h"
#include "PlayState.h"
#include "display/BitmapData.h"
#include "play/PlaySupport.h"

using namespace videotest;

namespace {

namespace fs = std::filesystem;

// A scratch working folder holding the pack's clip where the play screen looks for it, the
// generated asset tree loaded from the build folder.
class StoryCutSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = fs::current_path();
        scratch = scratchWithClip("cutscene");
        fs::current_path(scratch);
        PlayRunner::loadAssets(std::string(ASSET_ROOT) + "/");
        LibVlcPlayer::instanceArguments = QUIET;
    }
    void TearDown() override {
        LibVlcPlayer::instanceArguments.clear();
        PlayHandover::reset();
        flixel::FlxG::autoPause = true;
        fs::current_path(home);
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    // A play screen of song in story mode or free play, its first frame not run yet.
    void start(PlayRunner& runner, const std::string& song, bool story) {
        auto chart = playtest::ChartBuilder(song).section(true, {{2000, 0}}).build();
        auto options = playtest::optionsFor(chart);
        options.prepare = [&] {
            PlayState::isStoryMode = story;
            PlayState::storyPlaylist = {song};
        };
        ASSERT_TRUE(runner.start(options));
    }

    static std::shared_ptr<VlcBitmap> videoOn(PlayRunner& runner) {
        for (const auto& child : runner.game().game->childList())
            if (auto bitmap = std::dynamic_pointer_cast<VlcBitmap>(child)) return bitmap;
        return nullptr;
    }

    fs::path home;
    fs::path scratch;
    LogCapture log;
};

// The count-in waits for the 6 s timer, whatever the video does meanwhile: plays (the real
// clip, frames copied over the play screen), never starts, or fails.
TEST_F(StoryCutSceneTest, EmberlockCountsInSixSecondsAfterItsClipStarts) {
    enum class Video { REAL, SILENT, FAILING };
    for (Video video : {Video::REAL, Video::SILENT, Video::FAILING}) {
        SCOPED_TRACE(video == Video::REAL ? "real clip" : video == Video::SILENT ? "silent decoder" : "failing decoder");
        std::optional<FakeVlc> fake;
        if (video == Video::REAL) {
            const std::string why = libvlcUnavailable();
            if (!why.empty()) {
                std::cout << "skipping the real clip: " << why << "\n";
                continue;
            }
        } else {
            fake.emplace();
        }
        PlayRunner runner;
        start(runner, "Emberlock", true);
        PlayState& play = runner.playState();
        auto bitmap = videoOn(runner);
        ASSERT_NE(bitmap, nullptr) << "the clip lies over the play screen";
        EXPECT_EQ(MP4Handler::vlcBitmap.lock(), bitmap);
        EXPECT_EQ(runner.game().game->getChildAt(runner.game().game->numChildren() - 1), bitmap);
        if (video == Video::FAILING) fake->raise(libvlc_MediaPlayerEncounteredError);

        bool pictureShown = false;
        for (int frame = 1; frame <= 6 * 120 - 2; ++frame) {
            runner.step();
            if (video == Video::REAL) {
                // The clip decodes in real time: keep pace with it for its first second.
                if (frame < 150) std::this_thread::sleep_for(std::chrono::milliseconds(8));
                if (bitmap->bitmapData && bitmap->bitmapData->width() == 640 &&
                    (bitmap->bitmapData->getPixel32(320, 300) & 0xFFFFFF) != 0)
                    pictureShown = true;
            }
        }
        EXPECT_FALSE(play.startedCountdown);
        for (int i = 0; i < 4; ++i) runner.step();
        EXPECT_TRUE(play.startedCountdown);
        EXPECT_FALSE(play.inCutscene);
        if (video == Video::REAL) {
            EXPECT_TRUE(pictureShown) << "no picture of the clip was copied";
        }
        if (video == Video::FAILING) {
            EXPECT_EQ(log.count("VLC ERROR - File not found?"), 1);
        }
        runner.finish();
    }
}

TEST_F(StoryCutSceneTest, FreePlayAndOtherSongsMakeNoVideo) {
    FakeVlc fake;
    const std::pair<const char*, bool> cases[] = {{"Emberlock", false}, {"Cobblewick", true}, {"Quillbrand", false}};
    for (const auto& [song, story] : cases) {
        SCOPED_TRACE(song);
        PlayRunner runner;
        start(runner, song, story);
        runner.step();
        EXPECT_EQ(videoOn(runner), nullptr);
        EXPECT_TRUE(runner.playState().startedCountdown);
        runner.finish();
    }
    EXPECT_TRUE(fake.calls().empty());
}

} // namespace
