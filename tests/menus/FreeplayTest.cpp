/*
 * Checks the free-play menu from parsing its song list to handing a chosen song to PlayState.
 * Apart from the parser test, each test starts the real screen in a headless game and drives it
 * with tapped keys or direct calls, then reads the menu's public fields and the shared statics it
 * writes. Game time moves only when a test steps it, at 120 frames a second, so values that change
 * per frame can be checked exactly.
 */
#include "MenuTestSupport.h"

#include "Alphabet.h"
#include "FreeplayState.h"
#include "HealthIcon.h"
#include "Song.h"
#include "display/FlxAtlasFrames.h"
#include "text/FlxText.h"

using namespace flixel;
using namespace menus_test;

namespace {

using FreeplayTest = MenuTest;

TEST(FreeplayList, LinesToEntries) {
    struct Case {
        const char* line;
        const char* name;
        const char* icon;
        int week;
    };
    // Fields are name, icon and week. Missing ones become empty or 0, and a fourth is ignored. The
    // week is read as a leading integer: 0x1A gives 26, 3rd gives 3, and x, with no digits, gives
    // 0.
    const Case cases[] = {
        {"Cobblewick:ulvo:0", "Cobblewick", "ulvo", 0},
        {"Brackenfell:bonus:1", "Brackenfell", "bonus", 1},
        {"Solo", "Solo", "", 0},
        {"Duo:dad", "Duo", "dad", 0},
        {"Hex:pico:0x1A", "Hex", "pico", 26},
        {"Word:pico:x", "Word", "pico", 0},
        {"Lead:pico:3rd", "Lead", "pico", 3},
        {"Extra:mom:2:junk", "Extra", "mom", 2},
        {"Blank::", "Blank", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto songs = FreeplayState::parseSongList({c.line});
        ASSERT_EQ(songs.size(), 1u);
        EXPECT_EQ(songs[0].songName, c.name);
        EXPECT_EQ(songs[0].songCharacter, c.icon);
        EXPECT_EQ(songs[0].week, c.week);
    }
    // Lines without a name are not songs; order is kept.
    auto songs = FreeplayState::parseSongList({"B:bf:1", "", ":dad:2", "A"});
    ASSERT_EQ(songs.size(), 2u);
    EXPECT_EQ(songs[0].songName, "B");
    EXPECT_EQ(songs[1].songName, "A");
}

TEST_F(FreeplayTest, OpensOnTheFirstSongWithHard) {
    // The save is bound before the score is set; startOn() binds again, and the score has to
    // survive that.
    bindSave();
    Highscore::setScore("Cobblewick-hard", 5000);
    auto& menu = startOn<FreeplayState>();
    ASSERT_EQ(menu.songs.size(), 5u);
    EXPECT_EQ(menu.songs[0].songName, "Cobblewick");
    EXPECT_EQ(menu.songs[4].week, 1);
    EXPECT_EQ(menu.curSelected, 0);
    EXPECT_EQ(menu.curDifficulty, 0);
    EXPECT_EQ(menu.diffText->text(), "HARD");
    EXPECT_EQ(menu.intendedScore, 5000);
    // The first lookup ran with index 2 and stored 0 under the bare name.
    EXPECT_EQ(Highscore::songScores.count("Cobblewick"), 1u);

    step();
    // Each frame covers 0.4 of the remaining gap: 0 + 0.4 * 5000 = 2000, then 2000 + 0.4 * 3000 =
    // 3200. After thirteen frames the gap is below 10 and the shown score snaps to 5000.
    EXPECT_EQ(menu.lerpScore, 2000);
    std::vector<int> shown;
    for (int i = 0; i < 12; ++i) {
        step();
        shown.push_back(menu.lerpScore);
    }
    EXPECT_EQ(shown[0], 3200);
    EXPECT_EQ(menu.lerpScore, 5000) << "the best score jumps home within 10";
    EXPECT_EQ(menu.scoreText->text(), "PERSONAL BEST:5000");

    // The preview is the song's instrumental, fading in.
    ASSERT_NE(FlxG::sound.music, nullptr);
    EXPECT_NE(FlxG::sound.music->name.find("cobblewick/Inst"), std::string::npos) << FlxG::sound.music->name;
    // Only a range is checked, as the fade is still under way.
    EXPECT_GT(FlxG::sound.music->volume(), 0);
    EXPECT_LE(FlxG::sound.music->volume(), 0.7);

    EXPECT_EQ(menu.iconArray.size(), 5u);
    // Each icon follows its own song's label; the selected row is opaque and the others are
    // dimmed.
    EXPECT_EQ(menu.iconArray[0]->sprTracker, menu.grpSongs->members[0]);
    EXPECT_DOUBLE_EQ(menu.iconArray[0]->alpha, 1);
    EXPECT_DOUBLE_EQ(menu.iconArray[1]->alpha, 0.6);
}

TEST_F(FreeplayTest, SelectionWrapsAndDifficultyRules) {
    auto& menu = startOn<FreeplayState>();
    step();
    tap(FlxKey::UP);
    EXPECT_EQ(menu.curSelected, 4);
    EXPECT_EQ(menu.grpSongs->members[4]->targetY, 0);
    // targetY is the row's distance from the selection: 0 - 4 = -4.
    EXPECT_EQ(menu.grpSongs->members[0]->targetY, -4);
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu.curSelected, 0);

    // A pack song: left on HARD stays, right on ALT gives HARD.
    tap(FlxKey::LEFT);
    EXPECT_EQ(menu.curDifficulty, 0);
    tap(FlxKey::RIGHT);
    EXPECT_EQ(menu.curDifficulty, 1);
    EXPECT_EQ(menu.diffText->text(), "ALT");
    tap(FlxKey::RIGHT);
    EXPECT_EQ(menu.curDifficulty, 0);

    // Any other song wraps.
    menu.songs.push_back(SongMetadata("Bopeebo", 1, "dad"));
    // Set directly, because the added song has no label or icon; only changeDiff() is called on
    // it.
    menu.curSelected = 5;
    menu.curDifficulty = 0;
    menu.changeDiff(-1);
    // Two difficulties, so one step down from 0 wraps to 1.
    EXPECT_EQ(menu.curDifficulty, 1);
    menu.changeDiff(1);
    EXPECT_EQ(menu.curDifficulty, 0);
}

TEST_F(FreeplayTest, AcceptStartsTheSong) {
    auto& menu = startOn<FreeplayState>();
    step();
    tap(FlxKey::UP); // Brackenfell, week 1
    tap(FlxKey::RIGHT);
    ASSERT_EQ(menu.curDifficulty, 1);
    tap(FlxKey::ENTER);
    ASSERT_NE(PlayState::SONG, nullptr);
    // The same chart loaded directly, to compare with what the menu chose; difficulty 1 adds the
    // -alt suffix.
    auto expected = Song::loadFromJson("brackenfell-alt", "brackenfell");
    ASSERT_TRUE(expected.ok()) << expected.error();
    EXPECT_EQ(PlayState::SONG->song, expected->song);
    EXPECT_EQ(PlayState::SONG->notes.size(), expected->notes.size());
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 1);
    EXPECT_EQ(PlayState::storyWeek, 1);
    EXPECT_EQ(Paths::currentLevel, "week1");
    // The switch is not immediate, so up to one second of frames is allowed.
    EXPECT_TRUE(waitFor<PlayState>(1));
}

