/*
 * Covers a Note's timing, placement and look. The timing tests set Conductor::songPosition through
 * stepAt, update the note and read its canBeHit, tooLate and wasGoodHit flags. The look tests
 * build a head with a chain of hold pieces through hold() and check sizes, animations and flips,
 * which depend on the skin, the settings and the song's speed. The last test is about ownership:
 * each note keeps the one before it alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameplayTestSupport.h"
#include "Note.h"
#include "NoteSkins.h"

namespace {

class NoteTest : public ::testing::Test {
protected:
    void SetUp() override { gameplaytest::resetWorld(); }
    void TearDown() override { gameplaytest::resetWorld(); }

    // The position must be set before the update, since the note judges itself against the song
    // clock at that moment.
    static void stepAt(Note& note, double songPosition) {
        Conductor::songPosition = songPosition;
        note.update(1.0 / 120);
    }

    // A head note and `pieces` sustain pieces, each continuing the one before.
    static std::vector<std::shared_ptr<Note>> hold(int pieces, int lane = 0,
                                                   const content::NoteSkin* skin = nullptr) {
        // The head is at 1000 ms and the pieces follow from 1150 on, one step of 150 ms apart at
        // 100 BPM.
        std::vector<std::shared_ptr<Note>> chain{std::make_shared<Note>(1000, lane, nullptr, false, skin)};
        for (int k = 0; k < pieces; ++k)
            chain.push_back(std::make_shared<Note>(1150 + 150 * k, lane, chain.back(), true, skin));
        return chain;
    }
};

TEST_F(NoteTest, PlayerHitWindowIs83EarlyTo249LateAndLatchesTooLateAt166) {
    Note note(1000, 0);
    note.mustPress = true;
    struct Row {
        double position;
        bool canBeHit;
        bool tooLate;
    };
    // In order: tooLate, once set, stays set.
    const Row rows[] = {
        {900, false, false},  {916, false, false}, {918, true, false}, {1000, true, false},
        {1166, true, false},  {1167, true, true},  {1000, true, true}, {1248, true, true},
        {1249, false, true},
    };
    for (const Row& r : rows) {
        stepAt(note, r.position);
        EXPECT_EQ(note.canBeHit, r.canBeHit) << r.position;
        EXPECT_EQ(note.tooLate, r.tooLate) << r.position;
    }
    EXPECT_DOUBLE_EQ(note.alpha, 0.3);
}

TEST_F(NoteTest, WiderWindowsPutTheLateLimitPastTheHittableSpan) {
    // The zone and the time scale change together. The hittable span grows with the zone alone,
    // but the late limit is the zone times the scale, so from 1500 to 1668 the note is neither
    // hittable nor too late.
    Conductor::safeFrames = 20;
    Conductor::safeZoneOffset = 333;
    Conductor::timeScale = 333.0 / 166;
    Note note(1000, 2);
    note.mustPress = true;
    struct Row {
        double position;
        bool canBeHit;
        bool tooLate;
    };
    // 166.5 ms early to 499.5 ms late; too late from 333 x 333 / 166 = 668 ms on.
    const Row rows[] = {{833, false, false}, {834, true, false}, {1499, true, false}, {1500, false, false},
                        {1668, false, false}, {1669, false, true}};
    for (const Row& r : rows) {
        stepAt(note, r.position);
        EXPECT_EQ(note.canBeHit, r.canBeHit) << r.position;
        EXPECT_EQ(note.tooLate, r.tooLate) << r.position;
    }
}

// At 1300 the note is 300 ms past, beyond the 166 ms limit, yet a hit note is neither marked late
// nor faded. A note without mustPress marks itself hit once the clock reaches its time, at 1000
// but not at 999.9.
TEST_F(NoteTest, AHitNoteIsNeverTooLateAndOpponentNotesPlayThemselves) {
    Note hit(1000, 1);
    hit.mustPress = true;
    hit.wasGoodHit = true;
    stepAt(hit, 1300);
    EXPECT_FALSE(hit.tooLate);
    EXPECT_DOUBLE_EQ(hit.alpha, 1);

    Note opponent(1000, 1);
    stepAt(opponent, 999.9);
    EXPECT_FALSE(opponent.wasGoodHit);
    stepAt(opponent, 1000);
    EXPECT_TRUE(opponent.wasGoodHit);
    EXPECT_FALSE(opponent.canBeHit);
    EXPECT_FALSE(opponent.tooLate);
}

TEST_F(NoteTest, PlacementAndDefaults) {
    // A negative time is raised to 0, and without a predecessor the note points to itself, so
    // prevNote is not null.
    Note first(-40, 3);
    EXPECT_EQ(first.strumTime, 0);
    EXPECT_EQ(first.prevNote, &first);
    EXPECT_DOUBLE_EQ(first.x, 50 + 3 * Note::swagWidth);
    EXPECT_DOUBLE_EQ(first.y, -2000);
    EXPECT_EQ(first.animation.name(), "redScroll");
    EXPECT_EQ(first.rating, "shit");
    EXPECT_FALSE(first.modifiedByLua);

    // Lane 6 is outside the four lanes: the note stays at the base x of 50 and has no animation.
    Note outside(10, 6);
    EXPECT_DOUBLE_EQ(outside.x, 50);
    EXPECT_EQ(outside.animation.curAnim, nullptr);
}

TEST_F(NoteTest, SustainChainStretchesEveryPieceButTheEnd) {
    PlayState::SONG = std::make_shared<Song>();
    PlayState::SONG->speed = 2;
    struct Case {
        double scrollSpeed;
        // stepCrochet / 100 x 1.5 x speed, at 100 BPM.
        double stretch;
    };
    // A scroll speed setting of 1 leaves the song's speed of 2 in force, and 1.5 replaces it. The
    // stretch is 2.25 x 2 = 4.5, or 2.25 x 1.5 = 3.375, so in the first case a piece is 10 x 0.7 x
    // 4.5 = 31.5 px high.
    const Case cases[] = {{1, 2.25 * 2}, {1.5, 2.25 * 1.5}};
    for (const Case& c : cases) {
        Settings::scrollSpeed.set(c.scrollSpeed);
        auto chain = hold(3);
        // Atlas frames 10 px wide scaled to 7.
        EXPECT_DOUBLE_EQ(chain[0]->scale.y, 0.7);
        EXPECT_EQ(chain[0]->animation.name(), "purpleScroll");
        for (int k : {1, 2}) {
            EXPECT_EQ(chain[k]->animation.name(), "purplehold") << k;
            EXPECT_NEAR(chain[k]->scale.y, 0.7 * c.stretch, 1e-12) << k;
            EXPECT_NEAR(chain[k]->height, 10 * 0.7 * c.stretch, 1e-9) << k;
        }
        // Adding a piece turns the piece before it into a stretched middle one. Nothing follows
        // the last piece, so it keeps the end animation and the plain scale.
        EXPECT_EQ(chain[3]->animation.name(), "purpleholdend");
        EXPECT_DOUBLE_EQ(chain[3]->scale.y, 0.7);
        EXPECT_DOUBLE_EQ(chain[3]->alpha, 0.6);
        EXPECT_EQ(chain[3]->prevNote, chain[2].get());
    }
}

TEST_F(NoteTest, SkinsFollowTheStage) {
    struct Case {
        const char* stage;
        double headWidth;
        double pieceWidth;
        // Piece x relative to its lane's head note.
        double pieceShift;
    };
    // On the pixel stages the shift centres a 42 px piece under its 102 px head: (102 - 42) / 2 =
    // 30.
    const Case cases[] = {
        {"", 7, 7, 0},
        {"stage", 7, 7, 0},
        {"spookychurch", 14, 14, 0},
        {"school", 102, 42, 30},
        {"schoolEvil", 102, 42, 30},
        // Atlas skin (the name is not exact) but the pixel shift (the name begins with it).
        {"schoolyard", 7, 7, 30},
    };
    for (const Case& c : cases) {
        auto chain = hold(1, 1, &content::stageLook(c.stage).notes);
        EXPECT_DOUBLE_EQ(chain[0]->width, c.headWidth) << c.stage;
        EXPECT_DOUBLE_EQ(chain[1]->width, c.pieceWidth) << c.stage;
        EXPECT_DOUBLE_EQ(chain[1]->x - chain[0]->x, c.pieceShift) << c.stage;
        EXPECT_EQ(chain[1]->animation.name(), "blueholdend") << c.stage;
    }
}

TEST_F(NoteTest, DownscrollFlipsOnlySustainPieces) {
    // Set before the notes are built; the flip is checked without any update in between.
    Settings::downscroll.set(true);
    auto chain = hold(1);
    EXPECT_FALSE(chain[0]->flipY);
    EXPECT_TRUE(chain[1]->flipY);
}

TEST_F(NoteTest, PreviousNotesStayAliveAndALongChainFreesWithoutRecursion) {
    auto chain = hold(2);
    // A raw pointer, valid after the resets below because the last piece still owns the chain
    // behind it.
    Note* head = chain[0].get();
    chain[0].reset();
    chain[1].reset();
    // The piece still reads the notes before it.
    EXPECT_EQ(chain[2]->prevNote->prevNote, head);
    EXPECT_EQ(head->prevNote, head);

    std::shared_ptr<Note> last;
    // Each note holds the previous one, so dropping the last frees all 100000. Freeing them by
    // nested destructors would need one stack level per note; the test passes by not overflowing
    // the stack.
    for (int i = 0; i < 100000; ++i) last = std::make_shared<Note>(i, i % 4, last, false);
    last.reset();
}

} // namespace
