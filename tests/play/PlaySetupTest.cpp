/*
 * Starts play screens on small charts, and on the pack's own songs, and checks what set-up leaves
 * behind: stage, characters, notes, arrows, offset and song-position bar. A test fills the
 * options, start() builds the screen from them, and the test then reads PlayState, stepping on at
 * 120 steps a second where something has to move or fade. Much of PlayState is static and outlives
 * a runner, so tests that depend on such a value set it in the prepare hook. Offset markers are
 * files under assets/data, so tests that need them lay them out before start().
 */
#include "PlaySupport.h"

#include "OffsetMarker.h"

#include <nlohmann/json.hpp>

#include "BackgroundDancer.h"
#include "BackgroundGirls.h"
#include "Boyfriend.h"
#include "Character.h"
#include "Highscore.h"
#include "app/FlxG.h"
#include "display/FlxBar.h"
#include "display/FlxCamera.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"

using namespace playtest;

namespace {

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new PlayEnvironment);

// The single note is the player's, in lane 0, and comes at 2000 ms, which leaves room to step
// through the count-in before anything has to be hit. The opponent is written into the finished
// chart.
std::shared_ptr<Song> oneNoteChart(const std::string& name, const std::string& opponent = "ulvo") {
    auto chart = ChartBuilder(name).section(true, {{2000, 0}}).build();
    chart->player2 = opponent;
    return chart;
}

} // namespace

// The song name is matched without regard to case ("eggnog" and "COBBLEWICK" find their stages)
// but only as a whole: "Emberlock Remix" gets the default stage, as does an empty name. The
// girlfriend follows from the stage, so both Christmas stages share one and both school stages
// another.
TEST(PlaySetup, StageCameraZoomAndGirlfriendBySongName) {
    struct Case {
        std::string song;
        std::string stage;
        double zoom;
        std::string gf;
    };
    const Case cases[] = {
        {"Cocoa", "mall", 0.8, "gf-christmas"},
        {"eggnog", "mall", 0.8, "gf-christmas"},
        {"Emberlock", "spookychurch", 0.65, "gf"},
        {"Spookeez", "spooky", 1.05, "gf"},
        {"COBBLEWICK", "normalchurch", 0.65, "gf"},
        {"Pico", "philly", 1.05, "gf"},
        {"Satin-Panties", "limo", 0.9, "gf-car"},
        {"Roses", "school", 1.05, "gf-pixel"},
        {"Thorns", "schoolEvil", 1.05, "gf-pixel"},
        {"Winter-Horrorland", "mallEvil", 1.05, "gf-christmas"},
        {"hollowmere", "hollowmerechurch", 0.65, "gf"},
        {"Brackenfell", "selchurch", 0.6, "gf"},
        {"QuillBrand", "okchurch", 0.65, "gf"},
        {"Tutorial", "stage", 0.9, "gf"},
        {"", "stage", 0.9, "gf"},
        {"Emberlock Remix", "stage", 0.9, "gf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("song \"" + c.song + "\"");
        PlayRunner runner;
        ASSERT_TRUE(runner.start(optionsFor(oneNoteChart(c.song))));
        PlayState& play = runner.playState();
        EXPECT_EQ(PlayState::curStage, c.stage);
        EXPECT_DOUBLE_EQ(play.defaultCamZoom, c.zoom);
        // The camera has a zoom of its own beside defaultCamZoom. It has to start at the stage's
        // value, or the song would open with a visible zoom.
        EXPECT_DOUBLE_EQ(flixel::FlxG::camera->zoom, c.zoom);
        EXPECT_EQ(play.gf->curCharacter, c.gf);
        runner.step();
        EXPECT_EQ(runner.outcome(), "");
    }
}

