/*
 * Drives the replay list screen over a real folder: what it lists, what it shows for the
 * highlighted entry and what accepting an entry hands to the play state. The fixture writes
 * entries of many kinds, good and bad, and moves the highlight with key presses as a user would.
 * The hand-over goes through statics of PlayState and Paths, so tests first set these to
 * recognisable values with markStatics, then press ENTER, then look whether they changed. A
 * refused accept must leave them all as they were.
 */
#include "OptionsTestSupport.h"

#include <sys/stat.h>

#include "LoadReplayState.h"
#include "Paths.h"
#include "Song.h"
#include "app/FlxTransitionableState.h"
#include "app/TransitionData.h"

using namespace options_test;

namespace {

// Starts from a complete, playable record and lays the given fields over it. A null removes the
// key, so {"songDiff", nullptr} gives a record with no songDiff at all, and a JSON null cannot be
// written this way.
std::string replayText(const nlohmann::json& fields) {
    nlohmann::json record = {{"timestamp", "2023-11-14 22:13:20"}, {"keyPresses", nlohmann::json::array()},
                             {"keyReleases", nlohmann::json::array()}, {"replayGameVer", "1.0"},
                             {"songDiff", 0}, {"songName", "cobblewick"}};
    for (const auto& [key, value] : fields.items()) {
        if (value.is_null()) record.erase(key);
        else record[key] = value;
    }
    return record.dump();
}

const char* const VALID = "replay-Cobblewick-time1700000000000.vellReplay";

class ReplayList : public OptionsTest {
protected:
    // Every kind of entry the folder may hold.
    void fillFolder() {
        // The names matter as much as the contents, since the list is ordered by name and the row
        // labels are cut from it.
        writeReplay(VALID, replayText({}));
        writeReplay("Replay-Cobblewick-time1700000000001.vellReplay", replayText({{"songDiff", 1}}));
        writeReplay("replay-overtime-time1700000000002.vellReplay",
                    replayText({{"songDiff", 2}, {"songName", "overtime"}}));
        writeReplay("replay-old-time1700000000003.vellReplay", replayText({{"replayGameVer", "0.9"}}));
        writeReplay("replay-nodiff-time1700000000004.vellReplay", replayText({{"songDiff", nullptr}}));
        // Cut off after the comma, so it does not parse as JSON.
        writeReplay("replay-broken-time1700000000005.vellReplay", "{\"songName\": \"cobblewick\",");
        // Parses like a good record and is listed as one; the path in its song name only counts
        // when the entry is accepted.
        writeReplay("replay-escape-time1700000000006.vellReplay", replayText({{"songName", "../x"}}));
        writeReplay("replay-nochart-time1700000000007.vellReplay", replayText({{"songName", "nochart"}}));
        writeReplay("replay-numbers-time1700000000008.vellReplay",
                    replayText({{"songName", 42}, {"timestamp", 1700000000}, {"replayGameVer", nullptr}}));
        fs::create_directory(workDir / "assets/replays/replay-folder-time1700000000009");
        // Opening a pipe for reading blocks until something writes to it, so a screen that read
        // this entry like a file would hang.
        ASSERT_EQ(::mkfifo((workDir / "assets/replays/replay-pipe-time1700000000010.vellReplay").c_str(), 0600), 0);
    }

    LoadReplayState& list() { return current<LoadReplayState>(); }
    int indexOf(const std::string& file) {
        auto& names = list().actualNames;
        // A name that is not listed gives the size of the list, which select checks for.
        return static_cast<int>(std::find(names.begin(), names.end(), file) - names.begin());
    }
    // Moves the highlight to a file with DOWN presses.
    void select(const std::string& file) {
        const int target = indexOf(file);
        // Without this check the loop below would press DOWN forever for a missing file. A failed
        // ASSERT only leaves select, so the calling test goes on.
        ASSERT_LT(target, static_cast<int>(list().actualNames.size())) << file;
        while (list().curSelected != target) press(FlxKey::DOWN);
    }
    std::string details() { return list().poggerDetails->text(); }

