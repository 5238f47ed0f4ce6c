/*
 * Steps a typing text by seconds given by hand and checks how much of its string shows, when
 * typing ends and how often the callback runs. resetText sets the final string and clears the
 * shown one, start begins typing, and update adds characters as their delays run out.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sound/FlxSound.h"
#include "text/FlxTypeText.h"

using namespace flixel;

TEST(FlxTypeText, TypesOneCharacterPerDelay) {
    FlxTypeText t(240, 500, 768, "", 32);
    int completed = 0;
    t.completeCallback = [&] { ++completed; };
    t.resetText("Hey!");
    EXPECT_EQ(t.text(), "");
    EXPECT_EQ(t.finalText(), "Hey!");
    t.start(0.04, true);
    // Each entry is compared before its update, so the first H, due after two steps of 0.02, is
    // the third entry.
    const char* expected[] = {"", "", "H", "H", "He", "He", "Hey", "Hey", "Hey!"};
    // Half a character per frame.
    for (const char* e : expected) {
        EXPECT_EQ(t.text(), e);
        t.update(0.02);
    }
    EXPECT_FALSE(t.typing());
    EXPECT_EQ(completed, 1);
    for (int i = 0; i < 10; ++i) t.update(0.02);
    EXPECT_EQ(t.text(), "Hey!");
    EXPECT_EQ(completed, 1);
    // A fixed field keeps its width while it types.
    EXPECT_EQ(t.width, 768);
}

TEST(FlxTypeText, ResetAndRestart) {
    FlxTypeText t(0, 0, 0, "abc", 8);
    t.start(0.05);
    // One update can type several characters: 0.1 seconds hold two delays of 0.05.
    t.update(0.1);
    EXPECT_EQ(t.text(), "ab");
    // Going on from where it stands.
    t.start(0.05, false);
    t.update(0.05);
    EXPECT_EQ(t.text(), "abc");
    t.start(0.05, true);
    EXPECT_EQ(t.text(), "");
    t.resetText("next line");
    EXPECT_EQ(t.text(), "");
    EXPECT_FALSE(t.typing());
    // A reset also stops typing, so passing time shows nothing until start is called again.
    t.update(1);
    EXPECT_EQ(t.text(), "");
    t.start(0.04, true);
    t.skip();
    EXPECT_EQ(t.text(), "next line");
    EXPECT_FALSE(t.typing());
}

TEST(FlxTypeText, EmptyTextEndsAtOnce) {
    FlxTypeText t(0, 0, 100, "", 8);
    int completed = 0;
    t.completeCallback = [&] { ++completed; };
    t.start(0.04, true);
    t.update(0.01);
    EXPECT_FALSE(t.typing());
    EXPECT_EQ(completed, 1);
    for (int i = 0; i < 100; ++i) t.update(0.04);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.text(), "");
}

TEST(FlxTypeText, TypesWholeUtf8Characters) {
    FlxTypeText t(0, 0, 0, "h\xC3\xA9llo", 8);
    t.start(0.04);
    t.update(0.08);
    // Two delays give two characters, not two bytes: the second takes two bytes and must not be
    // cut in half.
    EXPECT_EQ(t.text(), "h\xC3\xA9");
}

TEST(FlxTypeText, PausedHoldsAndSoundsPlayWithoutFiles) {
    FlxTypeText t(0, 0, 0, "abc", 8);
    t.sounds.push_back(std::make_shared<FlxSound>());
    // A null entry in the list must do no harm while typing.
    t.sounds.push_back(nullptr);
    t.start(0.04);
    t.paused = true;
    t.update(1);
    EXPECT_EQ(t.text(), "");
    t.paused = false;
    for (int i = 0; i < 3; ++i) t.update(0.04);
    EXPECT_EQ(t.text(), "abc");
}
