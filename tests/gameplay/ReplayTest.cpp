/*
 * Saves replay records to disk, loads them back and checks the files, the loaded fields and the
 * log. The fixture moves the process into a scratch folder, because the replay folder is found
 * from the working directory, and pins the clock, the time zone and the current song. With those
 * fixed, file names and timestamps can be compared as exact text. Other tests feed in hand-written
 * JSON, paths that lead elsewhere, an unusable folder, or a writer process killed at random
 * moments.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "GameplayTestSupport.h"
#include "Replay.h"

namespace fs = std::filesystem;

namespace {

// In UTC this is 2023-11-14 22:13:20.123. The record's timestamp stops at the seconds, while the
// file name carries the full millisecond count.
constexpr int64_t FIXED_MS = 1700000000123;

// Runs in a scratch working directory with a fixed clock and UTC local time.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd = fs::current_path();
        // Process id plus test name keeps test processes that run side by side out of each other's
        // folder.
        scratch = fs::temp_directory_path() /
                  ("gameplay-replay-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a run that died before TearDown may have left a folder of the
        // same name.
        fs::remove_all(scratch);
        fs::create_directories(scratch / "assets/replays");
        fs::current_path(scratch);
        oldClock = Replay::clock;
        Replay::clock = [] { return FIXED_MS; };
        const char* tz = std::getenv("TZ");
        // The value is copied before setenv, which may invalidate the pointer from getenv. An
        // unset TZ stays apart from an empty one, so TearDown can restore either.
        oldTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "UTC", 1);
        tzset();
        PlayState::SONG = std::make_shared<Song>();
        PlayState::SONG->song = "Bopeebo";
        // A new record defaults to difficulty 1, so a 0 in the saved file can only have come from
        // here.
        PlayState::storyDifficulty = 0;
    }

    void TearDown() override {
        // Leave the scratch folder before deleting it, or the process would be left in a working
        // directory that no longer exists.
        fs::current_path(oldCwd);
        fs::remove_all(scratch);
        Replay::clock = oldClock;
        if (oldTz)
            setenv("TZ", oldTz->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library rereads TZ here; without the call, later local times could still be in
        // UTC.
        tzset();
        PlayState::SONG.reset();
        PlayState::storyDifficulty = 1;
    }

    void writeReplay(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before a test loads it.
        std::ofstream(scratch / "assets/replays" / name, std::ios::binary) << text;
    }

    std::string readReplay(const std::string& name) {
        std::ifstream in(scratch / "assets/replays" / name, std::ios::binary);
        std::ostringstream text;
        // A missing file adds no characters, so the result is an empty string and the caller's
        // comparison fails.
        text << in.rdbuf();
        return text.str();
    }

    fs::path oldCwd;
    fs::path scratch;
    Replay::Clock oldClock;
    std::optional<std::string> oldTz;
};

TEST_F(ReplayTest, SavesTheCompactFileUnderTheChartsName) {
    Replay rep("na");
    ASSERT_TRUE(rep.SaveReplay());
    const std::string name = "replay-Bopeebo-time1700000000123.vellReplay";
    EXPECT_EQ(Replay::fileName("Bopeebo", FIXED_MS), name);
    // The whole text is compared, so field order and the absence of spaces count too. The song
    // name is lower-cased in the record but keeps its capital in the file name.
    EXPECT_EQ(readReplay(name), "{\"timestamp\":\"2023-11-14 22:13:20\",\"keyPresses\":[],\"keyReleases\":[],"
                                "\"replayGameVer\":\"1.0\",\"songDiff\":0,\"songName\":\"bopeebo\"}");
    // Only the replay itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "assets/replays"), fs::directory_iterator()), 1);

    gameplaytest::LogCapture log;
    auto loaded = Replay::LoadReplay(name);
    EXPECT_EQ(loaded->replay.songName, "bopeebo");
    EXPECT_EQ(loaded->replay.songDiff, 0);
    EXPECT_EQ(loaded->replay.timestamp, "2023-11-14 22:13:20");
    EXPECT_TRUE(loaded->replay.keyPresses.empty());
    EXPECT_TRUE(log.contains("loading " + scratch.string() + "/assets/replays/" + name + " replay..."));
    EXPECT_TRUE(log.contains("basic replay data:\nSong Name: bopeebo\nSong Diff: 0\nKeys Length: 0"));
}

TEST_F(ReplayTest, NewRecordDefaults) {
    Replay rep("na");
    EXPECT_EQ(rep.path, "na");
    // The fixture's song is Bopeebo, yet a new record says Tutorial: the current song only enters
    // when the replay is saved.
    EXPECT_EQ(rep.replay.songName, "Tutorial");
    EXPECT_EQ(rep.replay.songDiff, 1);
    EXPECT_EQ(rep.replay.replayGameVer, "1.0");
    EXPECT_EQ(rep.replay.timestamp, "2023-11-14 22:13:20");
    EXPECT_TRUE(rep.replay.keyPresses.empty());
    EXPECT_TRUE(rep.replay.keyReleases.empty());
}

TEST_F(ReplayTest, LoadsReadKeysByNameAndFallBackOnBadFiles) {
    struct Case {
        const char* label;
        // nullptr: no file at all.
        const char* text;
        const char* songName;
        int songDiff;
        size_t keyPresses;
        bool failed;
    };
    // Damage is handled at two levels. In a readable object, a missing or mistyped field keeps its
    // default and the load counts as good: "partial" has no songDiff and gets 1. Text that is not
    // a complete JSON object gives a wholly default record and logs a failure. Key entries are
    // counted whatever their type, so {"k":1} and 2 make two.
    const Case cases[] = {
        {"reordered", R"({"songName":"cobblewick","songDiff":0,"keyReleases":[],"keyPresses":[{"k":1},2],)"
                      R"("replayGameVer":"1.0","timestamp":"2024-01-02 03:04:05"})",
         "cobblewick", 0, 2, false},
        {"extra keys", R"({"timestamp":"x","keyPresses":[],"keyReleases":[],"replayGameVer":"1.0",)"
                       R"("songDiff":3,"songName":"quillbrand","score":99,"extra":{"a":[1]}})",
         "quillbrand", 3, 0, false},
        {"partial", R"({"songName":"emberlock"})", "emberlock", 1, 0, false},
        {"mistyped", R"({"songName":7,"songDiff":"hard","keyPresses":{}})", "Tutorial", 1, 0, false},
        {"missing", nullptr, "Tutorial", 1, 0, true},
        {"broken", R"({"songName":"bopeebo","songDiff":)", "Tutorial", 1, 0, true},
        {"empty", "", "Tutorial", 1, 0, true},
        {"array", "[1,2,3]", "Tutorial", 1, 0, true},
        {"number", "42", "Tutorial", 1, 0, true},
        {"string", "\"songName\"", "Tutorial", 1, 0, true},
    };
    for (const Case& c : cases) {
        const std::string name = std::string("case-") + c.label + ".vellReplay";
        // An empty text still creates a file; only a null one leaves the name without a file.
        if (c.text) writeReplay(name, c.text);
        gameplaytest::LogCapture log;
        auto rep = Replay::LoadReplay(name);
        EXPECT_EQ(rep->replay.songName, c.songName) << c.label;
        EXPECT_EQ(rep->replay.songDiff, c.songDiff) << c.label;
        EXPECT_EQ(rep->replay.keyPresses.size(), c.keyPresses) << c.label;
        EXPECT_EQ(rep->replay.replayGameVer, "1.0") << c.label;
        EXPECT_EQ(log.contains("failed!\n"), c.failed) << c.label;
        EXPECT_TRUE(log.contains("\nKeys Length: " + std::to_string(c.keyPresses))) << c.label;
    }
}

TEST_F(ReplayTest, DeeplyNestedKeyListsAreRefused) {
    struct Case {
        int depth;
        bool loads;
    };
    // 1,000,000 levels overflowed the stack while the key list was copied.
    const Case cases[] = {{100, true}, {1000, false}, {1000000, false}};
    for (const Case& c : cases) {
        const std::string name = "deep-" + std::to_string(c.depth) + ".vellReplay";
        // Depth 2 would give "keyPresses":[[[]]], one entry however deep it goes. The object and
        // the key list add two levels, so depth 100 makes 102, within the limit of 128.
        writeReplay(name, R"({"songName":"deep","keyPresses":[)" + std::string(c.depth, '[') +
                              std::string(c.depth, ']') + "]}");
        gameplaytest::LogCapture log;
        auto rep = Replay::LoadReplay(name);
        // A refusal drops the whole record, including the song name that stood before the deep
        // list.
        EXPECT_EQ(rep->replay.songName, c.loads ? "deep" : "Tutorial") << c.depth;
        EXPECT_EQ(rep->replay.keyPresses.size(), c.loads ? 1u : 0u) << c.depth;
        EXPECT_EQ(log.contains("nested deeper than 128 levels: " + name), !c.loads) << c.depth;
    }
}

TEST_F(ReplayTest, KeyEntriesAreKeptAsReadWhenSavedAgain) {
    Replay rep("na");
    // "time" comes before "key" here, so a writer that sorted names alphabetically would swap them
    // and fail the search below.
    rep.replay.keyPresses = {ReplayKeyEvent::parse(R"({"time":5,"key":"LEFT"})")};
    ASSERT_TRUE(rep.SaveReplay());
    const std::string text = readReplay(Replay::fileName("Bopeebo", FIXED_MS));
    EXPECT_NE(text.find(R"("keyPresses":[{"time":5,"key":"LEFT"}],"keyReleases":[])"), std::string::npos) << text;
}

TEST_F(ReplayTest, KilledMidWriteLeavesTheOldOrTheNewReplay) {
    // A megabyte of cheap JSON, so that much of the writer's time is spent in the write itself;
    // every entry carries its list's mark.
    constexpr size_t KEYS = 64;
    auto keys = [](int mark) {
        // 64 entries of 16384 characters make 1,048,576. As the entries of a list are identical, a
        // file mixed from two lists cannot equal any of them.
        return std::vector<ReplayKeyEvent>(KEYS, ReplayKeyEvent{{"time", mark}, {"key", std::string(16384, 'k')}});
    };
    // The old file, and the two records the writer alternates between.
    const std::vector<ReplayKeyEvent> lists[] = {keys(-1), keys(0), keys(1)};
    const fs::path folder = scratch / "assets/replays";
    const std::string name = Replay::fileName("Bopeebo", FIXED_MS);
    // The fixed seed repeats the same sequence of delays from run to run.
    std::mt19937 random(4321);
    // About a third of the kills land inside a write (its sync takes the longest).
    for (int round = 0; round < 60; ++round) {
        // Each round starts from the list marked -1, so reading that mark back means the child had
        // not yet replaced the file.
        Replay seed("na");
        seed.replay.keyPresses = lists[0];
        ASSERT_TRUE(seed.SaveReplay());

        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The clock is fixed: every write replaces the same file.
            Replay rep("na");
            rep.replay.keyPresses = lists[1];
            std::vector<ReplayKeyEvent> other = lists[2];
            // The child leaves this loop only by being killed. It must not return into the test,
            // where its own TearDown would delete the folder the parent is using.
            while (true) {
                rep.SaveReplay();
                // Swapping vectors exchanges their buffers without copying the megabyte, which
                // leaves more of the time for writing.
                std::swap(rep.replay.keyPresses, other);
            }
        }
        // The child gets between 1 and 40 ms.
        usleep(std::uniform_int_distribution<useconds_t>(1000, 40000)(random));
        kill(child, SIGKILL);
        int status = 0;
        // Wait until the child is gone, so that nothing changes the folder while it is checked.
        waitpid(child, &status, 0);

        auto read = ReplayData::parse(readReplay(name), ReplayData());
        ASSERT_TRUE(read) << "round " << round << ": " << read.error();
        const std::vector<ReplayKeyEvent>& got = read->keyPresses;
        // An empty list would make front() below undefined, so the size is asserted first.
        ASSERT_EQ(got.size(), KEYS) << "round " << round;
        const int mark = got.front()["time"].get<int>();
        // The mark becomes an index into the three lists (-1 to 0, 0 to 1, 1 to 2), so its range
        // is asserted before use.
        ASSERT_TRUE(mark >= -1 && mark <= 1) << "round " << round << ": mark " << mark;
        EXPECT_EQ(got, lists[mark + 1]) << "round " << round;

        // The next start clears what the killed writer left.
        Replay::prepareFolder();
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{name}) << "round " << round;
    }
}

TEST_F(ReplayTest, NamesThatLeaveTheFolderAreRefused) {
    gameplaytest::LogCapture log;
    auto rep = Replay::LoadReplay("../outside.vellReplay");
    EXPECT_EQ(rep->replay.songName, "Tutorial");
    EXPECT_TRUE(log.contains("failed!\n"));

    // The song's name is part of the file name, so slashes in it would steer the path out of the
    // folder.
    PlayState::SONG->song = "../../evil";
    EXPECT_FALSE(Replay("na").SaveReplay());
    EXPECT_TRUE(log.contains("Replay not saved"));
    EXPECT_TRUE(fs::is_empty(scratch / "assets/replays"));
    EXPECT_FALSE(fs::exists(scratch / "evil"));
}

TEST_F(ReplayTest, AFailedWriteIsLoggedAndPlayGoesOn) {
    // The replay folder is a plain file: nothing can be written beneath it.
    fs::remove_all(scratch / "assets/replays");
    std::ofstream(scratch / "assets/replays") << "not a folder";
    gameplaytest::LogCapture log;
    EXPECT_FALSE(Replay("na").SaveReplay());
    EXPECT_TRUE(log.contains("Replay not saved"));

    // With no current song there is nothing to name the replay after; saving reports false instead
    // of dereferencing null.
    PlayState::SONG.reset();
    EXPECT_FALSE(Replay("na").SaveReplay());
}

TEST_F(ReplayTest, AMissingFolderIsCreated) {
    // Undoes the folder SetUp made, so it has to be created again before the file can be written.
    fs::remove_all(scratch / "assets/replays");
    ASSERT_TRUE(Replay("na").SaveReplay());
    EXPECT_TRUE(fs::exists(scratch / "assets/replays" / Replay::fileName("Bopeebo", FIXED_MS)));
}

} // namespace
