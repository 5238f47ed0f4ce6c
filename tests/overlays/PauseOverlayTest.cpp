/*
 * Checks the pause overlay on a plain host screen: its texts, menu movement, the per-song offset
 * with its marker file, what each entry does when accepted, and its music. open() starts a new
 * game and returns the overlay after one frame, and the tests then send keys and read the
 * overlay's fields. Offset, difficulty and chart live in PlayState's statics, which outlast a
 * game, so loops over cases set the ones they depend on again before each open(). Marker files are
 * made and looked up under the scratch directory that the base fixture makes the working
 * directory.
 */
#include "OverlayFixture.h"

#include "Alphabet.h"
#include "MainMenuState.h"
#include "PauseSubState.h"
#include "sound/FlxSound.h"
#include "text/FlxText.h"

using flixel::FlxG;
using flixel::FlxKey;

namespace {

class PauseOverlay : public OverlayTest {
protected:
    // The overlay open on a plain screen, after its first frame.
    PauseSubState& open() {
        start<HostState>();
        host = current<HostState>();
        pause = std::make_shared<PauseSubState>(0, 0);
        host->openSubState(pause);
        step();
        return *pause;
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        // Collects in member order, which ShowsSongDifficultyAndOffset relies on: song,
        // difficulty, offset line.
        for (auto& m : pause->members)
            if (auto t = std::dynamic_pointer_cast<flixel::FlxText>(m)) out.push_back(t->text());
        return out;
    }

    HostState* host = nullptr;
    std::shared_ptr<PauseSubState> pause;
};

} // namespace

TEST_F(PauseOverlay, MarkerNamesUseShortestNumbers) {
    EXPECT_EQ(PauseSubState::markerName(0), "0.offset");
    EXPECT_EQ(PauseSubState::markerName(-3), "-3.offset");
    // A fraction keeps its decimals, while whole numbers are written without any: "0.offset", not
    // "0.0.offset".
    EXPECT_EQ(PauseSubState::markerName(2.5), "2.5.offset");
    EXPECT_EQ(PauseSubState::offsetLine(-3),
              "Additive Offset (Left, Right): -3 - Description - Adds value to global offset, per song.");
}

TEST_F(PauseOverlay, ShowsSongDifficultyAndOffset) {
    struct Case {
        int difficulty;
        const char* shown;
    };
    // Indices with no difficulty name show an empty line.
    for (Case c : {Case{0, "HARD"}, Case{1, "ALT"}, Case{2, ""}, Case{3, ""}}) {
        PlayState::storyDifficulty = c.difficulty;
        PlayState::songOffset = 7;
        open();
        auto t = texts();
        // Three texts even when the difficulty is empty; the assertion also guards the indexing
        // below.
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(t[0], PlayState::SONG->song);
        EXPECT_EQ(t[1], c.shown) << c.difficulty;
        EXPECT_EQ(t[2], PauseSubState::offsetLine(7));
        EXPECT_EQ(pause->menuItems, (std::vector<std::string>{"Resume", "Restart Song", "Exit to menu"}));
        // Drawn on the top camera.
        EXPECT_EQ(pause->cameras.front(), FlxG::cameras.list.back());
    }
}

TEST_F(PauseOverlay, NavigationAndTheFirstOffsetChange) {
    using Keys = std::vector<FlxKey>;
    struct Case {
        const char* name;
        std::vector<Keys> frames;
        int selected;
        size_t items;
        double offset;
    };
    // The first offset change removes "Resume" and keeps the selected index. So 0 now means
    // "Restart Song" and 1 means "Exit to menu", while 2 lies past the end of the two entries and
    // wraps to 0. When an up or down key comes in the same frame as left or right, only the move
    // counts and the offset stays 0.
    const Case cases[] = {
        {"up wraps to the last", {{FlxKey::UP}}, 2, 3, 0},
        {"down from the last wraps to the first", {{FlxKey::UP}, {FlxKey::DOWN}}, 0, 3, 0},
        {"up with left moves only", {{FlxKey::UP, FlxKey::LEFT}}, 2, 3, 0},
        {"down with right moves only", {{FlxKey::DOWN, FlxKey::RIGHT}}, 1, 3, 0},
        {"Resume highlighted becomes Restart Song", {{FlxKey::LEFT}}, 0, 2, -1},
        {"Restart Song highlighted becomes Exit to menu", {{FlxKey::DOWN}, {FlxKey::RIGHT}}, 1, 2, 1},
        {"Exit to menu highlighted wraps to Restart Song", {{FlxKey::UP}, {FlxKey::LEFT}}, 0, 2, -1},
        {"three lefts", {{FlxKey::LEFT}, {FlxKey::LEFT}, {FlxKey::LEFT}}, 0, 2, -3},
    };
    for (const Case& c : cases) {
        PlayState::songOffset = 0;
        open();
        for (const Keys& keys : c.frames) press(keys);
        EXPECT_EQ(pause->curSelected, c.selected) << c.name;
        ASSERT_EQ(pause->menuItems.size(), c.items) << c.name;
        EXPECT_EQ(pause->grpMenuShit->length(), c.items) << c.name;
        // The flag must be set exactly in the cases where the menu has shrunk to two entries.
        EXPECT_EQ(pause->offsetChanged, c.items == 2) << c.name;
        EXPECT_DOUBLE_EQ(PlayState::songOffset, c.offset) << c.name;
        for (size_t i = 0; i < c.items; ++i) {
            auto& item = pause->grpMenuShit->members[i];
            EXPECT_EQ(item->text, pause->menuItems[i]) << c.name;
            // targetY is the distance from the selected entry: with index 2 of three selected, the
            // items get -2, -1 and 0.
            EXPECT_DOUBLE_EQ(item->targetY, static_cast<double>(i) - c.selected) << c.name;
            EXPECT_DOUBLE_EQ(item->alpha, static_cast<int>(i) == c.selected ? 1.0 : 0.6) << c.name;
            EXPECT_EQ(item->cameras.front(), FlxG::cameras.list.back()) << c.name;
        }
    }
}