    // The hand-over statics as a test leaves them before ACCEPT.
    void markStatics() {
        // Each number and flag differs from what a successful accept of VALID sets: week 3 against
        // 0, difficulty 7 against 0, story mode on against off.
        PlayState::SONG = nullptr;
        PlayState::storyWeek = 3;
        PlayState::storyDifficulty = 7;
        PlayState::isStoryMode = true;
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
        Paths::currentLevel.reset();
    }
    void expectStaticsUntouched() {
        EXPECT_EQ(PlayState::SONG, nullptr);
        EXPECT_EQ(PlayState::storyWeek, 3);
        EXPECT_EQ(PlayState::storyDifficulty, 7);
        EXPECT_TRUE(PlayState::isStoryMode);
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_EQ(PlayState::rep, nullptr);
        EXPECT_FALSE(Paths::currentLevel);
    }
};

TEST_F(ReplayList, ListsEveryEntryInByteOrderWithItsWordAndDetails) {
    fillFolder();
    LogCapture log;
    open<LoadReplayState>();
    // A label is the file name up to its first "time", then a space and the difficulty word: 0 is
    // NORMAL, 1 EASY, 2 HARD. "replay-overtime-time..." is therefore cut inside the song name, to
    // "replay-over". A readable record without songDiff shows NORMAL, while entries that cannot be
    // read show EASY.
    EXPECT_EQ(list().controlsStrings,
              (std::vector<std::string>{"Replay-Cobblewick- EASY", "replay-Cobblewick- NORMAL", "replay-broken- EASY",
                                        "replay-escape- NORMAL", "replay-folder- EASY", "replay-nochart- NORMAL",
                                        "replay-nodiff- NORMAL", "replay-numbers- NORMAL", "replay-old- NORMAL",
                                        "replay-over HARD", "replay-pipe- EASY"}));
    ASSERT_EQ(list().actualNames.size(), 11u);
    // The entry with the capital R comes first, because 'R' is a smaller byte than 'r', and pushes
    // VALID to index 1.
    EXPECT_EQ(list().actualNames[1], VALID);
    EXPECT_TRUE(log.contains("is not a regular file"));
    // create selects the first entry, with its sound.
    EXPECT_EQ(sounds("scrollMenu"), 1);
    EXPECT_EQ(details(),
              "Replay Details - \nDate Created: 2023-11-14 22:13:20\nSong: cobblewick\nReplay Version: Latest");
    // Searching backwards from position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(list().versionShit->text().rfind("Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!!", 0), 0u);

    struct Detail {
        const char* file;
        std::string date, song, version;
    };
    const Detail cases[] = {
        {"replay-old-time1700000000003.vellReplay", "2023-11-14 22:13:20", "cobblewick", "OUTDATED"},
        {"replay-nodiff-time1700000000004.vellReplay", "2023-11-14 22:13:20", "cobblewick", "Latest"},
        // Numbers are shown as text; a missing version is not the current one.
        {"replay-numbers-time1700000000008.vellReplay", "1700000000", "42", "OUTDATED"},
        // Unreadable entries show the default record.
        {"replay-broken-time1700000000005.vellReplay", "", "Tutorial", "Latest"},
        {"replay-pipe-time1700000000010.vellReplay", "", "Tutorial", "Latest"},
    };
    for (const Detail& d : cases) {
        SCOPED_TRACE(d.file);
        select(d.file);
        const std::string text = details();
        EXPECT_NE(text.find("\nSong: " + d.song + "\n"), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with("Replay Version: " + d.version)) << text;
        // No date is checked for the entries that show the default record.
        if (!d.date.empty()) {
            EXPECT_NE(text.find("Date Created: " + d.date + "\n"), std::string::npos) << text;
        }
    }
    // Wrapping both ways.
    while (list().curSelected != 0) press(FlxKey::DOWN);
    // Eleven entries make the last index 10, so UP from 0 must land there.
    press(FlxKey::UP);
    EXPECT_EQ(list().curSelected, 10);
    press(FlxKey::DOWN);
    EXPECT_EQ(list().curSelected, 0);
}

TEST_F(ReplayList, AcceptStartsTheSongInReplayMode) {
    fillFolder();
    open<LoadReplayState>();
    markStatics();
    select(VALID);
    LogCapture log;
    // The key is held for one frame instead of pressed with a helper, so the statics are read
    // right after the frame that accepts.
    down(FlxKey::ENTER);
    frames();
    EXPECT_TRUE(log.contains(std::string("loading ") + VALID));
    ASSERT_NE(PlayState::SONG, nullptr);
    EXPECT_EQ(PlayState::SONG->song, "Cobblewick");
    EXPECT_TRUE(PlayState::loadRep);
    ASSERT_NE(PlayState::rep, nullptr);
    EXPECT_EQ(PlayState::rep->path, VALID);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 0);
    EXPECT_EQ(PlayState::storyWeek, 0);
    // The song is in no week of the table, and the level follows from week 0.
    EXPECT_EQ(Paths::currentLevel, "week0");
    up(FlxKey::ENTER);
    EXPECT_TRUE(waitFor<PlayState>(1));
}

