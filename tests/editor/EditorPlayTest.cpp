// The hand-over between the play screen and the editor.
#include "EditorTestSupport.h"

#include "PlayRunner.h"

namespace editor_test {
namespace {

TEST_F(EditorTest, AMissingInstrumentalGivesASilentEditorThatStillEdits) {
    ChartingState& e = open(chart("No Such Song", 100, {{}}));
    ASSERT_NE(flixel::FlxG::sound.music, nullptr);
    EXPECT_EQ(flixel::FlxG::sound.music->length(), 0);
    // The track has length 0. Starting it and running ten frames must not disturb the editor, so
    // the click below still has to become a note at 150 ms.
    tap(FlxKey::SPACE);
    step(10);
    // Column 2, and y 60 is the centre of row 1, which is 150 ms.
    const auto p = toScreen(2 * 40 + 20, 60);
    click(p.x, p.y);
    EXPECT_EQ(entries(), (Entries{{150, 2, 0}}));
    (void)e;
}

TEST_F(EditorTest, AChartNameThatWouldLeaveTheSongsFolderGetsSilentTracks) {
    // The capture has to exist before the editor opens, because the tracks are loaded during the
    // opening.
    LogCapture log;
    open(chart("../../secret", 100, {{}}));
    EXPECT_TRUE(log.contains("not loaded"));
    EXPECT_FALSE(log.contains("Missing sound")) << "no file was looked for";
    EXPECT_EQ(flixel::FlxG::sound.music->length(), 0);
}

TEST_F(EditorTest, PlayTestHandsTheSameRecordToANewPlayScreen) {
    // The test keeps its own pointer to the record so that it can compare identity at the end; a
    // copy with equal contents would not pass.
    auto song = chart("Cobblewick", 100, {{{600, 1, 0}}, {}, {}});
    song->player2 = "ulvo";
    ChartingState& e = open(song);
    tap(FlxKey::RIGHT);
    // The music has to be running here, or the check that ENTER stops it would prove nothing.
    tap(FlxKey::SPACE);
    ASSERT_EQ(e.curSection, 1);
    game->platform.pushKey(FlxKey::ENTER, true);
    step();
    EXPECT_FALSE(flixel::FlxG::sound.music->playing());
    // ENTER's own frame stops the music; the new play screen is looked for after one more.
    step();
    auto* play = dynamic_cast<PlayState*>(flixel::FlxG::state());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(PlayState::SONG.get(), song.get());
    // The section shown when ENTER was pressed is remembered, so that the editor can reopen there.
    EXPECT_EQ(ChartingState::lastSection, 1);
}

// From a real play screen: key 7 opens the editor on the playing chart.
TEST_F(EditorTest, KeySevenOpensTheEditorOnEveryPackChart) {
    struct Chart {
        const char* song;
        int difficulty;
    };
    std::vector<Chart> charts;
    // Five songs at three difficulties make fifteen charts.
    for (const char* song : {"Cobblewick", "Hollowmere", "Quillbrand", "Emberlock", "Brackenfell"})
        for (int difficulty : {0, 1, 2}) charts.push_back({song, difficulty});
    // PlayRunner brings its own game, and FlxG is static state that two games would share, so the
    // fixture's game goes first.
    game.reset();
    for (const Chart& c : charts) {
        SCOPED_TRACE(std::string(c.song) + " " + std::to_string(c.difficulty));
        PlayRunner runner;
        PlayRunner::Options options;
        options.song = c.song;
        options.difficulty = c.difficulty;
        ASSERT_TRUE(runner.start(options));
        for (int i = 0; i < 30; ++i) runner.step();
        // Set after the play screen has started and before the key, so this is the value the
        // editor reads when it opens.
        ChartingState::lastSection = 2;
        const std::shared_ptr<Song> playing = PlayState::SONG;
        // Counted before the key is pressed, since opening the editor appends a section to this
        // same record.
        const size_t sections = playing->notes.size();
        runner.game().platform.pushKey(FlxKey::SEVEN, true);
        runner.game().step(2);
        auto* e = dynamic_cast<ChartingState*>(flixel::FlxG::state());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->_song.get(), playing.get());
        EXPECT_EQ(e->curSection, 2) << "back at the section play-testing left";
        EXPECT_EQ(playing->notes.size(), sections + 1);
        // The play screen's script must be gone once the editor has taken over.
        EXPECT_EQ(PlayState::lua, nullptr);
        const auto presence = DiscordClient::latestPresence();
        ASSERT_TRUE(presence);
        EXPECT_EQ(presence->details, "Chart Editor");
        EXPECT_FALSE(presence->state);
        EXPECT_FALSE(presence->smallImageKey);
        EXPECT_GT(presence->startTimestamp, 0);
        runner.finish();
    }
    // The fixture's game was dropped above, so it gets a new one once the last runner has
    // finished.
    game = std::make_unique<flixel::HeadlessGame>();
}

} // namespace
} // namespace editor_test
