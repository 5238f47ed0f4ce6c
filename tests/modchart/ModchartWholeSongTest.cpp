/*
 * Plays one whole song with a Lua script attached and compares the hook calls the script received
 * with what the chart predicts. The script adds a line of text to a global list for its hook
 * calls, except update, which only raises a counter. After the last note the list is read back,
 * split into Call records by parse and walked in order, while notesPerLane works out the expected
 * sing counts from the same chart. The list has to be read before the song completes, because the
 * Lua state is expected to be gone by then.
 */
#include "ModchartSupport.h"

#include <map>
#include <sstream>

#include "Highscore.h"

using namespace modcharttest;

namespace {

// Records every hook call as "<hook> <arguments> step=<curStep> beat=<curBeat>".
const char* RECORDER = R"(
calls = {}
updates = 0
local function record(...)
  local parts = {}
  for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
  parts[#parts + 1] = 'step=' .. tostring(curStep)
  parts[#parts + 1] = 'beat=' .. tostring(curBeat)
  calls[#calls + 1] = table.concat(parts, ' ')
end
function start(song) record('start', song) end
function update(elapsed) updates = updates + 1 end
function beatHit(beat) record('beatHit', beat) end
function stepHit(step) record('stepHit', step) end
function playerOneTurn() record('playerOneTurn') end
function playerTwoTurn() record('playerTwoTurn') end
function playerOneSing(lane, position) record('playerOneSing', lane) end
function playerTwoSing(lane, position) record('playerTwoSing', lane) end
function playerOneMiss(lane, position) record('playerOneMiss', lane, position) end
)";

struct Call {
    std::string hook;
    std::vector<std::string> args;
    int step = 0;
    int beat = 0;
};

// Splits on whitespace, so an argument with a space in it would come back as two. "beatHit 3
// step=11 beat=3" gives hook beatHit, args {"3"}, step 11 and beat 3.
Call parse(const std::string& line) {
    Call call;
    std::istringstream in(line);
    in >> call.hook;
    for (std::string word; in >> word;) {
        if (word.starts_with("step=")) call.step = std::stoi(word.substr(5));
        else if (word.starts_with("beat=")) call.beat = std::stoi(word.substr(5));
        else call.args.push_back(word);
    }
    return call;
}

// Sing calls per lane for one side: heads and their hold pieces.
std::map<int, int> notesPerLane(const Song& song, bool player, double skipTime = -1) {
    std::map<int, int> lanes;
    // Milliseconds in one step, a quarter of a beat, from the bpm cut to a whole number: at 100
    // bpm, 60000 / 100 / 4 = 150.
    const double step = 60000.0 / std::trunc(song.bpm) / 4;
    for (const Section& s : song.notes) {
        for (const SectionNote& n : s.sectionNotes) {
            // A noteData above 3 gives the note to the side the section is not for. In a
            // mustHitSection, 2 is the player's note and 6 the opponent's; in other sections it is
            // the reverse.
            const bool playerNote = s.mustHitSection != (n.noteData > 3);
            // Comparing doubles exactly works because skipTime is copied from a note of the same
            // chart. It drops every note of this side at that time, not just one lane.
            if (playerNote != player || n.strumTime == skipTime) continue;
            // One for the head and one for each full step of hold: with a step of 150 ms, a 400 ms
            // sustain counts 1 + 2 = 3.
            lanes[static_cast<int>(n.noteData) % 4] += 1 + static_cast<int>(std::floor(n.sustainLength / step));
        }
    }
    return lanes;
}

} // namespace

TEST(ModchartWholeSong, HooksRunInTheirOrderWithTheirArguments) {
    auto loaded = Song::loadFromJson(Highscore::formatSong("tutorial", 1), "tutorial");
    ASSERT_TRUE(loaded) << loaded.error();
    auto chart = std::make_shared<Song>(loaded.value());

    // Every player note pressed on time but one plain head note, which is missed.
    const SectionNote* dropped = nullptr;
    for (const Section& s : chart->notes)
        for (const SectionNote& n : s.sectionNotes)
            if (!dropped && s.mustHitSection == (n.noteData <= 3) && n.sustainLength == 0) dropped = &n;
    ASSERT_NE(dropped, nullptr);
    const double droppedTime = dropped->strumTime;
    const int droppedLane = static_cast<int>(dropped->noteData) % 4;
    // Only the copy loses the note. The runner still plays the full chart, so the note arrives and
    // no key is pressed for it.
    Song withoutIt = *chart;
    for (Section& s : withoutIt.notes)
        std::erase_if(s.sectionNotes, [&](const SectionNote& n) { return n.strumTime == droppedTime; });
    PlayRunner::Options options;
    options.difficulty = 1;
    options.presses = perfectPresses(withoutIt);

    PlayRunner runner;
    startScripted(runner, chart, RECORDER, options);
    lua_State* L = PlayState::lua;
    ASSERT_NE(L, nullptr);
    // Baseline height of the Lua stack. A hook call that left a value behind would raise it and
    // fail the checks in the loops below.
    const int top = lua_gettop(L);
    double lastNote = 0;
    for (const Section& s : chart->notes)
        for (const SectionNote& n : s.sectionNotes) lastNote = std::max(lastNote, n.strumTime + n.sustainLength);

    // No "update" before the song starts; the stack is as it was after every frame.
    while (!runner.playState().songStarted) {
        ASSERT_DOUBLE_EQ(globalNumber("updates"), 0);
        runner.step();
        ASSERT_EQ(lua_gettop(L), top);
    }
    while (Conductor::songPosition < lastNote + 500) {
        runner.step();
        ASSERT_EQ(runner.outcome(), "");
        ASSERT_EQ(lua_gettop(L), top);
    }
    EXPECT_GT(globalNumber("updates"), 0);
    std::vector<Call> calls;
    for (const std::string& line : globalList("calls")) calls.push_back(parse(line));

    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].hook, "start");
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"Tutorial"});
    int starts = 0, lastStep = 0;
    std::vector<Call> turns;
    std::map<int, int> playerSings, opponentSings;
    std::vector<Call> misses;
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        SCOPED_TRACE(i);
        if (c.hook == "start") ++starts;
        if (c.hook == "beatHit") {
            // The beat's hook first, with "curBeat" written and "curStep" still the step before.
            const int beat = std::stoi(c.args.at(0));
            EXPECT_EQ(c.beat, beat);
            // For beat 3 the script must have seen curStep 11, and the next call must be stepHit
            // 12.
            EXPECT_EQ(c.step, beat * 4 - 1);
            ASSERT_LT(i + 1, calls.size());
            EXPECT_EQ(calls[i + 1].hook, "stepHit");
            EXPECT_EQ(calls[i + 1].args.at(0), std::to_string(beat * 4));
        }
        if (c.hook == "stepHit") {
            const int step = std::stoi(c.args.at(0));
            EXPECT_EQ(c.step, step);
            // lastStep starts at 0, so the first step reported must be 1 and none may be skipped
            // or repeated.
            EXPECT_EQ(step, lastStep + 1);
            if (step % 4 == 0) {
                EXPECT_EQ(calls[i - 1].hook, "beatHit");
            }
            lastStep = step;
        }
        if (c.hook == "playerOneTurn" || c.hook == "playerTwoTurn") turns.push_back(c);
        // A lane gets a key only when it is sung, as in notesPerLane, so the two maps can be
        // compared whole.
        if (c.hook == "playerOneSing") ++playerSings[std::stoi(c.args.at(0))];
        if (c.hook == "playerTwoSing") ++opponentSings[std::stoi(c.args.at(0))];
        if (c.hook == "playerOneMiss") misses.push_back(c);
    }
    EXPECT_EQ(starts, 1);

    // The camera turns once per change of side, to the side of the section playing.
    int changes = 0;
    // A section lasts 16 steps. With lastStep 40, sections 0, 1 and 2 have begun and are looked
    // at; the first counts as a change because the camera turns to it too.
    for (size_t s = 0; s < chart->notes.size() && s * 16 <= static_cast<size_t>(lastStep); ++s)
        if (s == 0 || chart->notes[s].mustHitSection != chart->notes[s - 1].mustHitSection) ++changes;
    EXPECT_GT(changes, 1);
    EXPECT_EQ(static_cast<int>(turns.size()), changes);
    for (const Call& turn : turns)
        EXPECT_EQ(turn.hook == "playerOneTurn", chart->notes[static_cast<size_t>(turn.step / 16)].mustHitSection)
            << "turn at step " << turn.step;

    ASSERT_FALSE(opponentSings.empty());
    EXPECT_EQ(opponentSings, notesPerLane(*chart, false));
    EXPECT_EQ(playerSings, notesPerLane(*chart, true, droppedTime));
    ASSERT_EQ(misses.size(), 1u);
    EXPECT_EQ(misses[0].args.at(0), std::to_string(droppedLane));
    // Charged once the note is too late, with the song position of that moment.
    const double missedAt = std::stod(misses[0].args.at(1));
    EXPECT_GT(missedAt, droppedTime + Conductor::safeZoneOffset);
    EXPECT_LT(missedAt, droppedTime + Conductor::safeZoneOffset + 50);

    // The cap of 14400 steps makes a song that never ends fail the next check instead of hanging
    // the test.
    for (long i = 0; i < 120L * 120 && runner.outcome().empty(); ++i) runner.step();
    EXPECT_EQ(runner.outcome(), "complete");
    EXPECT_EQ(PlayState::lua, nullptr);
}