TEST_F(PauseOverlay, MenuIsRebuiltOnlyOnce) {
    open();
    press({FlxKey::LEFT});
    // A copy of the list, compared by item pointer below, so a second rebuild would be noticed
    // even if it produced the same texts.
    auto firstItems = pause->grpMenuShit->members;
    press({FlxKey::LEFT});
    press({FlxKey::RIGHT});
    EXPECT_EQ(pause->grpMenuShit->members, firstItems);
    // From the 0 set up by the fixture: -1, then -2, then back to -1.
    EXPECT_DOUBLE_EQ(PlayState::songOffset, -1);
}

TEST_F(PauseOverlay, OffsetMarkerFollowsTheOffset) {
    struct Case {
        const char* name;
        std::string song;
        double startOffset;
        std::vector<std::string> before;
        FlxKey key;
        int presses;
        std::set<std::string> after;
        const char* log;
    };
    // In "present" the offset goes 0, -1, -2, -3 and only the last marker may remain. In "new name
    // taken" the target file exists already, and the old marker must still disappear.
    const Case cases[] = {
        {"present", "tutorial", 0, {"0.offset"}, FlxKey::LEFT, 3, {"-3.offset"}, nullptr},
        {"fraction", "tutorial", 2.5, {"2.5.offset"}, FlxKey::LEFT, 1, {"1.5.offset"}, nullptr},
        {"missing marker is written", "tutorial", 0, {}, FlxKey::RIGHT, 1, {"1.offset"}, "No offset marker"},
        {"new name taken", "tutorial", 0, {"0.offset", "1.offset"}, FlxKey::RIGHT, 1, {"1.offset"}, nullptr},
        {"song name is lower-cased", "Tutorial", 0, {"0.offset"}, FlxKey::RIGHT, 2, {"2.offset"}, nullptr},
    };
    for (const Case& c : cases) {
        // Clears the markers of the previous case. The folder is then made even when the case
        // lists no files, so a missing marker is not mixed up with a missing folder.
        std::filesystem::remove_all(dir / "assets");
        makeSongFolder("tutorial", {});
        // makeSongFolder takes an initializer list, which a vector cannot be turned into, hence
        // one call per file.
        for (auto& f : c.before) makeSongFolder("tutorial", {f});
        // Changes the current chart object itself; the fixture's SetUp loads a new one for the
        // next test.
        PlayState::SONG->song = c.song;
        PlayState::songOffset = c.startOffset;
        logLines.clear();
        open();
        for (int i = 0; i < c.presses; ++i) press({c.key});
        // Compares the whole set of markers, so an old one left beside the new one fails the case.
        EXPECT_EQ(markers("tutorial"), c.after) << c.name;
        // Each press moves the offset by 1: 2.5 with one LEFT gives 2.5 - 1 = 1.5.
        EXPECT_DOUBLE_EQ(PlayState::songOffset, c.startOffset + (c.key == FlxKey::LEFT ? -1 : 1) * c.presses) << c.name;
        EXPECT_EQ(pause->perSongOffset->text(), PauseSubState::offsetLine(PlayState::songOffset)) << c.name;
        if (c.log) {
            EXPECT_TRUE(logged(c.log)) << c.name;
        }
    }
}

