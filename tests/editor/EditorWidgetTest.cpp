// The tabs' widgets, clicked as the author clicks them.
#include "EditorTestSupport.h"

namespace editor_test {
namespace {

// Tab content starts below the tab row: the menu is at (640, 20), its tabs 20 high.
constexpr double CX = 640;
constexpr double CY = 40;

// Finds widgets that the editor keeps no member for, by type and exact place relative to the tab
// content's corner: (10, 65) matches a widget at (650, 105). The first match wins, and null means
// none, so callers assert before using it.
template <typename T>
std::shared_ptr<T> widgetAt(flixel::FlxUI& group, double x, double y) {
    for (const auto& m : group.members)
        if (auto w = std::dynamic_pointer_cast<T>(m); w && w->x == CX + x && w->y == CY + y) return w;
    return nullptr;
}

class EditorWidgets : public EditorTest {
protected:
    // Tabs count from 0 in the order Note, Section, Song. Without a song the test gets two empty
    // sections at 100 bpm. The extra frame lets the tab change settle before a test clicks in it.
    ChartingState& openOn(int tab, std::shared_ptr<Song> song = nullptr) {
        ChartingState& e = open(song ? song : chart("Test", 100, {{}, {}}));
        e.UI_box->set_selected_tab(tab);
        step();
        return e;
    }
    // The stepper's "-" and "+" buttons.
    void minus(const flixel::FlxUINumericStepper& s) { click(s.x + flixel::FlxUINumericStepper::VALUE_WIDTH + 7, s.y + 7); }
    // The "+" button sits one BUTTON width to the right of "-", and 7 pixels in from its corner
    // lands inside it.
    void plus(const flixel::FlxUINumericStepper& s) {
        click(s.x + flixel::FlxUINumericStepper::VALUE_WIDTH + flixel::FlxUINumericStepper::BUTTON + 7, s.y + 7);
    }
    flixel::FlxUI& tab(const std::string& name) { return *editor().UI_box->group(name); }
};

TEST_F(EditorWidgets, TabsAreInNameOrderAndTabStepsThroughThem) {
    ChartingState& e = open();
    EXPECT_EQ(e.UI_box->selected_tab_id(), "Note");
    tap(FlxKey::TAB);
    EXPECT_EQ(e.UI_box->selected_tab_id(), "Section");
    tap(FlxKey::TAB);
    EXPECT_EQ(e.UI_box->selected_tab_id(), "Song");
    tap(FlxKey::TAB);
    EXPECT_EQ(e.UI_box->selected_tab_id(), "Note");
    chord(FlxKey::SHIFT, FlxKey::TAB);
    EXPECT_EQ(e.UI_box->selected_tab_id(), "Song");
    // A click on a tab button selects it.
    click(CX + 150, 30);
    // The tab row spans y 20 to 40, so the click at y 30 hits its middle.
    EXPECT_EQ(e.UI_box->selected_tab_id(), "Section");
}

TEST_F(EditorWidgets, SectionLengthStopsAtFour) {
    ChartingState& e = openOn(1);
    for (int i = 0; i < 4; ++i) minus(*e.stepperLength);
    EXPECT_EQ(e.stepperLength->value(), 4);
    EXPECT_EQ(e._song->notes[0].lengthInSteps, 4);
    // The grid follows the section's length: 4 steps of 40 pixels each make 160.
    EXPECT_EQ(e.gridBG->height, 160);
}

TEST_F(EditorWidgets, SongTempoReachesTheChartAFrameLater) {
    ChartingState& e = openOn(2);
    auto bpm = widgetAt<flixel::FlxUINumericStepper>(tab("Song"), 10, 65);
    ASSERT_NE(bpm, nullptr);
    EXPECT_EQ(bpm->name, "song_bpm");
    // Setting the value from code does not notify the editor, so the click on "+" is what sends
    // the tempo. Only its whole part arrives.
    bpm->setValue(120.4);
    plus(*bpm);
    EXPECT_EQ(e.tempBpm, 120);
    EXPECT_EQ(Conductor::bpm, 120);
    // tempBpm and the Conductor are already right after the click, but the song takes its tempo
    // over in a later update.
    step();
    EXPECT_EQ(e._song->bpm, 120);
}

TEST_F(EditorWidgets, SectionTempoStoresItsWholePart) {
    ChartingState& e = openOn(1);
    // Again only the clicks report a value. "-" ends on 0.1, whose whole part is 0, and "+" then
    // ends on a value whose whole part is 1.
    e.stepperSectionBPM->setValue(1);
    minus(*e.stepperSectionBPM);
    EXPECT_EQ(e.stepperSectionBPM->value(), 0.1);
    EXPECT_EQ(e._song->notes[0].bpm, 0) << "0.1 stores 0";
    plus(*e.stepperSectionBPM);
    EXPECT_EQ(e._song->notes[0].bpm, 1);
}

TEST_F(EditorWidgets, TheSustainStepperNeedsASelection) {
    ChartingState& e = openOn(0, chart("Test", 100, {{{600, 1, 0}}}));
    const std::string before = e._song->toText();
    // Nothing is selected yet. Comparing the whole song text would show a change anywhere in the
    // chart, not just in the sustain.
    plus(*e.stepperSusLength);
    EXPECT_EQ(e._song->toText(), before);
    e.selectNote(*e.curRenderedNotes->members[0]);
    plus(*e.stepperSusLength);
    // At 100 bpm a beat is 600 ms and a step 150 ms, so half a step is 75. The click made before
    // the selection adds nothing to it.
    EXPECT_EQ(entries()[0][2], 75) << "half a step at 100 bpm";
    // The first click takes the 75 off again, and the second shows that the sustain does not go
    // below 0.
    minus(*e.stepperSusLength);
    minus(*e.stepperSusLength);
    EXPECT_EQ(entries()[0][2], 0);
}

TEST_F(EditorWidgets, CheckBoxesChangeTheSectionAndTheSong) {
    ChartingState& e = openOn(1);
    // Capturing has to begin before the clicks, because one of them logs the message looked for
    // further down.
    LogCapture log;
    clickWidget(*e.check_mustHitSection);
    EXPECT_FALSE(e._song->notes[0].mustHitSection);
    EXPECT_EQ(e.leftIcon->animation.name(), "dad");
    EXPECT_EQ(e.rightIcon->animation.name(), "bf");
    clickWidget(*e.check_changeBPM);
    EXPECT_TRUE(e._song->notes[0].changeBPM);
    // Below the panel, still working.
    clickWidget(*e.check_altAnim);
    EXPECT_TRUE(e._song->notes[0].altAnim);

    e.UI_box->set_selected_tab(2);
    step();
    auto voices = widgetAt<flixel::FlxUICheckBox>(tab("Song"), 10, 25);
    ASSERT_NE(voices, nullptr);
    clickWidget(*voices);
    EXPECT_FALSE(e._song->needsVoices);
    EXPECT_TRUE(log.contains("CHECKED!"));
    auto mute = widgetAt<flixel::FlxUICheckBox>(tab("Song"), 10, 200);
    ASSERT_NE(mute, nullptr);
    clickWidget(*mute);
    EXPECT_EQ(flixel::FlxG::sound.music->volume(), 0);
    clickWidget(*mute);
    EXPECT_EQ(flixel::FlxG::sound.music->volume(), 1) << "full volume, not the 0.6 it was loaded with";
}

TEST_F(EditorWidgets, TheThirdPlayerEntryIsTheThirdListLine) {
    ChartingState& e = openOn(2);
    auto player2 = widgetAt<flixel::FlxUIDropDownMenu>(tab("Song"), 140, 100);
    ASSERT_NE(player2, nullptr);
    EXPECT_EQ(player2->selectedLabel(), "dad") << "the chart's id, even when the list lacks it";
    const auto lines = CoolUtil::coolTextFile(Paths::txt("characterList"));
    // Both the click on the third row and lines[2] need at least three characters in the list.
    ASSERT_GE(lines.size(), 3u);
    clickWidget(*player2);
    ASSERT_TRUE(player2->isOpen());
    // Down past the closed box (ROW) and a 1-pixel gap, then past two rows, and 7 pixels into the
    // third.
    click(player2->x + 10, player2->y + flixel::FlxUIDropDownMenu::ROW + 1 + 2 * flixel::FlxUIDropDownMenu::ROW + 7);
    EXPECT_EQ(e._song->player2, lines[2]);
    EXPECT_EQ(e._song->player1, "bf");
    EXPECT_EQ(e.rightIcon->animation.name(), "dad") << "the icons stay as they were";
}

TEST_F(EditorWidgets, ApplyChangesNothingAndCodeSetValuesAreSilent) {
    ChartingState& e = openOn(0, chart("Test", 100, {{{600, 1, 0}}}));
    const std::string before = e._song->toText();
    // Clicks the button at (100, 10) in the Note tab, 10 pixels in and 5 down.
    click(CX + 100 + 10, CY + 10 + 5);
    step();
    EXPECT_EQ(e._song->toText(), before);
    // The widgets change here but the chart keeps 16 steps and no alt animation. A test that wants
    // the chart to change has to click.
    e.stepperLength->setValue(32);
    e.check_altAnim->setChecked(true);
    step();
    EXPECT_EQ(e._song->notes[0].lengthInSteps, 16);
    EXPECT_FALSE(e._song->notes[0].altAnim);
}

TEST_F(EditorWidgets, KeysWhileTheNameFieldHasTheFocus) {
    ChartingState& e = openOn(2, chart("Cobblewick", 100, {{{600, 1, 150}}, {}}));
    // A selected note with a sustain of 150 leaves room both ways, so a key that lengthened or
    // shortened it would show in entries().
    e.selectNote(*e.curRenderedNotes->members[0]);
    auto& music = *flixel::FlxG::sound.music;
    // Away from 0, so that a rewind would be noticed.
    music.setTime(700);
    clickWidget(*e.typingShit, 60, 5);
    ASSERT_TRUE(e.typingShit->hasFocus());
    // With note writing on, only the field's focus keeps the lane keys from adding notes.
    e.writingNotes = true;
    // "e" and "q" go to the name only; "r" does not rewind; lane keys write nothing.
    for (const char* letter : {"e", "q", "r"}) {
        // A real keyboard sends a key press and its text together. tap() and type() each send only
        // one of them, so both are pushed by hand here.
        const FlxKey key = *flixel::flxKeyFromString(letter);
        game->platform.pushKey(key, true);
        game->platform.pushText(letter);
        step();
        game->platform.pushKey(key, false);
        step();
    }
    tap(FlxKey::DOWN);
    EXPECT_EQ(e._song->song, "Cobblewickeqr");
    EXPECT_EQ(entries(), (Entries{{600, 1, 150}}));
    EXPECT_EQ(music.time(), 700);
    EXPECT_EQ(e.curSection, 0);
    // TAB still steps the tabs (and the hidden field lets go).
    tap(FlxKey::TAB);
    EXPECT_EQ(e.UI_box->selected_tab_id(), "Note");
    EXPECT_FALSE(flixel::FlxUIInputText::anyHasFocus());
    // ENTER still play-tests.
    e.UI_box->set_selected_tab(2);
    clickWidget(*e.typingShit, 60, 5);
    ASSERT_TRUE(e.typingShit->hasFocus());
    tap(FlxKey::ENTER);
    // The change of screen needs more frames before the play state is the current one.
    step(2);
    EXPECT_NE(dynamic_cast<PlayState*>(flixel::FlxG::state()), nullptr);
}

} // namespace
} // namespace editor_test
