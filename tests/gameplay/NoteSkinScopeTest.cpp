/*
 * Compares notes built while a Note::SkinScope is alive with notes built without one. A scope
 * keeps what it looked up for a skin so that later notes can reuse it, and this must not show in
 * the result. The tests build the same small chart both ways and compare it field by field, then
 * check that nothing is carried from one scope to the next or from one skin to another.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameplayTestSupport.h"
#include "Note.h"
#include "NoteSkins.h"

namespace {

class NoteSkinScopeTest : public ::testing::Test {
protected:
    void SetUp() override { gameplaytest::resetWorld(); }
    void TearDown() override { gameplaytest::resetWorld(); }

    // One note per lane (and one outside the lanes), each followed by two hold pieces, in the
    // skin of a stage.
    static std::vector<std::shared_ptr<Note>> chart(const std::string& stage = "") {
        const content::NoteSkin* skin = &content::stageLook(stage).notes;
        std::vector<std::shared_ptr<Note>> notes;
        // Lane 5 has no arrow of its own and covers the fallback. Lane 2 gives a head at 200 ms
        // and pieces at 215 and 230, and the five lanes make 15 notes.
        for (int lane : {0, 1, 2, 3, 5}) {
            // The first note has no predecessor; every later one, heads included, links to the
            // note built just before it.
            notes.push_back(
                std::make_shared<Note>(100.0 * lane, lane, notes.empty() ? nullptr : notes.back(), false, skin));
            for (int k = 1; k <= 2; ++k)
                notes.push_back(std::make_shared<Note>(100.0 * lane + 15 * k, lane, notes.back(), true, skin));
        }
        return notes;
    }

    // The ASSERTs return from this helper alone, so the caller goes on with its next pair; the
    // trace text says which stage and note a failure belongs to.
    static void expectSameLook(const Note& a, const Note& b, const std::string& where) {
        SCOPED_TRACE(where);
        EXPECT_DOUBLE_EQ(a.x, b.x);
        EXPECT_DOUBLE_EQ(a.y, b.y);
        EXPECT_DOUBLE_EQ(a.width, b.width);
        EXPECT_DOUBLE_EQ(a.height, b.height);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.offset, b.offset);
        EXPECT_EQ(a.origin, b.origin);
        EXPECT_EQ(a.flipX, b.flipX);
        EXPECT_EQ(a.flipY, b.flipY);
        EXPECT_DOUBLE_EQ(a.alpha, b.alpha);
        EXPECT_EQ(a.antialiasing, b.antialiasing);
        // The two charts hold different objects, so the pointers cannot be compared. What must
        // agree is whether a note is its own predecessor, as the first of a chain is.
        EXPECT_EQ(a.prevNote == &a, b.prevNote == &b);

        // Must stop here on a mismatch, because the loop below indexes both frame lists with the
        // same counter.
        ASSERT_EQ(a.numFrames(), b.numFrames());
        EXPECT_EQ(a.graphic(), b.graphic());
        for (int i = 0; i < a.numFrames(); ++i) {
            EXPECT_EQ(a.frames()->frames[i].name, b.frames()->frames[i].name) << i;
            EXPECT_EQ(a.frames()->frames[i].frame, b.frames()->frames[i].frame) << i;
        }
        EXPECT_EQ(a.animation.frameIndex(), b.animation.frameIndex());
        EXPECT_EQ(a.animation.name(), b.animation.name());
        // Equal name lists are needed before the loop, which dereferences the animation of each
        // name in both notes.
        ASSERT_EQ(a.animation.getNameList(), b.animation.getNameList());
        for (const std::string& name : a.animation.getNameList()) {
            const flixel::FlxAnimation& x = *a.animation.getByName(name);
            const flixel::FlxAnimation& y = *b.animation.getByName(name);
            EXPECT_EQ(x.frames, y.frames) << name;
            EXPECT_EQ(x.frameRate, y.frameRate) << name;
            EXPECT_EQ(x.looped, y.looped) << name;
            EXPECT_EQ(x.flipX, y.flipX) << name;
            EXPECT_EQ(x.flipY, y.flipY) << name;
        }
    }
};

// Notes built inside a scope look exactly like notes built one by one, on every skin.
TEST_F(NoteSkinScopeTest, ScopedNotesMatchNotesBuiltAlone) {
    PlayState::SONG = std::make_shared<Song>();
    // A speed other than 1 and downscroll make hold pieces stretch and flip, so the comparison
    // covers those values too.
    PlayState::SONG->speed = 2;
    Settings::downscroll.set(true);
    for (const char* stage : {"", "spookychurch", "school", "schoolEvil", "schoolyard"}) {
        const auto alone = chart(stage);
        std::vector<std::shared_ptr<Note>> scoped;
        {
            // The scope closes before the comparison, so the notes are also shown to keep their
            // look after it is gone.
            const Note::SkinScope scope;
            scoped = chart(stage);
        }
        ASSERT_EQ(alone.size(), scoped.size());
        for (size_t i = 0; i < alone.size(); ++i)
            expectSameLook(*alone[i], *scoped[i], std::string(stage) + " note " + std::to_string(i));
    }
}

// What a scope looked up is forgotten when it closes: notes of a later scope read the settings
// again; within a scope, each skin keeps its own look-ups.
TEST_F(NoteSkinScopeTest, ALaterScopeSeesNewSettingsAndEachSkinItsOwnLook) {
    {
        const Note::SkinScope scope;
        const auto notes = chart();
        EXPECT_FALSE(notes[1]->flipY);
        EXPECT_DOUBLE_EQ(notes[0]->width, 7);
    }
    // Changed between the two scopes. If the first scope's look-ups lived on, the hold piece
    // pixel[1] below would still be unflipped.
    Settings::downscroll.set(true);
    const Note::SkinScope scope;
    // Both skins are built in one scope, the pixel one first; a look-up not kept per skin would
    // give the atlas head a width of 102 instead of 7.
    const auto pixel = chart("school");
    const auto atlas = chart("");
    EXPECT_TRUE(pixel[1]->flipY);
    EXPECT_DOUBLE_EQ(pixel[0]->width, 102);
    EXPECT_DOUBLE_EQ(atlas[0]->width, 7);
}

} // namespace
