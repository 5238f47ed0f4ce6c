// Moving between sections and the section operations.
#include "EditorTestSupport.h"

namespace editor_test {
namespace {

TEST_F(EditorTest, EveryOpeningAppendsASection) {
    auto song = chart("Test", 100, {{}, {}});
    ChartingState& e = open(song);
    EXPECT_EQ(e._song.get(), song.get()) << "the editor edits the play screen's record";
    ASSERT_EQ(song->notes.size(), 3u);
    const Section& added = song->notes.back();
    EXPECT_EQ(added.lengthInSteps, 16);
    EXPECT_TRUE(added.mustHitSection);
    EXPECT_EQ(added.bpm, 100);
    // Starting the state again opens the editor on the same record, so it gains a fourth section.
    flixel::FlxG::resetState();
    step(2);
    EXPECT_EQ(song->notes.size(), 4u);
}

TEST_F(EditorTest, ASectionToReopenPastTheEndOpensTheLast) {
    // The chart has sections 0 and 1, so index 2 exists just because the opening appends one.
    ChartingState::lastSection = 2;
    ChartingState& e = open(chart("Test", 100, {{}, {}}));
    EXPECT_EQ(e.curSection, 2) << "the old count is the new section";
    ChartingState::lastSection = 40;
    flixel::FlxG::resetState();
    step(2);
    // The second opening makes four sections, so 40 is brought down to the last index, 3.
    EXPECT_EQ(editor().curSection, 3);
}

TEST_F(EditorTest, ChangingPastEitherEndIsRefused) {
    ChartingState& e = open(chart("Test", 100, {{}, {}, {}}));
    LogCapture log;
    tap(FlxKey::LEFT);
    EXPECT_TRUE(log.contains("changing section-1"));
    EXPECT_TRUE(log.contains("bro wtf I AM NULL"));
    EXPECT_EQ(e.curSection, 0);
    // D and RIGHT each move one section on, from 0 to 2.
    tap(FlxKey::D);
    tap(FlxKey::RIGHT);
    ASSERT_EQ(e.curSection, 2);
    EXPECT_TRUE(log.contains("naw im not null"));
    // SHIFT moves by four: 2 + 4 = 6 is past the last index, 3. With the earlier move to -1 that
    // makes two refusals.
    chord(FlxKey::SHIFT, FlxKey::RIGHT);
    EXPECT_TRUE(log.contains("changing section6"));
    EXPECT_EQ(log.count("bro wtf I AM NULL"), 2);
    EXPECT_EQ(e.curSection, 2);
    // The same at the other end: 2 - 4 = -2 is refused.
    chord(FlxKey::SHIFT, FlxKey::A);
    EXPECT_EQ(e.curSection, 2);
}

TEST_F(EditorTest, PlayingMusicMovesOnASectionAtATimeAndAddsOneAtTheEnd) {
    ChartingState& e = open(chart("Cobblewick", 100, {{}}));
    ASSERT_EQ(e._song->notes.size(), 2u);
    tap(FlxKey::SPACE);
    ASSERT_TRUE(flixel::FlxG::sound.music->playing());
    // One counter bounds both loops, so music that does not advance ends in a failed check and not
    // in an endless test. At 120 frames a second the limits are 5 and 10 seconds, while the
    // sections end at 2.4 and 4.8.
    int frames = 0;
    while (e.curSection == 0 && frames++ < 600) step();
    ASSERT_EQ(e.curSection, 1);
    EXPECT_GE(e.curStep, 16);
    EXPECT_EQ(e.curBeat % 4, 0);
    // Section 0 ends at 16 * 150 = 2400 ms; two frames of slack are allowed for noticing it.
    EXPECT_LE(flixel::FlxG::sound.music->time(), 2400 + 2 * 1000.0 / 120) << "on the first frame at step 16";
    EXPECT_TRUE(flixel::FlxG::sound.music->playing()) << "the music keeps playing";
    while (e.curSection == 1 && frames++ < 1200) step();
    EXPECT_EQ(e.curSection, 2);
    // The chart's one section and the appended one are used up at 4800 ms, so a third has to be
    // made.
    EXPECT_EQ(e._song->notes.size(), 3u) << "a section is added past the end";
}

TEST_F(EditorTest, CopiesTakeAnySectionDistance) {
    // 100 bpm, 16 steps: a section is 2400 ms.
    auto song = chart("Test", 100, {{{100, 1, 0}}, {{2500, 2, 0}}, {{4900, 3, 0}}, {}});
    // The section written to is the larger of shown and distance, and the source lies distance
    // sections before it. Shown 1 with distance 3 copies section 0 into section 3, three sections
    // or 7200 ms later. A negative distance reaches forward: shown 0 with -2 reads section 2 and
    // moves its note back by 4800 ms.
    struct Case {
        const char* name;
        int shown;
        int distance;
        int target;
        Entries expected;
    };
    const std::vector<Case> cases = {
        {"last section", 3, 1, 3, {{4900 + 2400, 3, 0}}},
        {"more than the shown index", 1, 3, 3, {{100 + 3 * 2400, 1, 0}}},
        {"a later section", 0, -2, 0, {{100, 1, 0}, {4900 - 4800, 3, 0}}},
        {"onto itself", 1, 0, 1, {{2500, 2, 0}, {2500, 2, 0}}},
        {"no such section", 1, 9, 1, {{2500, 2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own copy, because opening appends a section and the copy adds notes.
        auto copy = std::make_shared<Song>(*song);
        ChartingState& e = open(copy);
        e.curSection = c.shown;
        e.copySection(c.distance);
        EXPECT_EQ(entries(c.target), c.expected);
        // The old game is destroyed before the next is built; a plain assignment would have both
        // alive for a moment.
        game.reset();
        game = std::make_unique<flixel::HeadlessGame>();
    }
}

TEST_F(EditorTest, TheCopyButtonUsesTheCopyStepper) {
    ChartingState& e = open(chart("Test", 100, {{{100, 1, 0}}, {}}));
    // Section 1 is shown and the stepper is left untouched, so the copy comes from section 0: 100
    // + 2400 = 2500 ms.
    tap(FlxKey::RIGHT);
    e.UI_box->set_selected_tab(1);
    step();
    // "Copy last section" at (10, 130) of the Section tab.
    click(640 + 10 + 20, 20 + 20 + 130 + 10);
    EXPECT_EQ(entries(1), (Entries{{2500, 1, 0}}));
}

TEST_F(EditorTest, SwapTradesHalvesInWholeNumbers) {
    ChartingState& e = open(chart("Test", 100, {{{1000.75, 2, 150.5}, {1200, 6, 0}}}));
    e.swapSection();
    // Data moves by four within eight, so 2 becomes 6 and 6 becomes 2. Times and sustains lose
    // their fraction and are not rounded up: 1000.75 becomes 1000.
    EXPECT_EQ(entries(), (Entries{{1000, 6, 150}, {1200, 2, 0}}));
}

TEST_F(EditorTest, ClearEmptiesTheSectionAndResetEveryOne) {
    ChartingState& e = open(chart("Test", 100, {{{100, 1, 0}}, {{2500, 2, 0}}, {}}));
    e.curSection = 1;
    e.clearSection();
    EXPECT_TRUE(entries(1).empty());
    EXPECT_EQ(entries(0).size(), 1u);
    // Section 1 gets a note again, so the reset has two filled sections to empty, and the music is
    // moved to show that it goes back to the start.
    e._song->notes[1].sectionNotes.push_back({2600, 3, 0});
    flixel::FlxG::sound.music->setTime(3000);
    e.clearAllSections();
    // Three sections from the chart and the one appended by opening.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(entries(i).empty()) << i;
    EXPECT_EQ(e.curSection, 0);
    EXPECT_EQ(flixel::FlxG::sound.music->time(), 0);
}

} // namespace
} // namespace editor_test