TEST_F(PauseOverlay, OffsetChangesWithNoUsableFolder) {
    struct Case {
        const char* name;
        std::string song;
        const char* log;
    };
    // The folder name comes from the chart: one that leaves assets/data is never used.
    makeSongFolder("../escape", {"0.offset"});
    for (Case c : {Case{"no folder", "nosuch", "Could not create"}, Case{"unsafe name", "../escape", "not moved"}}) {
        PlayState::SONG->song = c.song;
        PlayState::songOffset = 0;
        logLines.clear();
        open();
        press({FlxKey::LEFT});
        // The offset and the menu change even when no marker can be written or moved.
        EXPECT_DOUBLE_EQ(PlayState::songOffset, -1) << c.name;
        EXPECT_TRUE(logged(c.log)) << c.name;
        EXPECT_TRUE(pause->offsetChanged) << c.name;
    }
    // From assets/data, "../escape" leads to assets/escape. The file there must keep its name; had
    // the path been followed, it would now be called "-1.offset".
    EXPECT_TRUE(std::filesystem::exists(dir / "assets" / "escape" / "0.offset"));
    EXPECT_FALSE(std::filesystem::exists(dir / "assets" / "escape" / "-1.offset"));
}

TEST_F(PauseOverlay, AcceptCarriesOutTheSelectedEntry) {
    struct Case {
        const char* name;
        // Keys in before are pressed and released one at a time; those in withAccept go down in
        // the same frame as SPACE.
        std::vector<FlxKey> before;
        std::vector<FlxKey> withAccept;
    };
    enum Outcome { RESUMED, RESTARTED, MAIN_MENU };
    struct Row {
        Case c;
        Outcome outcome;
    };
    // The last two rows pin the order within a frame, where moves and offset changes come before
    // accept: UP goes from 0 to 2, so the entry accepted is "Exit to menu".
    const Row rows[] = {
        {{"Resume", {}, {}}, RESUMED},
        {{"Restart Song", {FlxKey::DOWN}, {}}, RESTARTED},
        {{"Exit to menu", {FlxKey::UP}, {}}, MAIN_MENU},
        // The offset change rebuilds the menu first: index 0 is then "Restart Song".
        {{"left with accept", {}, {FlxKey::LEFT}}, RESTARTED},
        {{"move with accept", {}, {FlxKey::UP}}, MAIN_MENU},
    };
    for (const Row& r : rows) {
        // Starts as true so the rows can tell resuming, which leaves it alone, from leaving for
        // the main menu, which clears it.
        PlayState::loadRep = true;
        open();
        for (auto k : r.c.before) press({k});
        // press() cannot be used here, as it would release these keys before SPACE goes down. They
        // are not released at all; the next row's open() starts a new game with its own platform.
        for (auto k : r.c.withAccept) game->platform.pushKey(k, true);
        game->platform.pushKey(FlxKey::SPACE, true);
        step(2);
        switch (r.outcome) {
            case RESUMED:
                EXPECT_EQ(current<HostState>(), host) << r.c.name;
                EXPECT_EQ(host->subState, nullptr) << r.c.name;
                EXPECT_TRUE(pause->pauseMusic->isDestroyed()) << r.c.name;
                EXPECT_TRUE(PlayState::loadRep) << r.c.name;
                break;
            case RESTARTED:
                EXPECT_NE(current<HostState>(), nullptr) << r.c.name;
                EXPECT_NE(current<HostState>(), host) << r.c.name;
                // One creation comes from open(), the second from the restart, which builds the
                // screen anew.
                EXPECT_EQ(HostState::created, 2) << r.c.name;
                break;
            case MAIN_MENU:
                EXPECT_NE(current<MainMenuState>(), nullptr) << r.c.name;
                EXPECT_FALSE(PlayState::loadRep) << r.c.name;
                break;
        }
        // SetUp zeroes the counter once per test, so each row has to hand it on at 0.
        HostState::created = 0;
    }
}

TEST_F(PauseOverlay, MusicFadesInSlowlyToHalf) {
    open();
    ASSERT_TRUE(pause->pauseMusic->loaded());
    EXPECT_TRUE(pause->pauseMusic->playing());
    // At 0.01 per second, two frames add about 0.00017, so the music has to start at practically
    // zero.
    EXPECT_LE(pause->pauseMusic->volume(), 0.01 * FRAME * 2);
    stepSeconds(10);
    EXPECT_NEAR(pause->pauseMusic->volume(), 0.1, 0.001);
    // At the upper end of the fade, ten more frames must not raise the volume further.
    pause->pauseMusic->setVolume(0.5);
    step(10);
    EXPECT_DOUBLE_EQ(pause->pauseMusic->volume(), 0.5);
    // The music never outlives the overlay.
    pause->close();
    step();
    // The fixture still holds the overlay, so its music can be asked after the close.
    EXPECT_TRUE(pause->pauseMusic->isDestroyed());
}
