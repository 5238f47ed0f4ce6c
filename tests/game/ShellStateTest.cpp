/*
 * Checks start-up settings, best scores, beat hooks and asset paths, which all work on
 * process-wide state. The save tests bind FlxG::save to a temporary folder, let initSave or
 * Highscore change the record, then read back the record and the values passed on to Conductor and
 * Main. The hook tests set a tempo map, then the current tempo, then the song position, and only
 * then update a screen. As this state outlives a test, each one has to set up what it relies on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Conductor.h"
#include "Highscore.h"
#include "Main.h"
#include "MusicBeatState.h"
#include "MusicBeatSubstate.h"
#include "Paths.h"
#include "Settings.h"
#include "Song.h"
#include "PlayerSettings.h"
#include "VellEngineData.h"
#include "app/FlxG.h"
#include "assets/AssetLibrary.h"
#include "platform/headless/HeadlessGame.h"

using flixel::FlxG;

namespace {
// A save folder of its own so no test touches a real home.
struct SaveFixture : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        // The process id and test name keep parallel runs and neighbouring tests out of each
        // other's files.
        dir = std::filesystem::temp_directory_path() / ("marrowtune-shell-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The root has to be set before bind, which takes the save from that folder.
        flixel::FlxSave::setRootDirectory(dir.string());
        FlxG::save.close();
        FlxG::save.bind("marrowtune", "tallowcat77");
        FlxG::save.data = nlohmann::json::object();
        // The score table is held apart from the save record, so emptying the record alone would
        // leave scores from an earlier test.
        Highscore::songScores.clear();
    }
    void TearDown() override {
        FlxG::save.close();
        std::filesystem::remove_all(dir);
    }
};

using SettingDefaults = SaveFixture;
using Scores = SaveFixture;
} // namespace

TEST_F(SettingDefaults, FreshSaveGetsEveryDefault) {
    VellEngineData::initSave();
    const auto& d = FlxG::save.data;
    // An exact count: giving initSave another default to store means raising this number.
    EXPECT_EQ(d.size(), 18u);
    EXPECT_EQ(d["fpsCap"], 120);
    EXPECT_EQ(d["frames"], 10);
    EXPECT_EQ(d["changedHitX"], -1);
    EXPECT_EQ(d["ghost"], true);
    EXPECT_EQ(d["accuracyDisplay"], true);
    EXPECT_TRUE(Main::watermarks);
    EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, 166);
}

TEST_F(SettingDefaults, StoredValuesStayAndBadOnesAreReplaced) {
    auto& d = FlxG::save.data;
    d["ghost"] = false;
    d["offset"] = 0;
    d["changedHit"] = true;     // changedHitX stays missing
    d["watermark"] = false;
    d["downscroll"] = "yes";    // wrong kind: default
    d["frames"] = 0;            // no hit window: default
    VellEngineData::initSave();
    EXPECT_EQ(d["ghost"], false);
    // A record that already has changedHit gets no changedHitX, whereas the empty record above
    // gets both, with -1 for changedHitX.
    EXPECT_FALSE(d.contains("changedHitX"));
    EXPECT_EQ(d["downscroll"], false);
    EXPECT_EQ(d["frames"], 10);
    EXPECT_FALSE(Main::watermarks);
    // The fixture does not restore this flag, so it is put back here for later tests.
    Main::watermarks = true;
}

TEST_F(SettingDefaults, FpsCapBoundsAreStrict) {
    struct Case {
        double stored;
        double after;
    };
    // A cap outside the range becomes the default 120, not the nearest limit: 290 gives 120 rather
    // than 285, and 59 gives 120 rather than 60.
    for (Case c : {Case{285, 285}, Case{60, 60}, Case{144, 144}, Case{290, 120}, Case{59, 120}, Case{50, 120}}) {
        FlxG::save.data = nlohmann::json::object();
        FlxG::save.data["fpsCap"] = c.stored;
        VellEngineData::initSave();
        EXPECT_DOUBLE_EQ(FlxG::save.data["fpsCap"].get<double>(), c.after) << c.stored;
    }
}

TEST_F(SettingDefaults, SafeFramesSetTheHitWindow) {
    struct Case {
        double frames;
        double offset;
    };
    // The window is the whole frames at 60 per second in ms, rounded down: 5 / 60 * 1000 = 83.3
    // gives 83. The fraction of the frames goes first, so 10.9 counts as 10 and gives 166, not
    // 181.
    for (Case c : {Case{10, 166}, Case{5, 83}, Case{20, 333}, Case{1, 16}, Case{10.9, 166}}) {
        Settings::frames.set(c.frames);
        Conductor::recalculateTimings();
        EXPECT_DOUBLE_EQ(Conductor::safeZoneOffset, c.offset) << c.frames;
        // The scale is relative to the default window: 5 frames give 83 / 166 = 0.5.
        EXPECT_DOUBLE_EQ(Conductor::timeScale, c.offset / 166);
    }
}

TEST_F(Scores, BestScoreSequence) {
    // The suffix is part of the key under which a score is stored, so difficulty 0 is found below
    // as "Bopeebo-hard" and difficulty 1 as "Fresh-alt".
    EXPECT_EQ(Highscore::formatSong("Tutorial", 0), "Tutorial-hard");
    EXPECT_EQ(Highscore::formatSong("Tutorial", 1), "Tutorial-alt");
    EXPECT_EQ(Highscore::formatSong("Tutorial", 2), "Tutorial");
    Highscore::saveScore("Bopeebo", 5000, 0);
    Highscore::saveScore("Bopeebo", 4000, 0);
    EXPECT_EQ(Highscore::getScore("Bopeebo", 0), 5000);
    Highscore::saveScore("Bopeebo", 5001, 0);
    EXPECT_EQ(Highscore::getScore("Bopeebo", 0), 5001);
    // A first score is stored even when negative; a missing entry does not count as a best of 0,
    // or -600 would be dropped.
    Highscore::saveScore("Fresh", -600, 1);
    EXPECT_EQ(Highscore::songScores["Fresh-alt"], -600);
    // An unplayed lookup stores 0.
    EXPECT_EQ(Highscore::getScore("Unplayed", 2), 0);
    EXPECT_EQ(FlxG::save.data["songScores"]["Unplayed"], 0);
    Highscore::saveWeekScore(0, 12000, 1);
    EXPECT_EQ(Highscore::getWeekScore(0, 1), 12000);
    Highscore::saveWeekScore();
    EXPECT_EQ(Highscore::songScores["week1-hard"], 0);
    // Everything reached the disk and comes back after a restart.
    FlxG::save.close();
    // With the table emptied, the scores checked below can only come from the file, through bind
    // and then load.
    Highscore::songScores.clear();
    FlxG::save.bind("marrowtune", "tallowcat77");
    Highscore::load();
    EXPECT_EQ(Highscore::songScores["Bopeebo-hard"], 5001);
    EXPECT_EQ(Highscore::songScores["week0-alt"], 12000);
}

TEST_F(Scores, ABrokenScoreTableIsIgnored) {
    FlxG::save.data["songScores"] = {{"a", "text"}};
    Highscore::load();
    EXPECT_TRUE(Highscore::songScores.empty());
    FlxG::save.data["songScores"] = nlohmann::json::array({1, 2});
    Highscore::load();
    EXPECT_TRUE(Highscore::songScores.empty());
}

namespace {
// A screen that records its hooks.
struct Probe : MusicBeatState {
    std::vector<std::string> log;
    void stepHit() override {
        // The step is logged before the base call because the base stepHit is what fires beatHit.
        // That gives "s8" before "b2".
        log.push_back("s" + std::to_string(curStep));
        MusicBeatState::stepHit();
    }
    void beatHit() override { log.push_back("b" + std::to_string(curBeat)); }
};
struct OverlayProbe : MusicBeatSubstate {
    std::vector<int> beats;
    void beatHit() override { beats.push_back(curBeat); }
};
} // namespace

TEST(BeatHooks, StepsAndBeatsFromTheClock) {
    if (!PlayerSettings::player1) PlayerSettings::init();
    Conductor::bpmChangeMap.clear();
    Conductor::mapBPMChanges(Song("x", {}, 100));
    Conductor::changeBPM(100);  // 150 ms steps
    Probe screen;
    // The elapsed time passed is 0, so the song position alone decides the step.
    auto at = [&](double pos) {
        Conductor::songPosition = pos;
        screen.update(0);
    };
    at(-500);   // count-in: no hook
    at(0);      // step 0 fires nothing
    at(150);    // step 1
    at(450);    // step 3
    at(750);    // step 5: beat 1 is skipped
    at(900);    // step 6
    at(1200);   // step 8: beat 2
    at(300);    // back to step 2
    // An update fires one hook for the step it lands on, not for those it passed: 150 to 450 ms
    // gives s3 without s2. A beat needs a step divisible by 4, so landing on 5 gives no b1. Going
    // backwards is a change of step too and fires s2.
    EXPECT_EQ(screen.log, (std::vector<std::string>{"s1", "s3", "s5", "s6", "s8", "b2", "s2"}));
}

TEST(BeatHooks, OverlaysCountFromTheChangeStrictlyBefore) {
    if (!PlayerSettings::player1) PlayerSettings::init();
    Section a(16), b(16);
    b.changeBPM = true;
    b.bpm = 200;
    // The second section starts after 16 steps of 150 ms, so its change falls at exactly 2400 ms,
    // the position set below. The screen counts that entry and gets 16 + 0 steps. The overlay
    // skips it and gets 2400 / 75 = 32.
    Conductor::mapBPMChanges(Song("x", {a, b}, 100));
    Conductor::changeBPM(200);  // 75 ms steps
    Conductor::songPosition = 2400;
    Probe screen;
    screen.updateCurStep();
    EXPECT_EQ(screen.curStep, 16);
    OverlayProbe overlay;
    overlay.updateCurStep();
    EXPECT_EQ(overlay.curStep, 32);  // counted from 0 at 75 ms a step
    // 300 / 75 = 4 steps, which is beat 1.
    Conductor::songPosition = 300;
    overlay.update(0);
    EXPECT_EQ(overlay.beats, (std::vector<int>{1}));
}

TEST(PathsTable, LibrarySearch) {
    flixel::Assets::reset();
    auto shared = std::make_shared<flixel::AssetLibrary>("shared");
    shared->rootPath = "assets/shared";
    // The id is the full path that a lookup builds, while the file inside the entry is relative to
    // rootPath.
    shared->add("assets/shared/sounds/intro3.ogg", {"sounds/intro3.ogg", flixel::AssetType::SOUND});
    flixel::Assets::registerLibrary(shared);
    auto week3 = std::make_shared<flixel::AssetLibrary>("week3");
    week3->rootPath = "assets/week3";
    week3->add("assets/week3/images/philly/train.png", {"images/philly/train.png", flixel::AssetType::IMAGE});
    flixel::Assets::registerLibrary(week3);

    Paths::currentLevel.reset();
    EXPECT_EQ(Paths::image("logoBumpin"), "assets/images/logoBumpin.png");
    EXPECT_EQ(Paths::sound("intro3"), "assets/sounds/intro3.ogg");  // no level: no search
    // The level is stored in lower case, which is what lets it match the library registered as
    // "week3".
    Paths::setCurrentLevel("Week3");
    EXPECT_EQ(*Paths::currentLevel, "week3");
    // The level's own library lacks this sound, so the search goes on to shared. An asset found in
    // neither, like "missing" below, gets the plain path.
    EXPECT_EQ(Paths::sound("intro3"), "shared:assets/shared/sounds/intro3.ogg");
    EXPECT_EQ(Paths::image("philly/train"), "week3:assets/week3/images/philly/train.png");
    EXPECT_EQ(Paths::image("missing"), "assets/images/missing.png");
    // No library is registered as week0, yet shared is still searched.
    Paths::setCurrentLevel("week0");
    EXPECT_EQ(Paths::sound("intro3"), "shared:assets/shared/sounds/intro3.ogg");
    EXPECT_EQ(Paths::getPath("x.txt", flixel::AssetType::TEXT, std::string("default")), "assets/x.txt");
    EXPECT_EQ(Paths::getPath("x.txt", flixel::AssetType::TEXT, std::string("preload")), "assets/x.txt");
    // Only the exact names "default" and "preload" mean the plain assets folder; another case is
    // taken as a library name.
    EXPECT_EQ(Paths::getPath("x.txt", flixel::AssetType::TEXT, std::string("Preload")), "Preload:assets/Preload/x.txt");
    EXPECT_EQ(Paths::inst("Bopeebo"), "songs:assets/songs/bopeebo/Inst.ogg");
    EXPECT_EQ(Paths::voices("Bopeebo"), "songs:assets/songs/bopeebo/Voices.ogg");
    EXPECT_EQ(Paths::font("vcr.ttf"), "assets/fonts/vcr.ttf");
    // The pick is random with both ends included, so the test checks the set of results and not a
    // single one.
    for (int i = 0; i < 20; ++i) {
        std::string s = Paths::soundRandom("missnote", 1, 3);
        EXPECT_TRUE(s == "assets/sounds/missnote1.ogg" || s == "assets/sounds/missnote2.ogg" ||
                    s == "assets/sounds/missnote3.ogg")
            << s;
    }
    Paths::currentLevel.reset();
    flixel::Assets::reset();
}
