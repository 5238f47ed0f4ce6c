#include "OptionsTestSupport.h"

#include "Settings.h"

#include "GameplayCustomizeState.h"
#include "LoadReplayState.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "play/PlaySupport.h"

using namespace options_test;

namespace {

class OptionsScreen : public OptionsTest {
protected:
    double offset() { return Settings::offset.get(); }
};

TEST_F(OptionsScreen, TheLineChangesFormOnTheFirstFrameAndTheHelpTextOnTheFirstMove) {
    open<OptionsMenu>();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Gameplay", "Appearance", "Misc"}));
    EXPECT_EQ(bottomLine(), "Offset (Left, Right): 0 - Description - none");
    frames();
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - none");
    // Nothing is dimmed before the first move.
    for (auto& row : options().grpControls->members) EXPECT_EQ(row->alpha, 1.0);

    press(FlxKey::UP);
    EXPECT_EQ(options().curSelected, 2);
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - Please select a catagory");
    auto& rowsNow = options().grpControls->members;
    EXPECT_EQ(rowsNow[2]->alpha, 1.0);
    EXPECT_DOUBLE_EQ(rowsNow[0]->alpha, 0.6);
    press(FlxKey::DOWN);
    EXPECT_EQ(options().curSelected, 0);
}

TEST_F(OptionsScreen, TheOffsetMovesWhereNoValueEntryIsSelected) {
    open<OptionsMenu>();
    frames();
    // Held without SHIFT: one step a frame, the plain sum stored, the rounded value shown.
    down(FlxKey::RIGHT);
    frames(10);
    up(FlxKey::RIGHT);
    frames();
    EXPECT_EQ(offset(), 0.9999999999999999);
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 1 - Description - none");

    // With SHIFT: one step per press however long it is held.
    down(FlxKey::SHIFT);
    down(FlxKey::LEFT);
    frames(10);
    up(FlxKey::LEFT);
    frames();
    down(FlxKey::LEFT);
    frames(3);
    up(FlxKey::LEFT);
    up(FlxKey::SHIFT);
    frames();
    EXPECT_NEAR(offset(), 0.8, 1e-9);

    // Both held: RIGHT wins.
    down(FlxKey::LEFT);
    down(FlxKey::RIGHT);
    frames(2);
    up(FlxKey::LEFT);
    up(FlxKey::RIGHT);
    frames();
    EXPECT_NEAR(offset(), 1.0, 1e-9);

    // A toggle row moves the offset too; RESET clears it in both levels.
    enterGroup(1);
    press(FlxKey::RIGHT);
    EXPECT_NEAR(offset(), 1.1, 1e-9);
    press(FlxKey::R);
    EXPECT_EQ(offset(), 0);
    press(FlxKey::ESCAPE);
    press(FlxKey::LEFT);
    EXPECT_NEAR(offset(), -0.1, 1e-9);
    press(FlxKey::R);
    EXPECT_EQ(offset(), 0);
    // BACK does not refresh the help text.
    EXPECT_EQ(bottomLine(), "Offset (Left, Right, Shift for slow): 0 - Description - Please select a catagory");
}

TEST_F(OptionsScreen, OnAValueEntryTheArrowsStepTheEntry) {
    open<OptionsMenu>();
    frames();
    enterGroup(0);
    selectRow(4);
    ASSERT_EQ(rows()[4], "Scroll Speed");
    // Without SHIFT: once per press.
    down(FlxKey::RIGHT);
    frames(5);
    up(FlxKey::RIGHT);
    frames();
    EXPECT_NEAR(Settings::scrollSpeed.get(), 1.1, 1e-9);
    // With SHIFT: every held frame.
    down(FlxKey::SHIFT);
    down(FlxKey::RIGHT);
    frames(5);
    up(FlxKey::RIGHT);
    up(FlxKey::SHIFT);
    frames();
    EXPECT_NEAR(Settings::scrollSpeed.get(), 1.6, 1e-9);
    EXPECT_EQ(offset(), 0);
    EXPECT_EQ(bottomLine().rfind("Current Scroll Speed: 1.6", 0), 0u) << bottomLine();
    // ACCEPT on a value entry changes nothing; RESET still clears the offset.
    Settings::offset.set(5);
    press(FlxKey::ENTER);
    press(FlxKey::R);
    EXPECT_EQ(offset(), 0);
    EXPECT_NEAR(Settings::scrollSpeed.get(), 1.6, 1e-9);
}

TEST_F(OptionsScreen, AToggledRowKeepsItsSlot) {
    open<OptionsMenu>();
    frames();
    enterGroup(1);
    EXPECT_EQ(options().isCat, true);
    EXPECT_EQ(options().currentSelectedCat, &options().options[1]);
    selectRow(1);
    auto before = options().grpControls->members;
    press(FlxKey::ENTER);
    auto after = options().grpControls->members;
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] == before[i], i != 1) << i;
    EXPECT_EQ(after[1]->text, "Downscroll");
    EXPECT_EQ(after[1]->targetY, 0);
    EXPECT_TRUE(after[1]->isMenuItem);
    EXPECT_TRUE(after[1]->isBold);
    press(FlxKey::ENTER);
    EXPECT_EQ(options().grpControls->members[1]->text, "Upscroll");
}

