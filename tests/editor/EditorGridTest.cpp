// Clicks on the grid and the time-to-position mapping.
#include "EditorTestSupport.h"

namespace editor_test {
namespace {

TEST_F(EditorTest, ClicksOnEmptyCellsAddNotesAtTheArrowsPlace) {
    struct Case {
        const char* name;
        double bpm;
        int section;
        double length;
        int column;
        double worldY;  // where the pointer is, in the grid
        bool shift;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        // Column 6, row 3 of section 2 at 100 bpm: 2400 + 2400 + 450.
        {"row 3 of section 2", 100, 2, 16, 6, 3 * 40 + 20, false, {5250, 6, 0}},
        // A 32-step section maps the grid's full height onto 16 steps: row 16 is 8 steps in.
        {"32-step section", 150, 0, 32, 1, 16 * 40 + 5, false, {800, 1, 0}},
        {"4-step section", 150, 0, 4, 0, 2 * 40 + 5, false, {800, 0, 0}},
        // With SHIFT the arrow follows the pointer exactly.
        {"shift", 150, 0, 16, 3, 130, true, {130.0 / 640 * 16 * 100, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto song = chart("Test", c.bpm, {{}, {}, {}});
        song->notes[static_cast<size_t>(c.section)].lengthInSteps = c.length;
        ChartingState::lastSection = c.section;
        ChartingState& e = open(song);
        ASSERT_EQ(e.curSection, c.section);
        if (c.shift) game->platform.pushKey(FlxKey::SHIFT, true);
        const flixel::FlxPoint p = toScreen(c.column * 40 + 20, c.worldY);
        click(p.x, p.y);
        if (c.shift) game->platform.pushKey(FlxKey::SHIFT, false);
        step();
        ASSERT_EQ(entries(), Entries{c.expected});
        // Selected, and in the autosave on disk.
        ASSERT_NE(e.selectedEntry(), nullptr);
        EXPECT_EQ(e.selectedEntry()->strumTime, c.expected[0]);
        const auto saved = nlohmann::json::parse(std::ifstream(flixel::FlxG::save.filePath()));
        auto autosaved = Song::parseJSONshit(saved.at("autosave").get<std::string>());
        ASSERT_TRUE(autosaved);
        EXPECT_EQ(autosaved->notes[static_cast<size_t>(c.section)].sectionNotes.size(), 1u);
        game.reset();
        game = std::make_unique<flixel::HeadlessGame>();
    }
}

TEST_F(EditorTest, TheGridsEdgesAreOutside) {
    auto song = chart("Test", 100, {{}});
    ChartingState& e = open(song);
    // Exactly on the left, right, top and bottom edges (strict bounds), and just inside.
    const std::vector<std::pair<double, double>> edges = {{0, 20}, {320, 20}, {20, 0}, {20, 640}};
    for (auto [x, y] : edges) {
        const flixel::FlxPoint p = toScreen(x, y);
        click(p.x, p.y);
    }
    EXPECT_TRUE(entries().empty());
    const flixel::FlxPoint inside = toScreen(0.5, 639.5);
    click(inside.x, inside.y);
    EXPECT_EQ(entries().size(), 1u);
    (void)e;
}

TEST_F(EditorTest, SectionStartTimesCountFourBeatsASection) {
    struct Case {
        const char* name;
        std::function<void(Song&)> shape;
        int section;
        double expected;
    };
    const std::vector<Case> cases = {
        {"a tempo change", [](Song& s) {
             s.notes[1].changeBPM = true;
             s.notes[1].bpm = 200;
         }, 2, 2400 + 1200},
        // Four beats whatever the length.
        {"a 32-step section", [](Song& s) { s.notes[0].lengthInSteps = 32; }, 1, 2400},
        // A stored tempo of 0 is ignored: the previous tempo runs on.
        {"a 0 tempo", [](Song& s) {
             s.notes[1].changeBPM = true;
             s.notes[1].bpm = 0;
         }, 2, 4800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto song = chart("Test", 100, {{}, {}, {}});
        c.shape(*song);
        ChartingState& e = open(song);
        e.curSection = c.section;
        EXPECT_DOUBLE_EQ(e.sectionStartTime(), c.expected);
        e.updateGrid();
        EXPECT_GT(Conductor::bpm, 0) << "the editor never sets a tempo of 0";
        game.reset();
        game = std::make_unique<flixel::HeadlessGame>();
    }
}

TEST_F(EditorTest, NotesAndBarsSitInTheirCells) {
    // 150 bpm: a step is 100 ms.
    auto song = chart("Test", 150, {{{0, 5, 100}, {800, 2, 0}, {300, 9, 0}}});
    ChartingState& e = open(song);
    ASSERT_EQ(e.curRenderedNotes->members.size(), 3u);
    const Note& five = *e.curRenderedNotes->members[0];
    EXPECT_EQ(five.noteData, 1) << "data 5 is the right half's down lane";
    EXPECT_EQ(five.x, 200);
    EXPECT_EQ(five.width, 40);
    EXPECT_EQ(e.curRenderedNotes->members[1]->y, 320);
    EXPECT_EQ(e.curRenderedNotes->members[2]->x, 360) << "data outside 0-7 is drawn in its column, off the grid";
    ASSERT_EQ(e.curRenderedSustains->members.size(), 1u);
    const auto& bar = *e.curRenderedSustains->members[0];
    EXPECT_EQ(bar.x, 200 + 20);
    EXPECT_EQ(bar.y, 40);
    EXPECT_EQ(bar.width, 8);
    EXPECT_EQ(bar.height, 40);
}

// Notes wear the skin of the last stage a play screen chose, and the default one before any.
TEST_F(EditorTest, NotesWearTheLastStagesSkin) {
    struct Case {
        std::string stage;
        std::string picture;
    };
    for (const Case& c : {Case{"", "NOTE_assets.png"}, Case{"school", "arrows-pixels.png"},
                          Case{"spookychurch", "NOTE_assets2.png"}}) {
        SCOPED_TRACE("last stage \"" + c.stage + "\"");
        // As a play screen leaves them: its stage, and its week's level (which reaches the shared art).
        PlayState::curStage = c.stage;
        Paths::setCurrentLevel("week0");
        ChartingState& e = open(chart("Test", 150, {{{0, 1, 0}}}));
        ASSERT_EQ(e.curRenderedNotes->members.size(), 1u);
        const Note& note = *e.curRenderedNotes->members[0];
        ASSERT_TRUE(note.graphic());
        EXPECT_TRUE(note.graphic()->key.ends_with(c.picture)) << note.graphic()->key;
        EXPECT_EQ(note.width, 40);
        game.reset();
        game = std::make_unique<flixel::HeadlessGame>();
    }
}

TEST_F(EditorTest, OddSectionsDrawWithoutNumbersGoingWrong) {
    struct Case {
        double length;
        double time;
        double sustain;
    };
    for (const Case& c : std::vector<Case>{{0, 500, 100}, {-8, 500, 100}, {1e12, -1e15, 1e9}}) {
        SCOPED_TRACE(c.length);
        auto song = chart("Test", 100, {{{c.time, 1, c.sustain}}});
        song->notes[0].lengthInSteps = c.length;
        ChartingState& e = open(song);
        step(3);
        EXPECT_GE(e.gridBG->height, 0);
        EXPECT_TRUE(std::isfinite(e.strumLine->y));
        ASSERT_EQ(e.curRenderedNotes->members.size(), 1u);
        EXPECT_TRUE(std::isfinite(e.curRenderedNotes->members[0]->y));
        EXPECT_TRUE(std::isfinite(e.curRenderedSustains->members[0]->height));
        EXPECT_LE(e.gridBlackLine->pixels()->width() * e.gridBlackLine->pixels()->height(), 1024 * 1024)
            << "no large allocation";
        game.reset();
        game = std::make_unique<flixel::HeadlessGame>();
    }
}

} // namespace
} // namespace editor_test