TEST_F(FreeplayTest, MissingChartOrTrackKeepsTheMenu) {
    LogCapture log;
    auto& menu = startOn<FreeplayState>();
    step();
    menu.songs[0].songName = "Nosuchsong";
    // A move of 0 keeps the row but runs the selection work again for the changed name.
    menu.changeSelection(0);
    step();
    tap(FlxKey::ENTER);
    EXPECT_EQ(PlayState::SONG, nullptr);
    EXPECT_EQ(log.count("cannot start"), 1);
    step(10);
    EXPECT_NE(currentOrNull<FreeplayState>(), nullptr);
    // The failed start must not leave the menu deaf to input.
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu.curSelected, 1);
}

TEST_F(FreeplayTest, UnsafeSongNamesAreNotOpened) {
    LogCapture log;
    auto& menu = startOn<FreeplayState>();
    step();
    // A name that climbs out of the song folder. The preview is refused on selection and the chart
    // on ENTER.
    menu.songs[0].songName = "../../etc";
    menu.changeSelection(0);
    EXPECT_EQ(log.count("no preview"), 1);
    tap(FlxKey::ENTER);
    EXPECT_EQ(PlayState::SONG, nullptr);
}

TEST_F(FreeplayTest, MissingSongListShowsAnEmptyMenu) {
    LogCapture log;
    std::string root = Assets::rootPath();
    Assets::setRootPath((saveDir / "empty-tree/").string());
    auto& menu = startOn<FreeplayState>();
    // With no rows, moving, changing difficulty and accepting must all do nothing; wrapping an
    // index over zero songs would go wrong.
    for (FlxKey key : {FlxKey::UP, FlxKey::DOWN, FlxKey::LEFT, FlxKey::RIGHT, FlxKey::ENTER}) tap(key);
    Assets::setRootPath(root);
    EXPECT_TRUE(menu.songs.empty());
    EXPECT_EQ(menu.grpSongs->length(), 0u);
    EXPECT_EQ(PlayState::SONG, nullptr);
    // Nothing of the empty tree may linger for later screens.
    FlxG::switchState(std::make_shared<FlxState>());
    step();
    // Cleared only after the switch to a blank state, when the menu is no longer the current
    // screen. Anything cached under the empty root would otherwise be served to later tests.
    FlxG::bitmap.clearCache();
    Assets::clearBitmapCache();
    FlxAtlasFrames::clearCache();
    FlxG::sound.cache().clear();
    EXPECT_EQ(log.count("the free-play list is empty"), 1);
}

TEST_F(FreeplayTest, BackLeavesWithThePreviewPlaying) {
    startOn<FreeplayState>();
    step(5);
    tap(FlxKey::ESCAPE);
    ASSERT_TRUE(waitFor<MainMenuState>(1));
    ASSERT_NE(FlxG::sound.music, nullptr);
    EXPECT_TRUE(FlxG::sound.music->playing());
    // Leaving does not bring back the menu music: the song's instrumental goes on.
    EXPECT_NE(FlxG::sound.music->name.find("Inst"), std::string::npos);
}

} // namespace