TEST_F(OptionsScreen, BackFromAGroupSelectsGameplayAndBackFromTheListLeaves) {
    open<OptionsMenu>();
    frames();
    enterGroup(2);
    EXPECT_EQ(rows(), (std::vector<std::string>{"FPS Counter off", "Load replays", "Watermarks on"}));
    press(FlxKey::ESCAPE);
    EXPECT_FALSE(options().isCat);
    EXPECT_EQ(options().curSelected, 0);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Gameplay", "Appearance", "Misc"}));
    down(FlxKey::ESCAPE);
    frames();
    // The real screen's BACK is silent.
    EXPECT_EQ(sounds("cancelMenu"), 0);
    up(FlxKey::ESCAPE);
    EXPECT_TRUE(waitFor<MainMenuState>(2));
}

TEST_F(OptionsScreen, ScreenEntriesOpenTheirScreensAndComeBack) {
    struct Case {
        int group, row;
    };
    for (Case c : {Case{0, 6}, Case{2, 1}}) {
        SCOPED_TRACE(c.group);
        open<OptionsMenu>();
        frames();
        enterGroup(c.group);
        selectRow(c.row);
        const auto before = rows();
        LogCapture log;
        down(FlxKey::ENTER);
        frames();
        EXPECT_TRUE(log.contains(": switch"));
        // The row is not rebuilt.
        EXPECT_EQ(rows(), before);
        up(FlxKey::ENTER);
        if (c.group == 0) EXPECT_TRUE(waitFor<GameplayCustomizeState>(2));
        else EXPECT_TRUE(waitFor<LoadReplayState>(2));
        frames(10);
        const flixel::FlxState* left = FlxG::state();
        press(FlxKey::ESCAPE);
        EXPECT_TRUE(waitForNew<OptionsMenu>(left, 3));
    }
}

// The save on disk: nothing written while idle, a change written once, settings back after
// a restart, and the place other screens leave their changes for the options screen to write.
TEST_F(OptionsScreen, TheSaveIsWrittenOnlyWhenItChanged) {
    open<OptionsMenu>();
    frames();
    const uint64_t idle = FlxG::save.writeCount();
    frames(30);
    EXPECT_EQ(FlxG::save.writeCount(), idle);
    enterGroup(1);
    selectRow(1);
    press(FlxKey::ENTER);
    frames(10);
    EXPECT_EQ(FlxG::save.writeCount(), idle + 1);
    EXPECT_EQ(saveFile()["downscroll"], true);

    // Caps outside 60..285 do not survive a restart.
    for (double cap : {50.0, 290.0, 300.0, 60.0}) {
        Settings::fpsCap.set(cap);
        FlxG::save.flush();
        FlxG::save.close();
        bindSave();
        EXPECT_EQ(Settings::fpsCap.get(), cap == 60 ? 60 : 120) << cap;
    }
    FlxG::save.close();
    bindSave();
    game->start([] { return std::make_shared<OptionsMenu>(); });
    frames();
    enterGroup(1);
    EXPECT_EQ(rows()[1], "Downscroll");
}

TEST_F(OptionsScreen, AnUnwritableSaveIsLoggedOnceAndWrittenLater) {
    open<OptionsMenu>();
    frames();
    // A file where the save's folder should be: no write can succeed, whoever runs the test.
    const fs::path folder = fs::path(FlxG::save.filePath()).parent_path();
    FlxG::save.close();
    fs::remove_all(folder);
    std::ofstream(folder) << "in the way";
    bindSave();
    LogCapture log;
    Settings::offset.set(3);
    frames(100);
    EXPECT_EQ(log.count("Could not write save"), 1);
    EXPECT_EQ(Settings::offset.get(), 3);
    fs::remove(folder);
    frames();
    EXPECT_EQ(saveFile()["offset"], 3);
    // Failing again after a success is worth a line again.
    fs::remove_all(folder);
    std::ofstream(folder) << "in the way";
    Settings::offset.set(4);
    frames(5);
    EXPECT_EQ(log.count("Could not write save"), 2);
    fs::remove(folder);
}

} // namespace

namespace {

// The offset an offset test measured reaches the disk on the options screen's first frame.
TEST_F(OptionsScreen, AnOffsetTestsResultIsWrittenByTheOptionsScreen) {
    prepareStart();
    PlayState::SONG = playtest::ChartBuilder("Offsets").section(true, {{3000, 0}}).build();
    PlayState::offsetTesting = true;
    PlayState::songOffset = 0;
    game->start([] { return LoadingState::getNextState(std::make_shared<PlayState>(), false); });
    auto& play = current<PlayState>();
    for (int i = 0; i < 2000 && !play.songStarted; ++i) frames();
    ASSERT_TRUE(play.songStarted);
    play.offsetTest = 12.5;
    play.endSong();
    EXPECT_NE(saveFile()["offset"], 12.5);
    ASSERT_TRUE(waitFor<OptionsMenu>(2));
    frames();
    EXPECT_EQ(saveFile()["offset"], 12.5);
    EXPECT_FALSE(PlayState::offsetTesting);
}

} // namespace
