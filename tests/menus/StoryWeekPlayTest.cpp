#include "MenuTestSupport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "CoolUtil.h"
#include "PlayRunner.h"
#include "Song.h"
#include "display/FlxCamera.h"
#include "display/FlxObject.h"
#include "sound/FlxSound.h"
#include "text/FlxText.h"

using namespace flixel;
using namespace menus_test;

namespace {

namespace fs = std::filesystem;

// What the game left behind in the frame a song of the week ended.
struct SongEnd {
    std::string song;
    int score = 0;
    int heads = 0;
    int misses = 0;
    int sicks = 0;
    int campaignScore = 0;
    std::vector<std::string> playlist;
    std::shared_ptr<Song> nextChart;
    int difficulty = -1;
    bool cameraHandedOver = false;
    // The game camera sat on the song's camera target.
    bool cameraOnTarget = false;
    std::shared_ptr<FlxObject> cameraTarget;
    // The next song's screen took that target over.
    bool nextTookTarget = false;
    bool skipTransitionIn = false;
    // Frames from the end to the next screen.
    long framesToNext = -1;
    bool musicPlaying = false;
    std::string musicName;
    bool toStoryMenu = false;
    // The save file as it was on disk then.
    nlohmann::json saved;
};

nlohmann::json readSaveFile() {
    std::ifstream in(FlxG::save.filePath(), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return nlohmann::json::parse(text, nullptr, false);
}

std::vector<std::string> replayFiles() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::current_path() / "assets" / "replays", ec))
        names.push_back(e.path().filename().string());
    return names;
}