// Entries that cannot be played are refused before any hand-over static is set.
TEST_F(ReplayList, UnplayableReplaysAreRefused) {
    fillFolder();
    open<LoadReplayState>();
    // Some of these look fine in the list: the one without songDiff is labelled NORMAL but is
    // still refused here. The outdated replay is not among them.
    for (const char* file : {"replay-broken-time1700000000005.vellReplay", "replay-nodiff-time1700000000004.vellReplay",
                             "replay-escape-time1700000000006.vellReplay", "replay-nochart-time1700000000007.vellReplay",
                             "replay-numbers-time1700000000008.vellReplay", "replay-folder-time1700000000009",
                             "replay-pipe-time1700000000010.vellReplay"}) {
        SCOPED_TRACE(file);
        select(file);
        // Repeated for each file and after select, so that a static changed by an earlier file
        // cannot hide behind this one.
        markStatics();
        // A new capture for each file keeps the count of refusals at one.
        LogCapture log;
        down(FlxKey::ENTER);
        frames();
        EXPECT_EQ(log.count(std::string("replay ") + file + " cannot be played"), 1);
        EXPECT_EQ(sounds("cancelMenu"), 1);
        expectStaticsUntouched();
        up(FlxKey::ENTER);
        // The extra frames give a state switch that was started by mistake time to show itself.
        frames(60);
        EXPECT_NE(currentOrNull<LoadReplayState>(), nullptr);
    }
}

// ACCEPT in BACK's frame, or while BACK's fade plays, must not leave replay mode behind.
TEST_F(ReplayList, AcceptAfterBackDoesNothing) {
    fillFolder();
    // The pass without a fade runs first, because the transition set for the second pass is not
    // put back inside the loop.
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade);
        if (fade)
            flixel::FlxTransitionableState::defaultTransOut =
                std::make_shared<flixel::TransitionData>(flixel::TransitionType::FADE, flixel::FlxColor::BLACK, 0.7);
        open<LoadReplayState>();
        select(VALID);
        markStatics();
        down(FlxKey::ESCAPE);
        // Both keys go down before the same frame, so the screen sees BACK and ACCEPT together.
        if (!fade) down(FlxKey::ENTER);
        frames();
        up(FlxKey::ESCAPE);
        if (fade) {
            // Ten frames into the fade the screen has already taken BACK but is still there to
            // receive ENTER.
            frames(10);
            down(FlxKey::ENTER);
            frames();
        }
        up(FlxKey::ENTER);
        // Checked here and again once the options menu is up, so a write made during the switch is
        // caught as well.
        expectStaticsUntouched();
        EXPECT_TRUE(waitFor<OptionsMenu>(2));
        expectStaticsUntouched();
    }
}

