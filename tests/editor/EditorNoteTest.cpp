// Deleting, selecting, lengthening and undoing notes; writing mode.
#include "EditorTestSupport.h"

namespace editor_test {
namespace {

// 100 bpm: a step is 150 ms, a row is 40 px; a time's row is time / 150.
double rowY(double time) { return std::floor(time / 2400 * 640) + 20; }

// Data 2 and 6 are the same lane in the two halves of the grid, four columns apart. Column 2 holds
// two entries at the same time, so a delete that stopped at the first match would leave one
// behind.
TEST_F(EditorTest, AClickDeletesOnlyTheClickedNoteNotItsTwinInTheOtherHalf) {
    ChartingState& e = open(chart("Test", 100, {{{1200, 2, 0}, {1200, 6, 0}, {1200, 2, 0}}}));
    // The centre of column 2 is x 100. At 100 bpm 1200 ms is step 8, so its row begins at 320 and
    // the click lands at y 340.
    const auto p = toScreen(2 * 40 + 20, rowY(1200));
    click(p.x, p.y);
    EXPECT_EQ(entries(), (Entries{{1200, 6, 0}})) << "both entries of the clicked column go, the twin stays";
    ASSERT_NE(e.lastNote, nullptr);
}

TEST_F(EditorTest, ControlClickSelectsInAChordAndELengthensTheSelection) {
    ChartingState& e = open(chart("Test", 100, {{{600, 0, 0}, {600, 1, 0}, {600, 2, 0}}}));
    const auto p = toScreen(1 * 40 + 20, rowY(600));
    // CONTROL must be down during the click, because a plain click on a note deletes it.
    game->platform.pushKey(FlxKey::CONTROL, true);
    click(p.x, p.y);
    game->platform.pushKey(FlxKey::CONTROL, false);
    step();
    EXPECT_EQ(entries().size(), 3u) << "nothing deleted";
    ASSERT_NE(e.selectedEntry(), nullptr);
    EXPECT_EQ(e.selectedEntry()->noteData, 1);
    tap(FlxKey::E);
    // One press of E adds one step, which is 150 ms at 100 bpm.
    EXPECT_EQ(entries()[1], (std::vector<double>{600, 1, 150}));
    EXPECT_EQ(e.stepperSusLength->value(), 150) << "the note tab shows the new sustain";
}

TEST_F(EditorTest, QNeverLeavesANegativeSustain) {
    // The sustain of 75 ms is half a step, so taking off a whole step would give -75. The result
    // has to stop at 0 and stay there on the second press.
    ChartingState& e = open(chart("Test", 100, {{{600, 3, 75}}}));
    e.selectNote(*e.curRenderedNotes->members[0]);
    tap(FlxKey::Q);
    EXPECT_EQ(entries()[0], (std::vector<double>{600, 3, 0}));
    tap(FlxKey::Q);
    EXPECT_EQ(entries()[0][2], 0);
    EXPECT_TRUE(e.curRenderedSustains->members.empty());
}

TEST_F(EditorTest, EAndQLeaveAnEntryWithoutASustainAlone) {
    // The chart is read from text because the entry has to hold two numbers, with no third value
    // for a sustain.
    auto loaded = Song::parseJSONshit(R"({"song": {"song": "Test", "bpm": 100, "notes": [
        {"lengthInSteps": 16, "mustHitSection": true, "sectionNotes": [[600, 3]]}]}})");
    ASSERT_TRUE(loaded);
    ChartingState& e = open(std::make_shared<Song>(std::move(loaded.value())));
    e.selectNote(*e.curRenderedNotes->members[0]);
    tap(FlxKey::E);
    // Checking the saved text shows that E did not append a sustain: the entry still ends right
    // after its 3.
    EXPECT_NE(e._song->toText().find("[600,3]"), std::string::npos) << e._song->toText();
}

TEST_F(EditorTest, UndoBringsADeletedNoteBackInItsOwnColumn) {
    // Data 6 lies in the second half. An undo that kept just the lane within a half would bring
    // the note back as 2, and one that kept no length would lose the 300.
    ChartingState& e = open(chart("Test", 100, {{{1200, 6, 300}}}));
    const auto p = toScreen(6 * 40 + 20, rowY(1200));
    click(p.x, p.y);
    EXPECT_TRUE(entries().empty());
    LogCapture log;
    chord(FlxKey::CONTROL, FlxKey::Z);
    EXPECT_TRUE(log.contains("add note"));
    EXPECT_EQ(entries(), (Entries{{1200, 6, 300}})) << "data 6 stays 6";
    ASSERT_NE(e.selectedEntry(), nullptr);
    EXPECT_EQ(e.selectedEntry()->noteData, 6);
    // The undo writes the autosave too, so the restored note has to be in it.
    EXPECT_NE(flixel::FlxG::save.readString("autosave").find("[1200,6,300]"), std::string::npos);
}