// From the title screen through the main menu into the week menu, then a whole week played with
// the runner's perfect presses, song after song, until the week menu is back.
class StoryWeekPlayTest : public MenuTest {
protected:
    // A working folder of its own: the play screens write replays and offset markers under it,
    // and tests running beside this one write theirs elsewhere.
    void SetUp() override {
        MenuTest::SetUp();
        home = fs::current_path();
        workDir = fs::temp_directory_path() / ("marrowtune-week-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(workDir);
        fs::create_directories(workDir / "assets" / "replays");
        fs::current_path(workDir);
    }

    void TearDown() override {
        std::error_code ec;
        fs::current_path(home, ec);
        fs::remove_all(workDir, ec);
        MenuTest::TearDown();
    }

    fs::path home;
    fs::path workDir;

    // Replays of a song written since the test began (other programs may write there too).
    std::vector<std::string> newReplaysOf(const std::string& song) const {
        std::vector<std::string> found;
        for (const std::string& name : replayFiles())
            if (name.starts_with("replay-" + song + "-time") &&
                std::find(replaysBefore.begin(), replaysBefore.end(), name) == replaysBefore.end())
                found.push_back(name);
        return found;
    }

    // Title, main menu (story mode is its first entry), week menu; the keys pick the week.
    StoryMenuState& openWeekMenu(const std::vector<FlxKey>& weekKeys) {
        replaysBefore = replayFiles();
        game->start([] { return std::make_shared<TitleState>(); });
        seconds(1.2);
        tap(FlxKey::ENTER);
        tap(FlxKey::ENTER);
        EXPECT_TRUE(waitFor<MainMenuState>(1.5));
        seconds(1.2);
        tap(FlxKey::ENTER);
        EXPECT_TRUE(waitFor<StoryMenuState>(2.5));
        auto& menu = current<StoryMenuState>();
        step();
        for (FlxKey key : weekKeys) tap(key);
        return menu;
    }

    // Plays songs until the week menu is the screen again (or the frame budget runs out).
    std::vector<SongEnd> playWeek(long maxFrames) {
        std::vector<SongEnd> ends;
        PlayRunner keys;
        std::shared_ptr<FlxState> playing;
        int heads = 0;
        bool ended = false;
        long endFrame = 0;
        for (long frame = 0; frame < maxFrames; ++frame) {
            std::shared_ptr<FlxState> screen = game->game->currentState();
            auto* play = dynamic_cast<PlayState*>(screen.get());
            if (ended && screen != playing && ends.back().framesToNext < 0) ends.back().framesToNext = frame - endFrame;
            if (!play) {
                if (!ends.empty() && ends.back().toStoryMenu && currentOrNull<StoryMenuState>()) break;
                step();
                continue;
            }
            if (screen != playing) {
                if (!ends.empty())
                    ends.back().nextTookTarget = play->camFollow == ends.back().cameraTarget && !PlayState::prevCamFollow;
                // A new song: its presses, on the times its notes were placed at.
                playing = screen;
                ended = false;
                const double shift = PlayState::songOffset + Settings::offset.get();
                auto presses = PlayRunner::perfectPresses(*PlayState::SONG, shift);
                heads = static_cast<int>(std::count_if(presses.begin(), presses.end(), [](const auto& k) { return k.down; }));
                keys.setPresses(std::move(presses));
            }
            EXPECT_EQ(play->subState, nullptr) << "no overlay opens in a perfectly played song";
            if (play->subState) break;
            keys.deliverKeys(game->platform, *play, FRAME);
            step();
            // The song ended this frame (only its end stops pausing); its screen is still current.
            if (!ended && !play->canPause && game->game->currentState() == screen) {
                ended = true;
                endFrame = frame + 1;
                SongEnd e;
                e.song = play->curSong;
                e.score = play->songScore;
                e.heads = heads;
                e.misses = PlayState::misses;
                e.sicks = PlayState::sicks;
                e.campaignScore = PlayState::campaignScore;
                e.playlist = PlayState::storyPlaylist;
                e.nextChart = PlayState::SONG;
                e.difficulty = PlayState::storyDifficulty;
                e.cameraHandedOver = PlayState::prevCamFollow && PlayState::prevCamFollow == play->camFollow;
                e.cameraTarget = play->camFollow;
                const FlxCamera& camera = *FlxG::camera;
                e.cameraOnTarget =
                    std::abs(camera.scroll.x + camera.width / 2.0 - (play->camFollow->x + play->camFollow->width / 2)) < 1 &&
                    std::abs(camera.scroll.y + camera.height / 2.0 - (play->camFollow->y + play->camFollow->height / 2)) < 1;
                e.skipTransitionIn = FlxTransitionableState::skipNextTransIn;
                e.musicPlaying = FlxG::sound.music && FlxG::sound.music->playing();
                e.musicName = FlxG::sound.music ? FlxG::sound.music->name : "";
                e.toStoryMenu = e.playlist.empty();
                e.saved = readSaveFile();
                ends.push_back(std::move(e));
            }
        }
        return ends;
    }

    // The songs of a week: each ended with every note hit, each next chart the same difficulty's,
    // the campaign total the sum of the songs, and the last one back to the week menu.
    void checkWeek(const std::vector<SongEnd>& ends, const std::vector<std::string>& songs, int difficulty) {
        weekSongs = songs;
        ASSERT_EQ(ends.size(), songs.size());
        const std::string suffix = StoryMenuState::difficultySuffix(difficulty);
        int total = 0;
        for (size_t i = 0; i < ends.size(); ++i) {
            const SongEnd& e = ends[i];
            SCOPED_TRACE(e.song);
            EXPECT_EQ(e.song, songs[i]);
            EXPECT_GT(e.heads, 0);
            EXPECT_EQ(e.misses, 0);
            EXPECT_EQ(e.sicks, e.heads);
            EXPECT_EQ(e.score, 350 * e.heads);
            EXPECT_TRUE(e.cameraOnTarget) << "the camera follows the song's target";
            total += e.score;
            EXPECT_EQ(e.campaignScore, total);
            EXPECT_EQ(e.difficulty, difficulty);
            EXPECT_EQ(e.playlist, std::vector<std::string>(songs.begin() + static_cast<long>(i) + 1, songs.end()));
            EXPECT_EQ(Highscore::songScores[Highscore::formatSong(songs[i], difficulty)], e.score);
            EXPECT_EQ(newReplaysOf(songs[i]).size(), 1u) << "one replay per song";
            if (i + 1 < songs.size()) {
                const std::string& next = songs[i + 1];
                auto expected = Song::loadFromJson(CoolUtil::toLower(next) + suffix, next);
                ASSERT_TRUE(expected) << expected.error();
                ASSERT_NE(e.nextChart, nullptr);
                EXPECT_EQ(e.nextChart->toJson(), expected->toJson()) << "the next chart has the week's difficulty";
                EXPECT_FALSE(e.toStoryMenu);
                EXPECT_TRUE(e.cameraHandedOver);
                EXPECT_TRUE(e.nextTookTarget);
                // No fade between the songs of a week.
                EXPECT_TRUE(e.skipTransitionIn);
                EXPECT_EQ(e.framesToNext, 1);
                EXPECT_FALSE(e.musicPlaying);
            } else {
                EXPECT_TRUE(e.toStoryMenu);
                // The default fade out first.
                EXPECT_GE(e.framesToNext, static_cast<long>(0.7 * 120) - 1);
                EXPECT_TRUE(e.musicPlaying);
                EXPECT_NE(e.musicName.find("freakyMenu"), std::string::npos) << e.musicName;
            }
        }
        EXPECT_EQ(PlayState::campaignScore, total);

        // Written and flushed by the end of the week, before the week menu has run at all.
        const SongEnd& last = ends.back();
        ASSERT_TRUE(last.saved.is_object()) << "the save file was not written";
        EXPECT_EQ(last.saved["weekUnlocked"], nlohmann::json({true, true}));
        const std::string weekKey = Highscore::formatSong("week" + std::to_string(PlayState::storyWeek), difficulty);
        ASSERT_TRUE(last.saved["songScores"].is_object());
        EXPECT_EQ(last.saved["songScores"].value(weekKey, -1), total) << weekKey;
        EXPECT_EQ(Highscore::songScores[weekKey], total);
    }

    std::vector<std::string> replaysBefore;
    std::vector<std::string> weekSongs;
};

TEST_F(StoryWeekPlayTest, TheFourSongWeekAtHardUnlocksTheNextWeek) {
    StoryMenuState::weekUnlocked = {true, false};
    LogCapture log;
    auto& menu = openWeekMenu({FlxKey::LEFT});
    ASSERT_EQ(menu.curDifficulty, 0);
    const std::vector<std::string> songs = menu.weekData[0];
    tap(FlxKey::ENTER);
    // The week starts a second later, after the menu's fade out.
    ASSERT_TRUE(waitFor<PlayState>(3));

    auto ends = playWeek(120L * 60 * 20);
    checkWeek(ends, songs, 0);
    EXPECT_EQ(StoryMenuState::weekUnlocked, (std::vector<bool>{true, true}));
    EXPECT_EQ(log.count("Loading Next Song In [Current Week0]"), 3);
    // Each next chart's name is logged on a line of its own.
    for (const std::string chart : {"hollowmere-hard", "quillbrand-hard", "emberlock-hard"})
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(), [&](const std::string& l) { return l.ends_with(": " + chart); }), 1)
            << chart;

    auto& back = current<StoryMenuState>();
    // The week menu shows the stored score once hard is picked again.
    seconds(1.2);
    tap(FlxKey::LEFT);
    step(30);
    EXPECT_EQ(back.scoreText->text(), "WEEK SCORE:" + std::to_string(PlayState::campaignScore));
}

TEST_F(StoryWeekPlayTest, TheBonusWeekStoresItsScoreWithoutSuffix) {
    auto& menu = openWeekMenu({FlxKey::DOWN});
    ASSERT_EQ(menu.curWeek, 1);
    ASSERT_EQ(menu.curDifficulty, 3);
    tap(FlxKey::ENTER);
    // The week starts a second later, after the menu's fade out.
    ASSERT_TRUE(waitFor<PlayState>(3));

    auto ends = playWeek(120L * 60 * 10);
    checkWeek(ends, {"Brackenfell"}, 3);
    // The last week unlocks its own entry again.
    EXPECT_EQ(StoryMenuState::weekUnlocked, (std::vector<bool>{true, true}));
    EXPECT_EQ(Highscore::songScores.count("week1"), 1u);
    ASSERT_NE(currentOrNull<StoryMenuState>(), nullptr);
}

} // namespace
