/*
 * Runs FlxSave against real files: bind() ties a record to a JSON file under the save root, the
 * test edits `data` in memory, and flush() writes it if it has changed. The cases cover exact
 * value kinds, broken files set aside, failed writes that are retried, and a writer killed at a
 * random moment. Tests on the fixture work in its folder `root`, while the last one checks how the
 * environment chooses the save root. A test that expects or silences log lines swaps the Log sink
 * and puts the old one back.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <random>
#include <vector>

#include "SaveTestSupport.h"
#include "util/Log.h"

using namespace flixel;
using namespace savetest;
using nlohmann::json;

namespace {

class Save : public SaveDir {};

TEST_F(Save, RoundTripKeepsEveryKind) {
    {
        // Lives in its own block, so the checks below depend on a second object that knows only
        // what is on disk.
        FlxSave save;
        ASSERT_TRUE(save.bind("marrowtune", "tallowcat77"));
        EXPECT_EQ(save.filePath(), (root / "tallowcat77" / "marrowtune.json").string());
        save.data["downscroll"] = true;
        save.data["fpsCap"] = 120;
        save.data["scrollSpeed"] = 1.0;
        save.data["offset"] = -12.75;
        // 2 to the power of 40 does not fit in 32 bits, so a narrower integer anywhere on the way
        // would change it.
        save.data["big"] = int64_t(1) << 40;
        // JSON text stored as a string: its quotes and backslashes need a second level of escaping
        // in the file, and the ï tests text beyond ASCII.
        save.data["autosave"] = "{\"song\": \"naïve \\\"quoted\\\"\"}";
        save.data["weekUnlocked"] = std::vector<bool>{true, false, true};
        save.data["songScores"] = {{"Quorl-hard", 123450}, {"tutorial", 0}};
        EXPECT_EQ(save.flush(), FlxSave::FlushResult::Written);
    }
    FlxSave again;
    ASSERT_TRUE(again.bind("marrowtune", "tallowcat77"));
    const json& d = again.data;
    EXPECT_TRUE(d["downscroll"].is_boolean());
    EXPECT_EQ(d["downscroll"], true);
    EXPECT_TRUE(d["fpsCap"].is_number_integer());
    EXPECT_EQ(d["fpsCap"], 120);
    // A whole fraction stays a fraction.
    EXPECT_TRUE(d["scrollSpeed"].is_number_float());
    EXPECT_DOUBLE_EQ(d["scrollSpeed"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(d["offset"].get<double>(), -12.75);
    EXPECT_TRUE(d["big"].is_number_integer());
    EXPECT_EQ(d["big"].get<int64_t>(), int64_t(1) << 40);
    EXPECT_EQ(d["autosave"], "{\"song\": \"naïve \\\"quoted\\\"\"}");
    EXPECT_EQ(d["weekUnlocked"], json::array({true, false, true}));
    ASSERT_TRUE(d["songScores"].is_object());
    EXPECT_EQ(d["songScores"]["Quorl-hard"], 123450);
    EXPECT_TRUE(d["songScores"]["tutorial"].is_number_integer());
    // Uses find() because operator[] on a const json must not be given a missing key.
    EXPECT_TRUE(d.find("missing") == d.end());

    EXPECT_TRUE(again.readBool("downscroll", false));
    EXPECT_DOUBLE_EQ(again.readNumber("fpsCap", 0), 120);
    // Wrong kinds and missing keys give the fallback and add no key.
    EXPECT_DOUBLE_EQ(again.readNumber("downscroll", 7), 7);
    EXPECT_FALSE(again.readBool("fpsCap", false));
    EXPECT_EQ(again.readString("nothing", "x"), "x");
    EXPECT_TRUE(again.data.find("nothing") == again.data.end());
}

TEST_F(Save, FlushWithNothingChangedWritesNothing) {
    FlxSave save;
    ASSERT_TRUE(save.bind("marrowtune", "tallowcat77"));
    save.data["ghost"] = true;
    ASSERT_EQ(save.flush(), FlxSave::FlushResult::Written);
    struct stat before {};
    ASSERT_EQ(stat(save.filePath().c_str(), &before), 0);

    EXPECT_EQ(save.flush(), FlxSave::FlushResult::Unchanged);
    // A read of a missing key through operator[] leaves a null behind, which is no change.
    EXPECT_TRUE(save.data["never"].is_null());
    EXPECT_EQ(save.flush(), FlxSave::FlushResult::Unchanged);
    // Writing the same value again is no change either.
    save.data["ghost"] = true;
    EXPECT_EQ(save.flush(), FlxSave::FlushResult::Unchanged);
    EXPECT_EQ(save.writeCount(), 1u);
    struct stat after {};
    ASSERT_EQ(stat(save.filePath().c_str(), &after), 0);
    // A file replaced by a rename would have another inode, and one rewritten in place another
    // modification time, so both together show that the file was not touched.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);

    // Nor does a freshly loaded save rewrite what it read.
    FlxSave reloaded;
    ASSERT_TRUE(reloaded.bind("marrowtune", "tallowcat77"));
    // Comparing with what was loaded, not with an empty record, is what makes this flush report no
    // change.
    EXPECT_EQ(reloaded.flush(), FlxSave::FlushResult::Unchanged);
    EXPECT_EQ(reloaded.writeCount(), 0u);

    save.data["ghost"] = false;
    EXPECT_EQ(save.flush(), FlxSave::FlushResult::Written);
    EXPECT_EQ(save.writeCount(), 2u);
}

TEST_F(Save, RebindingTheSameSaveKeepsTheRecord) {
    FlxSave save;
    ASSERT_TRUE(save.bind("marrowtune", "tallowcat77"));
    // Not flushed yet, so a second bind() that read the file again would lose this value.
    save.data["frames"] = 10;
    EXPECT_TRUE(save.bind("marrowtune", "tallowcat77"));
    EXPECT_EQ(save.data["frames"], 10);
    EXPECT_EQ(save.flush(), FlxSave::FlushResult::Written);
}

TEST_F(Save, BeforeBindTheDefaultSlotIsUsed) {
    FlxSave save;
    EXPECT_FALSE(save.isBound());
    EXPECT_EQ(save.name(), "flixel");
    EXPECT_TRUE(save.data["fpsCap"].is_null());
    save.data["early"] = 1;
    // flush() binds the save by itself, to the default name directly under the root, and keeps
    // what was put into `data` before.
    EXPECT_EQ(save.flush(), FlxSave::FlushResult::Written);
    EXPECT_TRUE(save.isBound());
    EXPECT_EQ(json::parse(readText(root / "flixel.json"))["early"], 1);
}

TEST_F(Save, BrokenFilesAreKeptAsideAndTheGameStartsEmpty) {
    // The brackets balance, so this is well-formed JSON that has to be refused for its depth
    // alone.
    std::string deep = std::string(FlxSave::MAX_DEPTH + 10, '[') + std::string(FlxSave::MAX_DEPTH + 10, ']');
    // Several entries, such as 42 or [1, 2], are valid JSON but not objects, and a save record has
    // to be an object.
    const std::string cases[] = {
        "{", "", "[1, 2]", "42", "null", "\"text\"", "{\"a\": 1} trailing", "\xff\xfe{}", "{\"a\": " + deep + "}",
    };
    int round = 0;
    for (const std::string& text : cases) {
        // A name of its own per round keeps the files set aside in earlier rounds out of the count
        // below.
        std::string name = "broken" + std::to_string(round++);
        fs::path file = root / "co" / (name + ".json");
        writeText(file, text);
        std::vector<std::string> lines;
        // Installed only around bind(), so `lines` holds what loading reported and nothing from
        // the later flush.
        auto old = Log::setSink([&](const std::string& line) { lines.push_back(line); });
        FlxSave save;
        bool ok = save.bind(name, "co");
        Log::setSink(old);

        EXPECT_TRUE(ok);
        // bind() succeeds all the same, and the record starts as an empty object instead of null,
        // ready for new keys.
        EXPECT_TRUE(save.data.is_object() && save.data.empty()) << text;
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_FALSE(fs::exists(file)) << text;
        int aside = 0;
        for (const auto& entry : fs::directory_iterator(root / "co")) {
            std::string entryName = entry.path().filename().string();
            if (entryName.rfind(name + ".json.corrupt-", 0) == 0) {
                ++aside;
                // The file set aside must hold exactly the original text, so that a player's data
                // can still be recovered by hand.
                EXPECT_EQ(readText(entry.path()), text);
            }
        }
        EXPECT_EQ(aside, 1) << text;
        // The next flush writes a sound file in its place.
        save.data["ghost"] = true;
        EXPECT_EQ(save.flush(), FlxSave::FlushResult::Written);
        EXPECT_EQ(json::parse(readText(file))["ghost"], true);
    }
}

TEST_F(Save, AFailedWriteIsReportedOnceAndRetried) {
    // A plain file where the company folder should be: no folder can be made, even as root.
    writeText(root / "blocked", "not a folder");
    FlxSave save;
    // Binding does not need the folder to be usable; the obstacle shows up only when flush()
    // writes.
    ASSERT_TRUE(save.bind("marrowtune", "blocked"));
    std::vector<std::string> lines;
    auto old = Log::setSink([&](const std::string& line) { lines.push_back(line); });
    // A screen that flushes every frame: every flush tries again, the log names the failure once.
    for (int frame = 0; frame < 120; ++frame) {
        save.data["offset"] = frame;
        EXPECT_EQ(save.flush(), FlxSave::FlushResult::Failed);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("marrowtune.json"), std::string::npos);
    // The failed flushes did not roll back or drop the value in memory.
    EXPECT_EQ(save.data["offset"], 119);

    fs::remove(root / "blocked");
    // `data` has not changed since the last attempt, so Written shows that a failed flush leaves
    // the record marked as unsaved.
    EXPECT_EQ(save.flush(), FlxSave::FlushResult::Written);
    EXPECT_EQ(json::parse(readText(root / "blocked" / "marrowtune.json"))["offset"], 119);

    // After a write has succeeded, a new failure is worth a line again.
    fs::remove_all(root / "blocked");
    writeText(root / "blocked", "not a folder");
    for (int frame = 0; frame < 10; ++frame) {
        // These values differ from the saved 119, so there is something to write in each frame; an
        // unchanged record would report Unchanged instead of Failed.
        save.data["offset"] = 200 + frame;
        EXPECT_EQ(save.flush(), FlxSave::FlushResult::Failed);
    }
    Log::setSink(old);
    // One line for the 120 failures before the successful write and one for the 10 after it.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Save, ReadOnlyFolderReportsFailure) {
    auto quiet = Log::setSink([](const std::string&) {});
    if (geteuid() == 0) {
        // Permissions do not bind root; /proc takes no new files from anyone.
        FlxSave::setRootDirectory("/proc");
        FlxSave save;
        ASSERT_TRUE(save.bind("marrowtune"));
        save.data["x"] = 1;
        EXPECT_EQ(save.flush(), FlxSave::FlushResult::Failed);
        EXPECT_EQ(save.data["x"], 1);
    } else {
        fs::create_directories(root / "ro");
        FlxSave save;
        // Binding comes before the permissions are taken away, so that the flush alone meets the
        // read-only folder.
        ASSERT_TRUE(save.bind("marrowtune", "ro"));
        // Read and execute still let the owner list and enter the folder, but no file can be
        // created in it.
        fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
        save.data["x"] = 1;
        EXPECT_EQ(save.flush(), FlxSave::FlushResult::Failed);
        fs::permissions(root / "ro", fs::perms::owner_all);
        // Nothing was assigned after the failure, so the same pending change is what gets written
        // now.
        EXPECT_EQ(save.flush(), FlxSave::FlushResult::Written);
    }
    Log::setSink(quiet);
}

TEST_F(Save, KilledMidWriteLeavesOldOrNewSave) {
    // One mebibyte makes each write long enough for a kill to land in the middle of it.
    const size_t blobSize = 1 << 20;
    // A fixed seed repeats the same delays in every run, although the point the child has reached
    // still depends on scheduling.
    std::mt19937 random(1234);
    for (int round = 0; round < 60; ++round) {
        {
            FlxSave seed;
            ASSERT_TRUE(seed.bind("killed", "co"));
            // Different each round, so the child's last write is never the same text.
            seed.data["blob"] = "seed" + std::to_string(round);
            // The child counts from 0, so a negative value marks the record as this seed, left in
            // place because no write of the child had finished.
            seed.data["i"] = -1;
            ASSERT_EQ(seed.flush(), FlxSave::FlushResult::Written);
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed and never returns, so it cannot go on to run the rest
        // of the tests as a second process.
        if (child == 0) {
            FlxSave save;
            save.bind("killed", "co");
            for (int i = 0;; ++i) {
                // The letter follows from i: 3 gives a blob of b, 4 one of a. A file mixing two
                // records would break this pairing even if it still parsed.
                save.data["blob"] = std::string(blobSize, i % 2 ? 'b' : 'a');
                save.data["i"] = i;
                save.flush();
            }
        }
        // Waits between 0.5 and 40 milliseconds, so the kill may come before the first write has
        // finished or many writes later.
        usleep(std::uniform_int_distribution<useconds_t>(500, 40000)(random));
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone; the file must not change while it is being read
        // and checked.
        waitpid(child, &status, 0);

        // Whatever the moment of the kill, the file has to parse as a complete record.
        auto parsed = FlxSave::parseRecord(readText(root / "co" / "killed.json"));
        ASSERT_TRUE(parsed) << "round " << round << ": " << parsed.error();
        const json& d = parsed.value();
        std::string blob = d["blob"].get<std::string>();
        int i = d["i"].get<int>();
        if (i < 0) {
            EXPECT_EQ(blob, "seed" + std::to_string(round));
        } else {
            EXPECT_EQ(blob, std::string(blobSize, i % 2 ? 'b' : 'a')) << "round " << round;
        }
        // The next bind clears the dead writer's temporary file.
        FlxSave after;
        ASSERT_TRUE(after.bind("killed", "co"));
        for (const auto& entry : fs::directory_iterator(root / "co"))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos);
    }
}

TEST_F(Save, EraseAndClose) {
    FlxSave save;
    ASSERT_TRUE(save.bind("marrowtune", "tallowcat77"));
    save.data["fps"] = true;
    ASSERT_EQ(save.flush(), FlxSave::FlushResult::Written);
    // Deletes the file and empties the record but keeps the binding: filePath() still names the
    // file, and close() below can write a new one.
    EXPECT_TRUE(save.erase());
    EXPECT_TRUE(save.data.empty());
    EXPECT_FALSE(fs::exists(save.filePath()));

    save.data["fps"] = false;
    // close() flushes first and only then unbinds and clears, so the value set just before still
    // reaches the disk.
    EXPECT_EQ(save.close(), FlxSave::FlushResult::Written);
    EXPECT_FALSE(save.isBound());
    EXPECT_TRUE(save.data.empty());
    EXPECT_EQ(json::parse(readText(root / "tallowcat77" / "marrowtune.json"))["fps"], false);
}

TEST_F(Save, NamesMustBePlain) {
    FlxSave save;
    auto old = Log::setSink([](const std::string&) {});
    // The rows cover parent steps, a separator in the name, an empty name, an absolute path, an
    // empty path segment and a control character.
    for (auto [name, path] : {std::pair{"../escape", ""}, std::pair{"a/b", ""}, std::pair{"", ""},
                              std::pair{"ok", "/abs"}, std::pair{"ok", "x/../y"}, std::pair{"ok", "x//y"},
                              std::pair{"..", ""}, std::pair{"ok\n", ""}})
        EXPECT_FALSE(save.bind(name, path)) << name << " / " << path;
    Log::setSink(old);
    // A slash is allowed in the path, where it makes nested folders, but not in the name. The
    // refused calls before this leave the object usable.
    EXPECT_TRUE(save.bind("ok", "a/b"));
    EXPECT_EQ(save.filePath(), (root / "a" / "b" / "ok.json").string());
}

TEST(SaveRoot, EnvironmentTable) {
    FlxSave::setRootDirectory("");
    struct Row {
        const char* override;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // The rows show the order of precedence: FLX_SAVE_DIR wins, then an absolute XDG_DATA_HOME,
    // then .local/share under HOME.
    const Row rows[] = {
        {"/tmp/ci-saves", "/x/data", "/home/p", "/tmp/ci-saves"},
        {nullptr, "/x/data", "/home/p", "/x/data"},
        // A relative XDG_DATA_HOME is invalid and ignored.
        {nullptr, "relative", "/home/p", "/home/p/.local/share"},
        {"", nullptr, "/home/p", "/home/p/.local/share"},
    };
    // A null value removes the variable, which is not the same as setting it to an empty string.
    auto set = [](const char* var, const char* value) {
        if (value) setenv(var, value, 1);
        else unsetenv(var);
    };
    // Copies the text, since a later setenv() may invalidate the pointer from getenv(), and
    // returns nullopt for a variable that was not set.
    auto keep = [](const char* var) { return getenv(var) ? std::optional<std::string>(getenv(var)) : std::nullopt; };
    auto restore = [](const char* var, const std::optional<std::string>& value) {
        if (value) setenv(var, value->c_str(), 1);
        else unsetenv(var);
    };
    auto keptOverride = keep("FLX_SAVE_DIR"), keptXdg = keep("XDG_DATA_HOME"), keptHome = keep("HOME");
    for (const Row& r : rows) {
        set("FLX_SAVE_DIR", r.override);
        set("XDG_DATA_HOME", r.xdg);
        set("HOME", r.home);
        EXPECT_EQ(FlxSave::rootDirectory(), r.expected);
    }
    // Later tests in the same process read these variables too, so they go back to what they were,
    // unset ones included.
    restore("FLX_SAVE_DIR", keptOverride);
    restore("XDG_DATA_HOME", keptXdg);
    restore("HOME", keptHome);
}

} // namespace