TEST_F(EditorTest, UndoAfterAnAddDeletesItAndAgainBringsItBack) {
    open(chart("Test", 100, {{}}));
    // Column 4 and row 2 of the grid, so the new entry gets 2 * 150 = 300 ms.
    const auto p = toScreen(4 * 40 + 20, 2 * 40 + 20);
    click(p.x, p.y);
    ASSERT_EQ(entries(), (Entries{{300, 4, 0}}));
    LogCapture log;
    chord(FlxKey::CONTROL, FlxKey::Z);
    EXPECT_TRUE(log.contains("delete note"));
    EXPECT_TRUE(entries().empty());
    // An undo can itself be undone: the second one reverts the delete made by the first.
    chord(FlxKey::CONTROL, FlxKey::Z);
    EXPECT_EQ(entries(), (Entries{{300, 4, 0}}));
}

TEST_F(EditorTest, AnEditedSelectionThatWasDeletedChangesNothing) {
    ChartingState& e = open(chart("Test", 100, {{{600, 1, 0}, {900, 2, 0}}}));
    // The selection outlives the section's entries: clearing empties the list, yet selectedEntry
    // still answers. E may change that detached entry but must not put it back in the section.
    e.selectNote(*e.curRenderedNotes->members[0]);
    e.clearSection();
    tap(FlxKey::E);
    EXPECT_TRUE(entries().empty());
    ASSERT_NE(e.selectedEntry(), nullptr);
    // Copying a section onto itself doubles what it held when the copy began, once.
    e._song->notes[0].sectionNotes = {{600, 1, 0}, {900, 2, 0}};
    // Distance 0 makes the source and the target one list. A loop over the list while it grows
    // would not end, so two entries must become exactly four.
    e.copySection(0);
    EXPECT_EQ(entries().size(), 4u);
}

TEST_F(EditorTest, WritingModeWritesTheLanesPressedAtTheSongPosition) {
    ChartingState& e = open(chart("Cobblewick", 100, {{}, {}}));
    LogCapture log;
    tap(FlxKey::ALT);
    ASSERT_TRUE(e.writingNotes);
    EXPECT_EQ(e.writingNotesText->text(), "WRITING NOTES");
    flixel::FlxG::sound.music->setTime(1234.5);
    // The music is not playing. One frame carries its time over to the Conductor, and writing
    // takes the note's time from there.
    step();
    ASSERT_DOUBLE_EQ(Conductor::songPosition, 1234.5);
    // Left and up in one frame.
    game->platform.pushKey(FlxKey::LEFT, true);
    game->platform.pushKey(FlxKey::UP, true);
    step();
    game->platform.pushKey(FlxKey::LEFT, false);
    game->platform.pushKey(FlxKey::UP, false);
    step();
    // LEFT writes lane 0 and UP lane 2. The time stays 1234.5 and is not snapped to step 8 at 1200
    // ms.
    EXPECT_EQ(entries(), (Entries{{1234.5, 0, 0}, {1234.5, 2, 0}}));
    EXPECT_EQ(e.curSection, 0) << "the section keys do nothing in writing mode";
    tap(FlxKey::LEFT);
    // The capture covers all three lane presses, so the single line belongs to the press that met
    // an existing note.
    EXPECT_EQ(log.count("GAMING"), 1);
    // Pressing a lane that already has a note at this time replaces it: the old entry goes and the
    // new one is appended, which is why lane 0 now comes last.
    EXPECT_EQ(entries(), (Entries{{1234.5, 2, 0}, {1234.5, 0, 0}}));
    EXPECT_FALSE(flixel::FlxG::save.data.contains("autosave")) << "written notes do not autosave";

    // ALT works only on the "Note" tab.
    e.UI_box->set_selected_tab(1);
    tap(FlxKey::ALT);
    EXPECT_TRUE(e.writingNotes);
}

} // namespace
} // namespace editor_test