TEST_F(ReplayList, AnEmptyOrMissingFolderShowsNoReplays) {
    enum Folder { EMPTY, MISSING, A_FILE };
    for (Folder folder : {EMPTY, MISSING, A_FILE}) {
        SCOPED_TRACE(folder);
        // The start-up makes the folder; it goes missing (or is replaced) afterwards.
        prepareStart();
        const fs::path replays = workDir / "assets/replays";
        if (folder != EMPTY) fs::remove_all(replays);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the screen starts.
        if (folder == A_FILE) std::ofstream(replays) << "not a folder";
        LogCapture log;
        game->start([] { return std::make_shared<LoadReplayState>(); });
        // The placeholder is a row label only. actualNames stays empty, so the row has no file
        // behind it and ENTER below has nothing to load.
        EXPECT_EQ(list().controlsStrings, std::vector<std::string>{"No Replays..."});
        EXPECT_TRUE(list().actualNames.empty());
        // An empty folder is a normal case and logs nothing; a missing folder and a plain file in
        // its place each log one failure.
        EXPECT_EQ(log.count("could not list"), folder == EMPTY ? 0 : 1);
        EXPECT_NE(details().find("Song: Tutorial"), std::string::npos);
        markStatics();
        press(FlxKey::ENTER);
        press(FlxKey::DOWN);
        expectStaticsUntouched();
        EXPECT_NE(currentOrNull<LoadReplayState>(), nullptr);
        // Puts back an empty folder, whichever of the three cases has just run, for the next pass.
        fs::remove_all(replays);
        fs::create_directories(replays);
    }
}

TEST_F(ReplayList, WeeksComeFromTheTableBySongName) {
    open<LoadReplayState>();
    // Week 0 is also the answer for a name that is not in the table, the empty name included.
    struct Case {
        const char* song;
        int week;
    };
    // Compared with the name as stored: only a lower-case name finds its week.
    for (Case c : {Case{"milf", 4}, Case{"winter-horrorland", 5}, Case{"bopeebo", 1}, Case{"thorns", 6},
                   Case{"Milf", 0}, Case{"cobblewick", 0}, Case{"", 0}})
        EXPECT_EQ(list().getWeekNumbFromSong(c.song), c.week) << c.song;
    EXPECT_EQ(list().songs.size(), 18u);
    EXPECT_EQ(list().songs[14].songCharacter, "monster-christmas");
    EXPECT_EQ(list().songs[2].songCharacter, "dad");
}

// A name with bytes Alphabet has no glyph for (one the name check refuses), or a very long one,
// is listed and drawn.
TEST_F(ReplayList, AnyFileNameIsListed) {
    // A hex escape takes every hex digit after it, so \x01 must be followed by something else; the
    // dash ends it.
    const std::string odd = "replay-\xff\xfe\x01-time1.vellReplay";
    // 7 + 225 + 6 + 11 = 249 bytes, under the limit of 255 that common file systems put on a name.
    const std::string longName = "replay-" + std::string(225, 'a') + "-time1.vellReplay";
    writeReplay(odd, replayText({}));
    writeReplay(longName, replayText({}));
    open<LoadReplayState>();
    frames(5);
    EXPECT_EQ(list().actualNames.size(), 2u);
    // Bytes are ordered as unsigned values, so 'a' comes before 0xff. Signed characters would
    // reverse the two rows.
    EXPECT_EQ(list().controlsStrings[0], "replay-" + std::string(225, 'a') + "- NORMAL");
    // The record holds songDiff 0, which would read NORMAL. EASY shows that the refused name fell
    // back to the default record.
    EXPECT_EQ(list().controlsStrings[1], "replay-\xff\xfe\x01- EASY");
}

} // namespace