// Turning distractions off changes only what is added to the screen. The objects are made either
// way, so code that reaches for the train or the dancers finds a pointer in both settings.
TEST(PlaySetup, DistractionsOffBuildsButDoesNotShowTheStageExtras) {
    struct Case {
        std::string song;
        // A function instead of a pointer, because the object exists only once start() has built
        // the play screen. The casts give all the lambdas one return type.
        std::function<std::shared_ptr<flixel::FlxBasic>(PlayState&)> extra;
    };
    const Case cases[] = {
        {"Pico", [](PlayState& p) { return std::static_pointer_cast<flixel::FlxBasic>(p.phillyTrain); }},
        {"Pico", [](PlayState& p) { return std::static_pointer_cast<flixel::FlxBasic>(p.phillyCityLights); }},
        {"Milf", [](PlayState& p) { return std::static_pointer_cast<flixel::FlxBasic>(p.grpLimoDancers); }},
        {"Cocoa", [](PlayState& p) { return std::static_pointer_cast<flixel::FlxBasic>(p.santa); }},
        {"Cocoa", [](PlayState& p) { return std::static_pointer_cast<flixel::FlxBasic>(p.upperBoppers); }},
        {"Senpai", [](PlayState& p) { return std::static_pointer_cast<flixel::FlxBasic>(p.bgGirls); }},
    };
    for (bool distractions : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.song + (distractions ? " with" : " without") + " distractions");
            PlayRunner runner;
            auto options = optionsFor(oneNoteChart(c.song));
            options.settings = {{"distractions", distractions}};
            ASSERT_TRUE(runner.start(options));
            auto object = c.extra(runner.playState());
            // Checked before contains(), so that an extra that was never built cannot pass for one
            // that is merely hidden.
            ASSERT_TRUE(object);
            EXPECT_EQ(runner.playState().contains(object), distractions);
        }
    }
    // The limo itself always stands between the girlfriend and the opponent.
    PlayRunner runner;
    ASSERT_TRUE(runner.start(optionsFor(oneNoteChart("High"))));
    PlayState& play = runner.playState();
    auto& m = play.members;
    // The position in the member list is the drawing order, so a lower index is further back. An
    // object that is not in the list gets the list's size as its index, so a missing limo would
    // fail the comparison with the opponent.
    auto at = [&](const std::shared_ptr<flixel::FlxBasic>& o) { return std::find(m.begin(), m.end(), o) - m.begin(); };
    EXPECT_LT(at(play.gf), at(play.limo));
    EXPECT_LT(at(play.limo), at(play.dad));
    EXPECT_LT(at(play.dad), at(play.boyfriend));
}

// dx and dy are the camera's distance from the middle of an opponent standing at (100, 100). An
// opponent "gf" takes the girlfriend's place and hides her, and only in story mode does the camera
// then start 600 px further left.
TEST(PlaySetup, OpponentPlacementAndCameraStart) {
    struct Case {
        std::string opponent;
        std::string song;
        bool story;
        double dx, dy;
    };
    const Case cases[] = {
        {"bonus", "Fixture", false, 100, 409},
        {"ulvo", "Fixture", false, 0, 409},
        {"tavishe-dark", "Fixture", false, 0, 409},
        {"tavishe", "Fixture", false, 0, 409},
        {"tavishe-lucifer", "Fixture", false, 0, 0},
        {"gf", "Fixture", false, 0, 0},
        {"gf", "Fixture", true, -600, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opponent + (c.story ? " in story mode" : ""));
        // A character of the same kind built apart from the play screen gives the midpoint, so the
        // expected values follow the size of its graphic and need no number for each opponent. The
        // position has to stay (100, 100), since the offsets in the table are measured from it.
        const flixel::FlxPoint mid = Character(100, 100, c.opponent).getGraphicMidpoint();
        PlayRunner runner;
        auto options = optionsFor(oneNoteChart(c.song, c.opponent));
        options.prepare = [&] {
            PlayState::isStoryMode = c.story;
            PlayState::storyPlaylist = {c.song};
        };
        ASSERT_TRUE(runner.start(options));
        PlayState& play = runner.playState();
        EXPECT_DOUBLE_EQ(play.camFollow->x, mid.x + c.dx);
        EXPECT_DOUBLE_EQ(play.camFollow->y, mid.y + c.dy);
        if (c.opponent == "gf") {
            EXPECT_FALSE(play.gf->visible);
            EXPECT_DOUBLE_EQ(play.dad->x, play.gf->x);
            EXPECT_DOUBLE_EQ(play.dad->y, play.gf->y);
        }
    }
}

