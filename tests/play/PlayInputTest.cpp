/*
 * Feeds timed key presses to the play screen and checks how they are judged: hits, misses,
 * mashing, held tails, pausing and the arrows' animations. tap and join build the press lists, the
 * runner plays them against a small chart, and snapshot gathers results that lie partly in
 * PlayState's statics and partly on the screen. Many tests stop the song at a chosen time, since
 * an unhit note is charged as missed about 166 ms late and would change the numbers. The last
 * tests pin down timing: a press counts at its own moment, and clock and music start together.
 */
#include "PlaySupport.h"

#include "Boyfriend.h"
#include "PauseSubState.h"
#include "util/FlxTimer.h"
#include "app/FlxG.h"
#include "input/FlxKey.h"
#include "platform/headless/HeadlessGame.h"
#include "EtternaFunctions.h"
#include "display/FlxSprite.h"
#include "sound/FlxSound.h"
#include "text/FlxText.h"

using namespace playtest;
using Key = PlayRunner::KeyEvent;

namespace {

// Also the expected column of the case table, where values stand in field order: sicks, misses,
// mash, remaining, health, combo. {1, 0, 0, 0, 1.1, 1} is one hit that raised health from 1 to
// 1.1.
struct Snapshot {
    int sicks = 0;
    int misses = 0;
    // A running count that goes down as well as up: a forgiven wrong press adds one, a hit takes
    // one off.
    int mash = 0;
    // Player notes still waiting or on screen.
    int remaining = 0;
    double health = 0;
    int combo = 0;
};

// Sicks and misses are static while the rest belongs to this screen, so read it before another
// song starts.
Snapshot snapshot(PlayState& play) {
    Snapshot s;
    s.sicks = PlayState::sicks;
    s.misses = PlayState::misses;
    s.mash = play.mashViolations;
    s.health = play.health;
    s.combo = play.combo;
    for (const auto& n : play.unspawnNotes) s.remaining += n->mustPress;
    // Slots in the group can be empty, hence the null test; mustPress then adds 1 for a player's
    // note and 0 for the opponent's.
    for (const auto& n : play.notes->members) s.remaining += n && n->mustPress;
    return s;
}

std::vector<Key> tap(int lane, double time, double hold = 20) { return {{time, lane, true}, {time + hold, lane, false}}; }

// Parts are appended in the order given and not sorted by time: two taps at 1000 give 1000, 1020,
// 1000, 1020.
std::vector<Key> join(std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

} // namespace

TEST(PlayInput, PressCases) {
    struct Case {
        std::string name;
        std::vector<ChartNote> notes;
        std::vector<Key> presses;
        // The ghost setting. With it on, a press that has no note in reach costs nothing; with it
        // off, the same press is a miss.
        bool ghost;
        // Chosen so that an unhit note still counts as remaining: at 1050 a note of 1000 is 50 ms
        // late and not yet missed.
        double stopAt;
        Snapshot want;
    };
    // Health starts at 1; a sick adds 0.1 and a stray press charged as a miss takes 0.04, so two
    // of those leave 0.92. In the mash case the presses from 930 to 994 bring the violations to 5,
    // the one at 1010 is charged, and the hit at 1030 takes one violation off: 4 remain and health
    // is 1.06.
    const Case cases[] = {
        {"single note", {{1000, 0}}, tap(0, 1000), true, 1300, {1, 0, 0, 0, 1.1, 1}},
        {"chord", {{1000, 0}, {1000, 3}}, join({tap(0, 1000), tap(3, 1000)}), true, 1300, {2, 0, 0, 0, 1.2, 2}},
        // A pressed lane with nothing to hit makes the whole press hit nothing.
        {"chord with an empty lane, ghost on", {{1000, 0}}, join({tap(0, 1000), tap(3, 1000)}), true, 1050,
         {0, 0, 1, 1, 1, 0}},
        {"chord with an empty lane, ghost off", {{1000, 0}}, join({tap(0, 1000), tap(3, 1000)}), false, 1050,
         {0, 2, 0, 1, 0.92, 0}},
        {"only another lane has a note, ghost on", {{1000, 0}}, tap(3, 1000), true, 1050, {0, 0, 1, 1, 1, 0}},
        {"only another lane has a note, ghost off", {{1000, 0}}, tap(3, 1000), false, 1050, {0, 1, 0, 1, 0.96, 0}},
        {"nothing to hit, ghost on", {{3000, 0}}, tap(1, 1000), true, 1100, {0, 0, 0, 1, 1, 0}},
        {"nothing to hit, ghost off", {{3000, 0}}, tap(1, 1000), false, 1100, {0, 1, 0, 1, 0.96, 0}},
        // The second of two notes 5 ms apart is dropped: neither a hit nor a miss.
        {"stacked duplicate", {{1000, 0}, {1005, 0}}, tap(0, 1000), true, 1400, {1, 0, 0, 0, 1.1, 1}},
        {"two notes 50 ms apart", {{1000, 0}, {1050, 0}}, tap(0, 1000, 10), true, 1030, {1, 0, 0, 1, 1.1, 1}},
        // Five mashed presses are forgiven, the sixth misses in the left lane; a hit forgives one.
        {"button mash",
         {{1000, 0}},
         join({tap(3, 930, 6), tap(3, 946, 6), tap(3, 962, 6), tap(3, 978, 6), tap(3, 994, 6), tap(3, 1010, 6),
               tap(0, 1030)}),
         true,
         1100,
         {1, 1, 4, 0, 1 - 0.04 + 0.1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh runner per case, so that notes and counts of one case do not reach the next.
        PlayRunner runner;
        auto options = optionsFor(ChartBuilder("Presses").section(true, c.notes).build());
        options.presses = c.presses;
        options.settings = {{"ghost", c.ghost}};
        ASSERT_TRUE(runner.start(options));
        playUntil(runner, c.stopAt);
        Snapshot got = snapshot(runner.playState());
        EXPECT_EQ(got.sicks, c.want.sicks);
        EXPECT_EQ(got.misses, c.want.misses);
        EXPECT_EQ(got.mash, c.want.mash);
        EXPECT_EQ(got.remaining, c.want.remaining);
        EXPECT_NEAR(got.health, c.want.health, 1e-12);
        EXPECT_EQ(got.combo, c.want.combo);
    }
}

TEST(PlayInput, MashMissTurnsTheScoreLineRedUntilTheNextHit) {
    PlayRunner runner;
    auto options = optionsFor(ChartBuilder("Presses").section(true, {{1000, 0}, {1500, 1}}).build());
    // Six presses in a lane without notes. They are 16 ms apart, nearly two frames, so no two
    // begin in the same frame, and the 6 ms hold lets the key come up in between. The note at 1000
    // is not hit, so the tap at 1500 is the first that can clear the red.
    for (double t : {930.0, 946.0, 962.0, 978.0, 994.0, 1010.0}) {
        auto p = tap(3, t, 6);
        options.presses.insert(options.presses.end(), p.begin(), p.end());
    }
    auto hit = tap(1, 1500);
    options.presses.insert(options.presses.end(), hit.begin(), hit.end());
    LogCapture log;
    ASSERT_TRUE(runner.start(options));
    playUntil(runner, 1100);
    EXPECT_EQ(runner.playState().scoreTxt->color, flixel::FlxColor(flixel::FlxColor::RED));
    // The sixth press is charged instead of counted, so the number stops at 5.
    EXPECT_TRUE(log.contains("Button Mash Violations: 5"));
    playUntil(runner, 1550);
    EXPECT_EQ(runner.playState().scoreTxt->color, flixel::FlxColor(flixel::FlxColor::WHITE));
    EXPECT_EQ(runner.playState().mashViolations, 4);
}

TEST(PlayInput, AMissedNoteCostsHealthAndMutesTheVoices) {
    PlayRunner runner;
    ASSERT_TRUE(runner.start(optionsFor(ChartBuilder("Presses").section(true, {{1000, 2}}).build())));
    playUntil(runner, 1150);
    // Still in play at 150 ms late; gone, and charged, once it is 166 ms late.
    EXPECT_EQ(snapshot(runner.playState()).remaining, 1);
    EXPECT_DOUBLE_EQ(runner.playState().health, 1);
    playUntil(runner, 1200);
    PlayState& play = runner.playState();
    EXPECT_EQ(snapshot(play).remaining, 0);
    EXPECT_EQ(PlayState::misses, 1);
    // One missed note is charged twice, 0.075 and 0.04, which leaves 0.885.
    EXPECT_NEAR(play.health, 1 - 0.075 - 0.04, 1e-12);
    EXPECT_EQ(play.combo, 0);
    EXPECT_EQ(play.songScore, -10);
    EXPECT_DOUBLE_EQ(play.vocals->volume(), 0);
}

TEST(PlayInput, HeldTailsArePlayedOrMissedPieceByPiece) {
    // 100 beats a minute: a 300 ms hold has pieces at +150 and +300.
    struct Case {
        std::string name;
        double release;
        int misses;
        int played;
    };
    // Three parts are judged in both cases: the head and two tail pieces. Held to 1400, the key is
    // down past the last piece at 1300. Let go at 1030, it misses the pieces at 1150 and 1300.
    const Case cases[] = {
        {"held through", 1400, 0, 3},
        {"released at once", 1030, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRunner runner;
        double headDiff = -1;
        // Tail pieces are reported here as well and are skipped, because the distance that wife3
        // grades is the head's.
        runner.onNoteHit = [&](const Note& n, double pos) {
            if (!n.isSustainNote) headDiff = std::abs(pos - n.strumTime);
        };
        auto options = optionsFor(ChartBuilder("Holds").section(true, {{1000, 0, 300}}).build());
        options.presses = {{1000, 0, true}, {c.release, 0, false}};
        ASSERT_TRUE(runner.start(options));
        playUntil(runner, 1600);
        PlayState& play = runner.playState();
        EXPECT_EQ(PlayState::sicks, 1);
        EXPECT_EQ(PlayState::misses, c.misses);
        EXPECT_EQ(play.totalPlayed, c.played + c.misses);
        const double pieces = c.played - 1;
        // The head counts by its accuracy, a held piece adds 1 and a missed one takes 1 off: wife3
        // + 2 when held through, wife3 - 2 when released at once.
        EXPECT_NEAR(play.totalNotesHit, EtternaFunctions::wife3(headDiff, 1) + pieces - c.misses, 1e-12);
        // The 0.1 comes from the head; held pieces add no health. A missed piece costs 0.115, as
        // much as a missed note, so two of them leave 0.87.
        EXPECT_NEAR(play.health, 1 + 0.1 - c.misses * 0.115, 1e-12);
    }
}

TEST(PlayInput, StrumArrowsShowPressAndConfirm) {
    PlayRunner runner;
    auto options = optionsFor(ChartBuilder("Arrows").section(true, {{1000, 0}}).build());
    options.presses = {{1000, 0, true}, {1100, 0, false}, {1300, 1, true}, {1400, 1, false}};
    ASSERT_TRUE(runner.start(options));
    PlayState& play = runner.playState();
    auto& left = *play.playerStrums->members[0];
    auto& down = *play.playerStrums->members[1];
    playUntil(runner, 1020);
    EXPECT_EQ(left.animation.name(), "confirm");
    // A confirming arrow is centred, then shifted 13 px up and left.
    const double ox = left.offset.x, oy = left.offset.y;
    // centerOffsets overwrites the offset, so the values set by the screen had to be copied first;
    // now they are compared with plain centring.
    left.centerOffsets();
    EXPECT_DOUBLE_EQ(ox, left.offset.x - 13);
    EXPECT_DOUBLE_EQ(oy, left.offset.y - 13);
    playUntil(runner, 1320);
    // The release at 1100 has put the left arrow back. Lane 1 has no note, so its arrow shows the
    // plain press and not the confirm.
    EXPECT_EQ(left.animation.name(), "static");
    EXPECT_EQ(down.animation.name(), "pressed");
    playUntil(runner, 1420);
    EXPECT_EQ(down.animation.name(), "static");
}

TEST(PlayInput, EnterPausesAndOneInAThousandLeavesForTheAlternatePause) {
    struct Case {
        double draw;
        bool alternate;
    };
    // One in a thousand is 0.001: the draw 0.0005 falls below it, 0.5 well above.
    for (const Case& c : {Case{0.5, false}, Case{0.0005, true}}) {
        SCOPED_TRACE(c.alternate ? "alternate pause" : "pause overlay");
        PlayRunner runner;
        ASSERT_TRUE(runner.start(optionsFor(ChartBuilder("Pausing").section(true, {{3000, 0}}).build())));
        PlayState& play = runner.playState();
        playUntil(runner, -1000);
        // The fixed draw covers just the frame that reads the key and is cleared straight after,
        // so later random choices do not use it.
        flixel::FlxG::random.setSequence({c.draw});
        runner.game().platform.pushKey(flixel::FlxKey::ENTER, true);
        runner.step();
        flixel::FlxG::random.clearSequence();
        EXPECT_TRUE(play.paused);
        EXPECT_FALSE(play.persistentUpdate);
        if (c.alternate) {
            // The switch has been asked for but not yet made, so the old play screen can still be
            // read through play.
            EXPECT_TRUE(runner.game().game->switchPending());
            EXPECT_FALSE(play.subState);
        } else {
            // The count-in halts under the overlay, and so does the clock.
            ASSERT_TRUE(std::dynamic_pointer_cast<PauseSubState>(play.subState));
            EXPECT_FALSE(play.startTimer->active);
            const double clock = Conductor::songPosition;
            // In these 30 frames a running count-in would move the clock on by 250 ms.
            for (int i = 0; i < 30; ++i) runner.step();
            EXPECT_DOUBLE_EQ(Conductor::songPosition, clock);
        }
    }
}

TEST(PlayInput, ANotePlayedPastTheLastWindowScoresNothing) {
    // With 20 safe frames a note stays hittable past the 333 ms "miss" window.
    PlayRunner runner;
    auto options = optionsFor(ChartBuilder("Late").section(true, {{1000, 0}}).build());
    options.settings = {{"frames", 20}};
    // 400 ms late. The press counts as played, removes the note and raises the combo, but brings
    // no rating, points or health.
    options.presses = tap(0, 1400);
    ASSERT_TRUE(runner.start(options));
    playUntil(runner, 1500);
    PlayState& play = runner.playState();
    EXPECT_EQ(play.totalPlayed, 1);
    EXPECT_EQ(play.songScore, 0);
    EXPECT_EQ(PlayState::sicks + PlayState::goods + PlayState::bads + PlayState::shits + PlayState::misses, 0);
    EXPECT_DOUBLE_EQ(play.health, 1);
    EXPECT_EQ(play.combo, 1);
    EXPECT_EQ(snapshot(play).remaining, 0);
}

TEST(PlayInput, AReleaseAndAPressInOneFrameBothArrive) {
    // The second press comes 0.01 ms after the release of the first: one frame holds both, and
    // the press is played in that frame, not the next.
    PlayRunner runner;
    std::vector<double> hitFrames;
    // Stores the frame's clock and not the position passed in, because the question here is which
    // frame plays the note.
    runner.onNoteHit = [&](const Note&, double) { hitFrames.push_back(Conductor::songPosition); };
    auto options = optionsFor(ChartBuilder("Retap").section(true, {{2500, 0}, {3000, 0}}).build());
    // Reading just whether the key is down at the end of a frame would make lane 0 look held from
    // 2500 on, and the second note would get no press of its own.
    options.presses = {{2500, 0, true}, {2999.98, 0, false}, {2999.99, 0, true}, {3050, 0, false}};
    ASSERT_TRUE(runner.start(options));
    playUntil(runner, 3200);
    PlayState& play = runner.playState();
    EXPECT_EQ(PlayState::sicks, 2);
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_DOUBLE_EQ(play.accuracy, 100);
    ASSERT_EQ(hitFrames.size(), 2u);
    const double frameMs = 1000.0 / options.framesPerSecond;
    EXPECT_GE(hitFrames[1], 2999.99);
    // Less than one frame after the press, so the note was not put off to the following frame.
    EXPECT_LT(hitFrames[1], 2999.99 + frameMs);
}

// A press is judged at its own moment, not at the frame that reads it: at any frame rate the
// judged difference is the press's own, and the rating follows from it.
TEST(PlayInput, APressIsJudgedAtItsOwnTime) {
    struct Case {
        int fps;
        // Milliseconds after the note; a negative value is an early press.
        double late;
        int sicks, goods;
    };
    // At 30 frames a second a frame is 33 ms: read at its frame, a press 40 ms late would be
    // judged up to 73 ms late, a "good".
    const Case cases[] = {{120, 0, 4, 0}, {60, -30, 4, 0}, {30, 40, 4, 0}, {30, -50, 0, 4}, {24, 20, 4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, " + std::to_string(c.late) + " ms late");
        // Notes stand 600 ms apart in separate lanes, so a press shifted by 50 ms cannot meet a
        // neighbouring note.
        auto chart = ChartBuilder("Timing").section(true, {{1000, 0}, {1600, 1}, {2200, 2}, {2800, 3}}).build();
        PlayRunner runner;
        std::vector<double> judged;
        // pos is the moment the press is judged at. If it were the frame's clock, the differences
        // would spread over up to a frame, 33 ms at 30 frames a second.
        runner.onNoteHit = [&](const Note& n, double pos) { judged.push_back(pos - n.strumTime); };
        auto options = optionsFor(chart);
        options.framesPerSecond = c.fps;
        // Shifts the presses for the four notes by the same amount, so at 30 frames a second 40
        // gives four sicks and -50 gives four goods.
        options.presses = perfectPresses(*chart, c.late);
        auto result = runner.run(options);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->sicks, c.sicks);
        EXPECT_EQ(result->goods, c.goods);
        ASSERT_EQ(judged.size(), 4u);
        for (double d : judged) EXPECT_NEAR(d, c.late, 1e-6);
    }
}

// The song starts with the music where the clock stands (past zero by part of a frame), so the
// clock never leads the music.
TEST(PlayInput, TheClockAndTheMusicStartTogether) {
    // At 35 frames a second a frame lasts 28.6 ms, longer than the 20 ms the clock may stray
    // before a step realigns it, so a start that is one frame off would show there most plainly.
    for (int fps : {120, 60, 35}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        PlayRunner runner;
        PlayRunner::Options options;
        options.song = "Tutorial";
        options.framesPerSecond = fps;
        dataFolder("tutorial", {"0.offset"});
        ASSERT_TRUE(runner.start(options));
        playUntil(runner, 0);
        ASSERT_TRUE(runner.playState().songStarted);
        // Three seconds of song at whichever rate is being tested.
        for (int frame = 0; frame < 3 * fps; ++frame) {
            runner.step();
            ASSERT_TRUE(flixel::FlxG::sound.music);
            // An ASSERT ends the test at the first frame where the two differ, and the message
            // gives its number instead of repeating the failure for the frames after it.
            ASSERT_NEAR(Conductor::songPosition, flixel::FlxG::sound.music->time(), 1e-6) << "frame " << frame;
        }
    }
}
