/*
 * Builds characters by id, plays animations on them and advances them with update(), checking
 * which animation, offset and frames result. Character is used for the opponent side and for "gf",
 * Boyfriend for the player side. Several tests depend on the tempo, since the time a sing pose is
 * held is measured in steps, so the fixture resets the shared world before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Boyfriend.h"
#include "Character.h"
#include "GameplayTestSupport.h"

namespace {

class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override { gameplaytest::resetWorld(); }
    void TearDown() override { gameplaytest::resetWorld(); }

    // Returns a copy of the frame list, or an empty one when the character has no animation of
    // that name, so a caller that needs real frames must check for empty first.
    static std::vector<int> framesOf(const Character& c, const std::string& name) {
        const flixel::FlxAnimation* a = c.animation.getByName(name);
        return a ? a->frames : std::vector<int>{};
    }
};

// Ids must match exactly: "BF" fails on case and "gf-car" on its suffix. Such a character has no
// frames, and playing, dancing and updating must all leave it without an animation and with a zero
// offset.
TEST_F(CharacterTest, IdsOutsideTheRosterAreFramelessAndSurviveEveryRule) {
    const char* ids[] = {"dad", "gf-car", "gf-christmas", "gf-pixel", "spooky", "bf-pixel-dead", "BF", ""};
    for (const char* id : ids) {
        for (bool player : {false, true}) {
            std::unique_ptr<Character> c = player ? std::make_unique<Boyfriend>(10, 20, id)
                                                  : std::make_unique<Character>(10, 20, id, false);
            EXPECT_EQ(c->frames(), nullptr) << id;
            EXPECT_EQ(c->animation.curAnim, nullptr) << id;
            EXPECT_EQ(c->curAnimName(), "") << id;
            EXPECT_FALSE(c->curAnimFinished()) << id;
            c->playAnim("singLEFTmiss", true);
            EXPECT_EQ(c->offset, flixel::FlxPoint(0, 0)) << id;
            c->dance();
            // 2.5 s in all, well past the 0.6 s after which a held pose would end, so the return
            // to dancing is exercised too.
            for (int i = 0; i < 5; ++i) c->update(0.5);
            EXPECT_EQ(c->curAnimName(), "") << id;
        }
    }
}

TEST_F(CharacterTest, RosterMirroringAndThePlayersExchangedFrames) {
    Character probe(0, 0, "bf");
    const std::vector<int> left = framesOf(probe, "singLEFT");
    const std::vector<int> right = framesOf(probe, "singRIGHT");
    const std::vector<int> leftMiss = framesOf(probe, "singLEFTmiss");
    const std::vector<int> rightMiss = framesOf(probe, "singRIGHTmiss");
    // These guards give the table below its meaning: if left and right had equal frames, an
    // exchange could not be told from none.
    ASSERT_FALSE(left.empty());
    ASSERT_NE(left, right);
    ASSERT_NE(leftMiss, rightMiss);

    struct Case {
        const char* id;
        bool player;
        bool flipX;
        bool exchanged;
    };
    // The same id is flipped as an opponent and unflipped as a player. The frame exchange needs
    // both the id "shadow" and the player side; "bf" keeps its frames on either side.
    const Case cases[] = {
        {"bf", false, true, false},
        {"bf", true, false, false},
        {"shadow", false, true, false},
        {"shadow", true, false, true},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Character> ch = c.player ? std::make_unique<Boyfriend>(0, 0, c.id)
                                                 : std::make_unique<Character>(0, 0, c.id, false);
        EXPECT_EQ(ch->flipX, c.flipX) << c.id << " player " << c.player;
        EXPECT_EQ(framesOf(*ch, "singLEFT"), c.exchanged ? right : left) << c.id << " player " << c.player;
        EXPECT_EQ(framesOf(*ch, "singLEFTmiss"), c.exchanged ? rightMiss : leftMiss) << c.id;
        EXPECT_EQ(ch->curAnimName(), "idle");
    }

    // Names and offsets stay put: the exchanged "singLEFT" keeps its own offset.
    Boyfriend shadow(0, 0, "shadow");
    shadow.playAnim("singLEFT", true);
    EXPECT_EQ(shadow.offset, flixel::FlxPoint(42, -196));
    // An unknown name clears the offset instead of keeping the one from the pose before.
    shadow.playAnim("nothing");
    EXPECT_EQ(shadow.offset, flixel::FlxPoint(0, 0));
}

TEST_F(CharacterTest, GirlfriendAlternatesAndFollowsHerSingPoses) {
    Character gf(400, 130, "gf");
    EXPECT_EQ(gf.curAnimName(), "danceRight");
    EXPECT_TRUE(gf.danced);
    EXPECT_EQ(gf.offset, flixel::FlxPoint(0, -9));

    const char* steps[] = {"danceLeft", "danceRight", "danceLeft", "danceRight"};
    for (const char* step : steps) {
        gf.dance();
        EXPECT_EQ(gf.curAnimName(), step);
    }

    gf.playAnim("singLEFT");
    gf.dance();
    EXPECT_EQ(gf.curAnimName(), "danceLeft");
    // After danceLeft a plain dance() would step right. The two sing poses in between change whose
    // turn it is, so she steps left again.
    gf.playAnim("singRIGHT");
    gf.playAnim("singUP");
    gf.dance();
    EXPECT_EQ(gf.curAnimName(), "danceLeft");

    // A hair animation plays out; once it lands she steps right.
    gf.playAnim("hairFall");
    gf.dance();
    EXPECT_EQ(gf.curAnimName(), "hairFall");
    // The cap of 10 updates turns an animation that never ends into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 10 && gf.curAnimName() == "hairFall"; ++i) gf.update(1.0 / 24);
    EXPECT_EQ(gf.curAnimName(), "danceRight");
}

TEST_F(CharacterTest, OpponentReturnsToItsDanceAfterFourSteps) {
    // 100 BPM: a step is 150 ms, so four steps are 0.6 s of singing.
    Character gf(0, 0, "gf");
    gf.playAnim("singDOWN", true);
    gf.update(0.25);
    gf.update(0.25);
    EXPECT_EQ(gf.curAnimName(), "singDOWN");
    EXPECT_DOUBLE_EQ(gf.holdTimer, 0.5);
    // The hold now reaches 0.75 s, past the 0.6 s limit; the dance starts and the timer goes back
    // to 0.
    gf.update(0.25);
    EXPECT_NE(gf.curAnimName(), "singDOWN");
    EXPECT_EQ(gf.holdTimer, 0);
}

TEST_F(CharacterTest, BoyfriendRestartsIdleAtFrame10AfterAMiss) {
    Boyfriend bf(770, 450);
    EXPECT_FALSE(bf.stunned);
    bf.playAnim("singLEFTmiss", true);
    // Counts the updates until the miss ends, with a cap of 60, or one second. The later check
    // that it exceeds 1 shows the miss was really played and not replaced at once.
    int frames = 0;
    while (bf.curAnimName() == "singLEFTmiss" && frames++ < 60) bf.update(1.0 / 60);
    ASSERT_EQ(bf.curAnimName(), "idle");
    EXPECT_EQ(bf.animation.curAnim->curFrame(), 10);
    EXPECT_EQ(bf.offset, flixel::FlxPoint(-5, -190));
    EXPECT_GT(frames, 1);

    // In debug mode a finished miss stays in place, so half a second of updates must not bring
    // idle back.
    bf.debugMode = true;
    bf.playAnim("singUPmiss", true);
    for (int i = 0; i < 30; ++i) bf.update(1.0 / 60);
    EXPECT_EQ(bf.curAnimName(), "singUPmiss");

    bf.debugMode = false;
    bf.playAnim("firstDeath");
    for (int i = 0; i < 30 && bf.curAnimName() == "firstDeath"; ++i) bf.update(1.0 / 24);
    EXPECT_EQ(bf.curAnimName(), "deathLoop");
}

TEST_F(CharacterTest, BoyfriendHoldTimerCountsOnlyWhileSinging) {
    Boyfriend bf(0, 0);
    bf.playAnim("singUP", true);
    bf.update(0.1);
    bf.update(0.1);
    EXPECT_NEAR(bf.holdTimer, 0.2, 1e-12);
    // A player-type id never dances by itself, however long it holds.
    for (int i = 0; i < 20; ++i) bf.update(0.1);
    EXPECT_EQ(bf.curAnimName(), "singUP");
    bf.playAnim("idle");
    bf.update(0.1);
    EXPECT_EQ(bf.holdTimer, 0);
}

} // namespace