// These are final positions, after the stage has moved everyone from the default places. The
// girlfriend is hidden here by the stage itself, as the opponent is "bonus" and not "gf".
TEST(PlaySetup, ChurchStagesMoveTheCharacters) {
    PlayRunner runner;
    ASSERT_TRUE(runner.start(optionsFor(oneNoteChart("Brackenfell", "bonus"))));
    PlayState& play = runner.playState();
    EXPECT_FALSE(play.gf->visible);
    EXPECT_DOUBLE_EQ(play.gf->x, 50);
    EXPECT_DOUBLE_EQ(play.gf->y, 630);
    EXPECT_DOUBLE_EQ(play.boyfriend->x, 570);
    EXPECT_DOUBLE_EQ(play.boyfriend->y, 900);
    EXPECT_DOUBLE_EQ(play.dad->x, -265);
    EXPECT_DOUBLE_EQ(play.dad->y, 600);

    // On "spookychurch" the opponent is put at (-750, 100) and floats towards (-600, 200).
    PlayRunner ember;
    ASSERT_TRUE(ember.start(optionsFor(oneNoteChart("Emberlock", "ulvo"))));
    EXPECT_DOUBLE_EQ(ember.playState().dad->x, -750);
    EXPECT_DOUBLE_EQ(ember.playState().dad->y, 100);
    // Five seconds at 120 steps a second, and two steps to spare. The floating has to have reached
    // its end by then: a tolerance of 1e-6 does not accept a position still on the way.
    for (int i = 0; i < 120 * 5 + 2; ++i) ember.step();
    EXPECT_NEAR(ember.playState().dad->x, -600, 1e-6);
    EXPECT_NEAR(ember.playState().dad->y, 200, 1e-6);
}

// No chart is handed over here, so each song is loaded by its name and difficulty, which also
// tests that its files are there and can be read.
TEST(PlaySetup, EveryPackSongOpensInBothDifficulties) {
    for (const char* song : {"Cobblewick", "Hollowmere", "Quillbrand", "Emberlock", "Brackenfell", "Tutorial"}) {
        for (int difficulty : {0, 1}) {
            SCOPED_TRACE(std::string(song) + " difficulty " + std::to_string(difficulty));
            dataFolder(CoolUtil::toLower(song), {"0.offset"});
            PlayRunner runner;
            PlayRunner::Options options;
            options.song = song;
            options.difficulty = difficulty;
            ASSERT_TRUE(runner.start(options));
            PlayState& play = runner.playState();
            const Song& chart = *PlayState::SONG;
            EXPECT_EQ(chart.song, song);

            // One note per chart entry and one per whole step of its hold.
            const double step = 60000.0 / std::trunc(chart.bpm) / 4;
            // Each entry counts once for its head, and a negative sustain adds nothing because of
            // the lower bound of 0.
            size_t expected = 0;
            for (const Section& s : chart.notes)
                for (const SectionNote& n : s.sectionNotes)
                    expected += 1 + static_cast<size_t>(std::max(0.0, std::floor(n.sustainLength / step)));
            // Notes close to the start may already have moved from unspawnNotes to the notes
            // group, so only the sum of both is fixed.
            EXPECT_EQ(play.unspawnNotes.size() + play.notes->members.size(), expected);
            // Notes at the same time are allowed in either order: the check fails only where a
            // note is earlier than the one before it.
            EXPECT_TRUE(std::is_sorted(play.unspawnNotes.begin(), play.unspawnNotes.end(),
                                       [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; }));
            EXPECT_EQ(play.strumLineNotes->members.size(), 8u);
            EXPECT_EQ(play.playerStrums->members.size(), 4u);
            EXPECT_TRUE(play.startedCountdown);
            EXPECT_TRUE(play.vocals->loaded());
            for (int i = 0; i < 10; ++i) runner.step();
            EXPECT_EQ(runner.outcome(), "");
        }
    }
}

