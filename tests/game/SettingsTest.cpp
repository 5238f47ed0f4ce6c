#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "Conductor.h"
#include "Settings.h"
#include "VellEngineData.h"
#include "app/FlxG.h"
#include "save/FlxSave.h"
#include "support/LogCapture.h"

using flixel::FlxG;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("marrowtune-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        flixel::FlxSave::setRootDirectory(dir.string());
        FlxG::save.close();
        FlxG::save.bind("marrowtune", "tallowcat77");
    }
    void TearDown() override {
        FlxG::save.close();
        flixel::FlxSave::setRootDirectory("");
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

// Before initSave has filled anything in, a missing value or one of the wrong kind reads as
// the row's default, as it would after initSave.
TEST_F(SettingsTest, MissingAndWrongKindsReadAsTheDefault) {
    EXPECT_TRUE(Settings::ghost.get());
    EXPECT_TRUE(Settings::distractions.get());
    EXPECT_TRUE(Settings::accuracyDisplay.get());
    EXPECT_FALSE(Settings::downscroll.get());
    EXPECT_EQ(Settings::fpsCap.get(), 120);
    EXPECT_EQ(Settings::changedHitX.get(), -1);

    FlxG::save.data["ghost"] = "no";
    FlxG::save.data["fpsCap"] = true;
    Settings::reload();
    EXPECT_TRUE(Settings::ghost.get());
    EXPECT_EQ(Settings::fpsCap.get(), 120);

    // Every row reads as its default on a fresh record, through the untyped path too.
    for (const Settings::Row& row : Settings::rows()) EXPECT_EQ(Settings::value(row), row.defaultValue) << row.key;
}

// A write is read back at once and stored in the kind the save file keeps.
TEST_F(SettingsTest, WritesAreReadBackAndStoredInTheirKind) {
    Settings::downscroll.set(true);
    Settings::scrollSpeed.set(1.5);
    Settings::frames.set(12);
    Settings::offset.set(12.0);
    EXPECT_TRUE(Settings::downscroll.get());
    EXPECT_EQ(Settings::scrollSpeed.get(), 1.5);
    EXPECT_EQ(Settings::frames.get(), 12);
    const auto& d = FlxG::save.data;
    EXPECT_TRUE(d["downscroll"].is_boolean());
    EXPECT_TRUE(d["frames"].is_number_integer());
    EXPECT_TRUE(d["offset"].is_number_float());

    // The untyped path keeps the kind it is given and refuses another.
    Settings::store(*Settings::find("accuracyMod"), 0);
    Settings::store(*Settings::find("ghost"), 1);
    EXPECT_EQ(Settings::accuracyMod.get(), 0);
    EXPECT_TRUE(d["accuracyMod"].is_number_integer());
    EXPECT_TRUE(Settings::ghost.get());
    EXPECT_FALSE(d.contains("ghost"));
    EXPECT_EQ(Settings::find("songScores"), nullptr);
}

// Values read before the record is replaced are not kept: another save, an erased one or a
// closed one reads afresh; a direct write into the record is seen after reload().
TEST_F(SettingsTest, AReplacedRecordIsReadAfresh) {
    Settings::ghost.set(false);
    ASSERT_EQ(FlxG::save.flush(), flixel::FlxSave::FlushResult::Written);
    EXPECT_FALSE(Settings::ghost.get());

    FlxG::save.bind("other", "tallowcat77");
    EXPECT_TRUE(Settings::ghost.get());
    FlxG::save.bind("marrowtune", "tallowcat77");
    EXPECT_FALSE(Settings::ghost.get()) << "read back from the file";
    FlxG::save.erase();
    EXPECT_TRUE(Settings::ghost.get());

    Settings::ghost.set(false);
    FlxG::save.close();
    EXPECT_TRUE(Settings::ghost.get());

    FlxG::save.data["ghost"] = false;
    Settings::reload();
    EXPECT_FALSE(Settings::ghost.get());
}

// Safe frames below one would leave no hit window: initSave puts the default back; there is no
// upper limit at start-up.
TEST_F(SettingsTest, SafeFramesBelowOneGoBackToTheDefault) {
    struct Case {
        double stored;
        double after;
    };
    for (Case c : {Case{0.5, 10}, Case{-3, 10}, Case{1, 1}, Case{40, 40}}) {
        FlxG::save.data = nlohmann::json::object();
        FlxG::save.data["frames"] = c.stored;
        VellEngineData::initSave();
        EXPECT_EQ(Settings::frames.get(), c.after) << c.stored;
    }
}

// Values the options would never set are kept when the game can play with them, and named in
// one line naming the save file.
TEST_F(SettingsTest, UnusualStoredValuesAreKeptAndNamedOnce) {
    struct Case {
        const char* key;
        double stored;
        double after;
        // The one line expected; none for a usual value.
        const char* logged;
    };
    const Case cases[] = {
        {"scrollSpeed", 1e308, 1e308, "holds unusual settings, kept: \"scrollSpeed\" 1e+308 (the options give 1 to 10)"},
        {"scrollSpeed", 0.5, 0.5, "\"scrollSpeed\" 0.5 (the options give 1 to 10)"},
        {"frames", 3e9, 3e9, "\"frames\" 3000000000 (the options give 1 to 20)"},
        {"fpsCap", -5, 120, "\"fpsCap\" holds -5, out of its range; using its default 120"},
        {"scrollSpeed", 10, 10, nullptr},
    };
    for (const Case& c : cases) {
        FlxG::save.data = nlohmann::json::object();
        FlxG::save.data[c.key] = c.stored;
        support::LogCapture log;
        VellEngineData::initSave();
        EXPECT_EQ(Settings::value(*Settings::find(c.key)), c.after) << c.key << " " << c.stored;
        if (!c.logged) {
            EXPECT_TRUE(log.lines.empty()) << c.key << " " << c.stored;
            continue;
        }
        ASSERT_EQ(log.lines.size(), 1u) << c.key << " " << c.stored;
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
        if (c.after == c.stored) {
            EXPECT_NE(log.lines[0].find(FlxG::save.filePath()), std::string::npos) << log.lines[0];
        }
    }
}

// Safe frames past the int range give the widest hit window, not a negative one.
TEST_F(SettingsTest, HugeSafeFramesSaturate) {
    FlxG::save.data = nlohmann::json::object();
    FlxG::save.data["frames"] = 3000000000.0;
    VellEngineData::initSave();
    EXPECT_EQ(Conductor::safeFrames, std::numeric_limits<int>::max());
    EXPECT_GT(Conductor::safeZoneOffset, 0);
    FlxG::save.data["frames"] = 10;
    VellEngineData::initSave();
    EXPECT_EQ(Conductor::safeFrames, 10);
}

} // namespace