// The lane is the note data modulo 4. Data of 0 to 3 belongs to the side the section names, 4 to 7
// to the other side. The chart is written as JSON because the last section has to lack its key,
// which then counts as false.
TEST(PlaySetup, NoteLaneAndSideFromNoteDataAndTheSection) {
    // The third section has no "mustHitSection" at all.
    auto parsed = Song::parseJSONshit(R"({"song": {"song": "Sides", "bpm": 100, "speed": 1, "needsVoices": false,
        "player1": "bf", "player2": "ulvo", "notes": [
        {"lengthInSteps": 16, "mustHitSection": true, "sectionNotes": [[100, 0, 0], [200, 5, 0], [300, 7, 0]]},
        {"lengthInSteps": 16, "mustHitSection": false, "sectionNotes": [[400, 1, 0], [500, 6, 0]]},
        {"lengthInSteps": 16, "sectionNotes": [[600, 3, 0], [700, 4, 0]]}]}})");
    ASSERT_TRUE(parsed) << parsed.error();
    struct Expect {
        double time;
        int lane;
        bool player;
    };
    // Worked through: 5 in a player's section is lane 5 - 4 = 1 on the opponent's side, while 6 in
    // an opponent's section is lane 2 on the player's. In the section without the key, 3 stays
    // with the opponent and 4 becomes the player's lane 0.
    const Expect expected[] = {{100, 0, true},  {200, 1, false}, {300, 3, false}, {400, 1, false},
                               {500, 2, true},  {600, 3, false}, {700, 0, true}};
    PlayRunner runner;
    ASSERT_TRUE(runner.start(optionsFor(std::make_shared<Song>(parsed.value()))));
    const auto& notes = runner.playState().unspawnNotes;
    ASSERT_EQ(notes.size(), std::size(expected));
    for (size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE("note at " + std::to_string(expected[i].time));
        EXPECT_DOUBLE_EQ(notes[i]->strumTime, expected[i].time);
        EXPECT_EQ(notes[i]->noteData, expected[i].lane);
        EXPECT_EQ(notes[i]->mustPress, expected[i].player);
        // Lanes are 112 px apart and the player's side lies 640 px to the right, so the note at
        // 500 ms, lane 2 of the player, stands at 50 + 224 + 640 = 914.
        EXPECT_DOUBLE_EQ(notes[i]->x, 50 + 112.0 * expected[i].lane + (expected[i].player ? 640 : 0));
    }
}

// Only whole steps make a piece, and the first lies one step after the head. A hold of 299 ms from
// 1000 has one piece at 1150; one more millisecond adds the piece at 1300.
TEST(PlaySetup, SustainPiecesOnePerWholeStep) {
    // 100 beats a minute: one step is 150 ms.
    struct Case {
        double sustain;
        std::vector<double> pieces;
    };
    const Case cases[] = {
        {0, {}}, {149, {}}, {150, {1150}}, {299, {1150}}, {300, {1150, 1300}}, {435, {1150, 1300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sustain " + std::to_string(c.sustain));
        PlayRunner runner;
        // Data 6 in an opponent's section is the player's lane 2, so the pieces are also shown to
        // take over lane and side from their head.
        ASSERT_TRUE(runner.start(optionsFor(ChartBuilder("Holds").section(false, {{1000, 6, c.sustain}}).build())));
        const auto& notes = runner.playState().unspawnNotes;
        ASSERT_EQ(notes.size(), 1 + c.pieces.size());
        const Note* previous = notes[0].get();
        EXPECT_FALSE(previous->isSustainNote);
        // The head keeps the full length from the chart, even the part too short for a piece: 435
        // stays 435 although its two pieces cover 300.
        EXPECT_DOUBLE_EQ(previous->sustainLength, c.sustain);
        for (size_t k = 0; k < c.pieces.size(); ++k) {
            const Note& piece = *notes[k + 1];
            EXPECT_TRUE(piece.isSustainNote);
            EXPECT_DOUBLE_EQ(piece.strumTime, c.pieces[k]);
            EXPECT_EQ(piece.noteData, 2);
            EXPECT_TRUE(piece.mustPress);
            // The pieces form a chain: the first points back to the head, each later one to the
            // piece before it.
            EXPECT_EQ(piece.prevNote, previous);
            previous = &piece;
        }
    }
}

// A hold may not make more than 65536 pieces, whatever length the chart claims. Both long holds
// are cut, yet the log gets a single line with their number and the longest length, so a chart
// full of such holds does not flood it.
TEST(PlaySetup, EndlessHoldsAreCutWithOneLineForTheChart) {
    // Two holds far beyond the cut and one that fits, in a section long enough to hold them.
    auto chart = ChartBuilder("Endless").section(true, {{0, 0, 1e12}, {500, 1, 1e300}, {1000, 2, 300}}).build();
    // With the usual 16 steps the section would end at 2400 ms and the pieces would stop there,
    // long before the cut could be seen.
    chart->notes[0].lengthInSteps = 1e9;
    LogCapture log;
    PlayRunner runner;
    ASSERT_TRUE(runner.start(optionsFor(chart)));
    // Three heads, two holds of 65536 pieces and the two pieces of the 300 ms hold: 131077 notes.
    EXPECT_EQ(runner.playState().unspawnNotes.size(), 3 + 2 * 65536 + 2u);
    ASSERT_EQ(log.count("cut to"), 1);
    EXPECT_TRUE(log.contains("chart of Endless: 2 hold(s) cut to 65536 pieces each (the longest 1e+300 ms)"));
}

// Three limits act on holds: the cut for a single hold, the end of the song, and a budget for the
// whole chart. Heads do not count as pieces.
TEST(PlaySetup, HoldPiecesStopAtTheSongsEndAndTheChartsBudget) {
    struct Case {
        std::string name;
        // Sections of this many steps (150 ms each at 100 beats a minute).
        double sectionSteps;
        std::vector<ChartNote> notes;
        size_t pieces;
        std::string logged;
    };
    const double BUDGET = PlayState::MAX_CHART_PIECES;
    // In the first case 5000 ms are 33 whole steps of 150 ms. The pieces run from 1150 to 2350,
    // which is 9, and the other 24 would lie beyond 2400. The second hold adds 2150 and 2300. In
    // the second case 1300 ms give 8 pieces, the last at 2200, so nothing is logged. In the third,
    // eight holds ask for 524288 pieces after their cut, twice the budget of 262144.
    const Case cases[] = {
        // No instrumental: the song can end no later than its one section, at 2400 ms.
        {"past the end", 16, {{1000, 0, 5000}, {2000, 1, 300}}, 9 + 2, "24 hold pieces past the song's end at 2400 ms left out"},
        {"all inside", 16, {{1000, 0, 1300}}, 8, ""},
        // Eight holds of 65,536 pieces each: the first four fill the budget.
        {"over the budget",
         1e9,
         {{0, 0, 1e12}, {0, 1, 1e12}, {0, 2, 1e12}, {0, 3, 1e12}, {0, 4, 1e12}, {0, 5, 1e12}, {0, 6, 1e12}, {0, 7, 1e12}},
         size_t(BUDGET),
         "8 hold(s) cut to 65536 pieces each (the longest 1000000000000 ms), 262144 hold pieces over the chart's 262144 left "
         "out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto chart = ChartBuilder("Budget").section(true, c.notes).build();
        chart->notes[0].lengthInSteps = c.sectionSteps;
        LogCapture log;
        PlayRunner runner;
        ASSERT_TRUE(runner.start(optionsFor(chart)));
        size_t pieces = 0;
        double last = 0;
        for (const auto& note : runner.playState().unspawnNotes) {
            pieces += note->isSustainNote;
            last = std::max(last, note->strumTime);
        }
        EXPECT_EQ(pieces, c.pieces);
        // Holds for heads as well as pieces, since last is taken over all the notes.
        EXPECT_LE(last, runner.playState().sectionsEnd);
        if (c.logged.empty()) EXPECT_FALSE(log.contains("chart of Budget")) << log.lines.back();
        else EXPECT_TRUE(log.contains("chart of Budget: " + c.logged)) << log.lines.back();
    }
}

// The offset of a song is the name of a file in its data folder. A name that is a number replaces
// the current offset; without one, the current offset stays and a marker is written for it. Names
// that are not numbers are passed over and left where they are, and a missing folder is not
// created.
TEST(PlaySetup, OffsetMarkerIsReadOrWritten) {
    struct Case {
        std::string name;
        std::vector<std::string> files;
        bool makeFolder;
        // songOffset is static, so this stands for what the previous song left there. It matters
        // only in the cases without a usable marker.
        double before;
        double after;
        // Files expected afterwards (sorted); empty when the folder does not exist.
        std::vector<std::string> folderAfter;
    };
    const Case cases[] = {
        {"found among charts", {"marker-hard.json", "-20.offset", "marker.json"}, true, 0, -20,
         {"-20.offset", "marker-hard.json", "marker.json"}},
        {"none: one is made", {"marker-hard.json"}, true, 0, 0, {"0.offset", "marker-hard.json"}},
        {"none: the last song's offset carries over", {"marker.json"}, true, 15, 15, {"15.offset", "marker.json"}},
        {"a fraction keeps its digits", {}, true, -12.5, -12.5, {"-12.5.offset"}},
        {"a name that is not a number is skipped", {"abc.offset", "7.offset"}, true, 0, 7, {"7.offset", "abc.offset"}},
        {"only a bad name: one is made", {"abc.offset"}, true, 3, 3, {"3.offset", "abc.offset"}},
        {"no data folder", {}, false, 4, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path folder = fs::path("assets/data/marker");
        std::error_code ec;
        // Clears what the case before left; its "-20.offset" would otherwise be found by the next
        // case, which expects none. The error code keeps a folder that does not exist from
        // throwing.
        fs::remove_all(folder, ec);
        if (c.makeFolder) dataFolder("marker", c.files);
        PlayRunner runner;
        PlayRunner::Options options;
        options.song = "Marker";
        options.chart = ChartBuilder("Marker").section(true, {{100, 0}}).build();
        // As an earlier song of the same run leaves it.
        options.prepare = [&] { PlayState::songOffset = c.before; };
        ASSERT_TRUE(runner.start(options));
        EXPECT_DOUBLE_EQ(PlayState::songOffset, c.after);
        EXPECT_EQ(listFolder(folder), c.folderAfter);
        // A marker written here is an empty file.
        for (const std::string& f : c.folderAfter) {
            // A marker that is not among the files laid out by the case must have been written by
            // the game.
            if (f.ends_with(".offset") && std::find(c.files.begin(), c.files.end(), f) == c.files.end()) {
                EXPECT_EQ(fs::file_size(folder / f), 0u) << f;
            }
        }
    }
}

// An offset longer than the song is still used as it is, only with a line in the log. That line
// gives the size without its sign and the direction in words: -2500 becomes "2500 ms earlier".
// 2000 stays below the 2400 ms of the song and is not mentioned.
TEST(PlaySetup, AnOffsetBeyondTheSongIsPlayedAndNamed) {
    struct Case {
        std::string marker;
        // The line expected after the marker's path; empty for none.
        std::string logged;
    };
    // One section of 2,400 ms and no instrumental.
    const Case cases[] = {
        {"1e308.offset", " moves every note 1e+308 ms later, more than the song's 2400 ms"},
        {"-1e308.offset", " moves every note 1e+308 ms earlier, more than the song's 2400 ms"},
        {"-2500.offset", " moves every note 2500 ms earlier, more than the song's 2400 ms"},
        {"2000.offset", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        dataFolder("far", {c.marker});
        LogCapture log;
        PlayRunner runner;
        PlayRunner::Options options;
        options.song = "Far";
        options.chart = ChartBuilder("Far").section(true, {{100, 0}}).build();
        ASSERT_TRUE(runner.start(options));
        // The expected value comes from the marker's own name, which has to be a number for the
        // dereference; every name in the table is one.
        EXPECT_DOUBLE_EQ(PlayState::songOffset, *OffsetMarker::parseName(c.marker));
        const std::string path = "offset file assets/data/far/" + c.marker;
        if (c.logged.empty()) EXPECT_FALSE(log.contains("moves every note"));
        else EXPECT_EQ(log.count(path + c.logged), 1) << log.lines.back();
    }
}

// The player's setting and the song's marker are added up, here 5 - 20 = -15, so 100 becomes 85
// and 1000 becomes 985. The lower bound of 0 applies to each note by itself and does not move the
// others.
TEST(PlaySetup, OffsetsAreAddedToNoteTimes) {
    dataFolder("shifted", {"-20.offset"});
    PlayRunner runner;
    PlayRunner::Options options;
    options.song = "Shifted";
    options.chart = ChartBuilder("Shifted").section(true, {{10, 0}, {100, 1}, {1000, 2}}).build();
    options.settings = {{"offset", 5}};
    ASSERT_TRUE(runner.start(options));
    const auto& notes = runner.playState().unspawnNotes;
    ASSERT_EQ(notes.size(), 3u);
    // 10 + 5 - 20 is below zero: the note is played at 0, not at -5.
    EXPECT_DOUBLE_EQ(notes[0]->strumTime, 0);
    EXPECT_DOUBLE_EQ(notes[1]->strumTime, 85);
    EXPECT_DOUBLE_EQ(notes[2]->strumTime, 985);
}

// A song name becomes part of a path, so one with a separator or made of dots could lead out of
// the data folder. Such a song still starts, but no marker is read or written for it and no
// modchart runs.
TEST(PlaySetup, SongNamesThatAreNoFolderTouchNoFile) {
    for (const char* name : {"../escape", "a/b", ".."}) {
        SCOPED_TRACE(name);
        LogCapture log;
        PlayRunner runner;
        PlayRunner::Options options;
        options.song = name;
        options.chart = ChartBuilder(name).section(true, {{100, 0}}).build();
        // A value other than 0 shows that the offset was left alone and not reset.
        options.prepare = [] { PlayState::songOffset = 9; };
        ASSERT_TRUE(runner.start(options));
        EXPECT_DOUBLE_EQ(PlayState::songOffset, 9);
        EXPECT_FALSE(runner.playState().executeModchart);
        EXPECT_FALSE(fs::exists("assets/escape"));
        EXPECT_FALSE(fs::exists("assets/data/9.offset"));
        EXPECT_TRUE(log.contains("cannot be used in a file path"));
        for (int i = 0; i < 5; ++i) runner.step();
    }
}

// The first four arrows are the opponent's and the last four the player's. Story mode shows them
// in place at once, free play lets them drop in and fade, and both have to end in the same
// positions.
TEST(PlaySetup, StrumArrowsStandInTheirLanes) {
    struct Case {
        bool downscroll;
        bool story;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.downscroll ? "downscroll" : "upscroll") + (c.story ? ", story" : ", free play"));
        PlayRunner runner;
        auto options = optionsFor(oneNoteChart("Arrows"));
        options.settings = {{"downscroll", c.downscroll}};
        options.prepare = [&] {
            PlayState::isStoryMode = c.story;
            PlayState::storyPlaylist = {"Arrows"};
        };
        ASSERT_TRUE(runner.start(options));
        PlayState& play = runner.playState();
        const double y = c.downscroll ? 555 : 50;
        auto& arrows = play.strumLineNotes->members;
        ASSERT_EQ(arrows.size(), 8u);
        if (c.story) {
            for (auto& a : arrows) {
                EXPECT_DOUBLE_EQ(a->y, y);
                EXPECT_DOUBLE_EQ(a->alpha, 1);
            }
        } else {
            // Fading in from 10 px above, the last arrow done 2.1 s after the start.
            EXPECT_DOUBLE_EQ(arrows[0]->y, y - 10);
            EXPECT_DOUBLE_EQ(arrows[0]->alpha, 0);
            // 260 steps are about 2.17 s, just past the end of the last arrow's fade.
            for (int i = 0; i < 120 * 2 + 20; ++i) runner.step();
        }
        for (size_t i = 0; i < 8; ++i) {
            // Arrow 5, for example, is lane 1 of the player: 50 + 112 + 640 = 802, the same x that
            // a note of that lane gets.
            EXPECT_DOUBLE_EQ(arrows[i]->x, 50 + 112.0 * (i % 4) + (i >= 4 ? 640 : 0)) << i;
            EXPECT_NEAR(arrows[i]->y, y, 1e-9) << i;
            EXPECT_NEAR(arrows[i]->alpha, 1, 1e-9) << i;
            // The ID is the lane, 0 to 3 on both sides, so it does not tell the player's arrows
            // from the opponent's.
            EXPECT_EQ(arrows[i]->ID, static_cast<int>(i % 4));
        }
        // The player's group holds the very same objects as the second half of the line, so a
        // change made through one is seen in the other.
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(play.playerStrums->members[i], arrows[i + 4]);
    }
}

// In story mode the cut scene holds back the countdown, and the arrows with it, so right after
// start() there are none. In free play both are there at once. Six seconds later the two ways have
// to be in the same state.
TEST(PlaySetup, EmberlockInStoryModeCountsInAfterItsCutScene) {
    for (bool story : {false, true}) {
        SCOPED_TRACE(story ? "story" : "free play");
        PlayRunner runner;
        auto options = optionsFor(oneNoteChart("Emberlock"));
        options.prepare = [&] {
            PlayState::isStoryMode = story;
            PlayState::storyPlaylist = {"Emberlock"};
        };
        ASSERT_TRUE(runner.start(options));
        PlayState& play = runner.playState();
        EXPECT_EQ(play.startedCountdown, !story);
        EXPECT_EQ(play.strumLineNotes->members.size(), story ? 0u : 8u);
        // The black cover came and went at once.
        EXPECT_FALSE(play.contains(play.blackScreen));
        for (int i = 0; i < 120 * 6 + 2; ++i) runner.step();
        EXPECT_TRUE(play.startedCountdown);
        EXPECT_FALSE(play.inCutscene);
        EXPECT_EQ(play.strumLineNotes->members.size(), 8u);
    }
}

// The song-position bar, when shown: built at set-up for 90 s, then built again at the song's
// start for the song's length, replacing the first one on screen.
TEST(PlaySetup, SongPositionBarIsRebuiltForTheSongsLength) {
    // Counts by address, because contains() could not show that an object was added twice when the
    // bar was rebuilt.
    auto onScreen = [](const PlayState& play, const flixel::FlxBasic* object) {
        return std::ranges::count_if(play.members, [&](const auto& m) { return m.get() == object; });
    };
    for (bool downscroll : {false, true}) {
        SCOPED_TRACE(downscroll ? "downscroll" : "upscroll");
        PlayRunner runner;
        auto options = optionsFor(oneNoteChart("Bar"));
        options.settings = {{"songPosition", true}, {"downscroll", downscroll}};
        ASSERT_TRUE(runner.start(options));
        PlayState& play = runner.playState();
        // With downscroll the bar goes to the bottom, at 648 + 45 = 693.
        const double y = downscroll ? 720 * 0.9 + 45 : 10;
        // The copy keeps the first bar alive after it is replaced. Without it, the new bar might
        // be given the same address and the comparison below would mean nothing.
        auto first = PlayState::songPosBar;
        ASSERT_TRUE(first);
        EXPECT_EQ(first->max(), 90000);
        EXPECT_EQ(first->numDivisions, 100);
        EXPECT_DOUBLE_EQ(PlayState::songPosBG->y, y);

        playUntil(runner, 1);
        ASSERT_TRUE(play.songStarted);
        auto bar = PlayState::songPosBar;
        ASSERT_NE(bar, first);
        // No instrumental: the song lasts until a second after its last note.
        EXPECT_EQ(bar->max(), play.songLength - 1000);
        // The one note is at 2000 ms, so the song lasts 3000 ms and the bar, which ends a second
        // earlier, fills at 2000.
        EXPECT_EQ(bar->max(), 2000);
        EXPECT_EQ(bar->numDivisions, 1000);
        EXPECT_EQ(onScreen(play, first.get()), 0);
        for (const flixel::FlxBasic* part : {static_cast<const flixel::FlxBasic*>(bar.get()),
                                              static_cast<const flixel::FlxBasic*>(PlayState::songPosBG.get()),
                                              static_cast<const flixel::FlxBasic*>(play.songName.get())})
            EXPECT_EQ(onScreen(play, part), 1);
        EXPECT_DOUBLE_EQ(PlayState::songPosBG->y, y);
        EXPECT_DOUBLE_EQ(play.songName->y, y - (downscroll ? 3 : 0));
        EXPECT_EQ(play.songName->text(), "Bar");
        // Each part is drawn by the HUD camera and by no other; the rebuilt ones need it set
        // again, as they are new objects.
        for (auto* sprite : {static_cast<flixel::FlxSprite*>(bar.get()), PlayState::songPosBG.get(),
                             static_cast<flixel::FlxSprite*>(play.songName.get())})
            EXPECT_EQ(sprite->cameras, std::vector<std::shared_ptr<flixel::FlxCamera>>{play.camHUD});
    }
}
