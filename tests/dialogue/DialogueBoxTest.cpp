#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoolUtil.h"
#include "DialogueBox.h"
#include "Paths.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "Song.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "platform/headless/HeadlessGame.h"
#include "sound/FlxSound.h"
#include "support/LogCapture.h"
#include "text/FlxText.h"
#include "text/FlxTypeText.h"
#include "util/Std.h"

using flixel::FlxG;
using flixel::FlxKey;

namespace {

constexpr double FRAME = 1.0 / 120;

// Boxes added to an empty screen of a headless game over the generated asset tree.
class DialogueBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayRunner::loadAssets(std::string(ASSET_ROOT) + "/");
        // As a song's screen switch leaves it.
        Paths::setCurrentLevel("week0");
        FlxG::sound.init(flixel::AudioMode::SILENT);
        game.start([] { return std::make_shared<flixel::FlxState>(); });
        PlayHandover::reset();
        PlayState::SONG = std::make_shared<Song>();
    }
    void TearDown() override {
        game.stopGame();
        if (FlxG::sound.music) FlxG::sound.music->stop();
        FlxG::sound.music.reset();
        FlxG::sound.shutdown();
        PlayHandover::reset();
        Paths::currentLevel.reset();
    }

    std::shared_ptr<DialogueBox> open(const std::string& song, std::vector<std::string> lines) {
        PlayState::SONG->song = song;
        auto box = std::make_shared<DialogueBox>(false, std::move(lines));
        box->finishThing = [this] { ++finished; };
        game.game->currentState()->add(box);
        return box;
    }
    void step(int frames = 1) { game.step(frames, FRAME); }
    void seconds(double s) { step(static_cast<int>(s * 120 + 0.5)); }
    void press() {
        game.platform.pushKey(FlxKey::Z, true);
        step();
        game.platform.pushKey(FlxKey::Z, false);
    }
    // Frames until the first line starts (the box's opening animation has played).
    void untilStarted(const DialogueBox& box) {
        for (int i = 0; i < 240 && !box.dialogueStarted; ++i) step();
        ASSERT_TRUE(box.dialogueStarted);
    }
    // Click sounds still playing.
    static int clicks() {
        int n = 0;
        for (const auto& s : FlxG::sound.list.members)
            if (s && s->exists && s->name.find("clickText") != std::string::npos) ++n;
        return n;
    }

    support::LogCapture log;
    flixel::HeadlessGame game;
    int finished = 0;
};

TEST_F(DialogueBoxTest, ALineSplitsIntoItsSpeakerAndItsText) {
    struct Case {
        const char* line;
        std::optional<std::string> speaker;
        const char* text;
    };
    const Case cases[] = {
        {":bf: hi ", "bf", "hi"},
        {":dad:a: b", "dad", "a: b"},
        // No colon: no speaker, and the first two characters go.
        {"no colons", std::nullopt, "colons"},
        // The text would start past the end.
        {":dad", "dad", ""},
        {"::", "", ""},
        {"", std::nullopt, ""},
    };
    auto box = open("Tutorial", {});
    for (const Case& c : cases) {
        box->dialogueList = {c.line, "next"};
        box->cleanDialog();
        EXPECT_EQ(box->curCharacter, c.speaker) << c.line;
        EXPECT_EQ(box->dialogueList, (std::vector<std::string>{c.text, "next"})) << c.line;
    }
}

TEST_F(DialogueBoxTest, LinesTypeWithTheirShadowAndAdvanceOnAnyKey) {
    auto box = open("Cobblewick", {":quorl:Hello there, singer", ":bf:Beep"});
    // Keys before the first line has started are ignored.
    press();
    EXPECT_EQ(box->dialogueList.size(), 2u);
    EXPECT_EQ(clicks(), 0);
    untilStarted(*box);
    EXPECT_EQ(box->swagDialogue->finalText(), "Hello there, singer");
    ASSERT_EQ(box->swagDialogue->sounds.size(), 1u);
    EXPECT_NE(box->swagDialogue->sounds[0]->name.find("pixelText"), std::string::npos);
    EXPECT_DOUBLE_EQ(box->swagDialogue->sounds[0]->volume(), 0.6);

    // One character each 0.04 s; the shadow copies the text before it types on, so it shows
    // what was typed one update earlier.
    std::string before = box->swagDialogue->text();
    for (int frame = 1; frame <= 48; ++frame) {
        step();
        EXPECT_EQ(box->dropText->text(), before) << frame;
        before = box->swagDialogue->text();
    }
    EXPECT_NEAR(static_cast<double>(box->swagDialogue->text().size()), 0.4 / 0.04, 1);

    // A key mid-typing starts the next line.
    ASSERT_LT(box->swagDialogue->text().size(), box->swagDialogue->finalText().size());
    press();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(box->dialogueList, std::vector<std::string>{"Beep"});
    EXPECT_EQ(box->curCharacter, "bf");
    EXPECT_EQ(box->swagDialogue->finalText(), "Beep");
    EXPECT_LE(box->swagDialogue->text().size(), 1u);
}

TEST_F(DialogueBoxTest, TheLastLineFadesOutAndFinishesAfterOnePointTwoSeconds) {
    FlxG::sound.playMusic(Paths::music("freakyMenu"), 1);
    auto box = open("Cobblewick", {":bf:Only line"});
    untilStarted(*box);
    press();
    EXPECT_TRUE(box->isEnding);
    EXPECT_TRUE(FlxG::sound.music->fading());
    // Presses during the fade only click.
    seconds(0.3);
    press();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(box->dialogueList, std::vector<std::string>{"Only line"});
    seconds(0.7);
    EXPECT_NEAR(box->box->alpha, 0, 1e-9);
    EXPECT_NEAR(box->swagDialogue->alpha, 0, 1e-9);
    EXPECT_NEAR(box->dropText->alpha, 0, 1e-9);
    EXPECT_NEAR(box->bgFade->alpha, 0, 1e-9) << "the fade cannot go below 0";
    EXPECT_FALSE(box->portraitRight->visible);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(box->exists);
    seconds(0.2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->exists);
    seconds(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(DialogueBoxTest, EachSongHasItsBoxAndItsSound) {
    struct Case {
        const char* song;
        // The box's frame prefix, and whether it is a speech bubble (else a pixel box).
        const char* prefix;
        bool bubble;
        // Music the box starts, sound it plays.
        const char* music;
        const char* sound;
        // The music fades out with the box.
        bool fadesMusic;
    };
    const Case cases[] = {
        {"QUILLBRAND", "Speech Bubble Normal Open", true, nullptr, nullptr, true},
        {"Senpai", "Text Box Appear", false, "Lunchbox", nullptr, true},
        {"roses", "SENPAI ANGRY IMPACT SPEECH", false, nullptr, "ANGRY_TEXT_BOX", false},
        {"thorns", "Spirit Textbox spawn", false, "LunchboxScary", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        if (!c.music) FlxG::sound.playMusic(Paths::music("freakyMenu"), 1);
        auto box = open(c.song, {":dad:Hi"});
        if (c.music) {
            ASSERT_NE(FlxG::sound.music, nullptr);
            EXPECT_NE(FlxG::sound.music->name.find(c.music + std::string(".ogg")), std::string::npos);
            EXPECT_TRUE(FlxG::sound.music->fading()) << "fades in";
        }
        bool soundPlayed = false;
        for (const auto& s : FlxG::sound.list.members)
            if (s && c.sound && s->name.find(c.sound) != std::string::npos) soundPlayed = true;
        EXPECT_EQ(soundPlayed, c.sound != nullptr);

        // Drawn back to front: tint, portraits, box, hand, shadow, text.
        ASSERT_EQ(box->members.size(), 7u);
        EXPECT_EQ(box->members[0], box->bgFade);
        EXPECT_EQ(box->members[1], box->portraitLeft);
        EXPECT_EQ(box->members[2], box->portraitRight);
        EXPECT_EQ(box->members[3], box->box);
        EXPECT_EQ(box->members[4], box->handSelect);
        EXPECT_EQ(box->members[5], box->dropText);
        EXPECT_EQ(box->members[6], box->swagDialogue);
        EXPECT_EQ(box->box->animation.name(), "normalOpen");
        EXPECT_EQ(box->box->frame()->name.rfind(c.prefix, 0), 0u) << box->box->frame()->name;
        // 5.4 times its width, centred; a bubble is 200 wide before that.
        const double width = c.bubble ? 1080 : flixel::Std::int_(box->box->frameWidth() * 5.4);
        EXPECT_DOUBLE_EQ(box->box->width, width);
        EXPECT_DOUBLE_EQ(box->box->x, (1280 - width) / 2);
        EXPECT_DOUBLE_EQ(box->box->y, c.bubble ? 375 : 45);
        EXPECT_DOUBLE_EQ(box->handSelect->x, 1152);
        EXPECT_DOUBLE_EQ(box->handSelect->y, 648);
        EXPECT_DOUBLE_EQ(box->bgFade->width, 1664);
        EXPECT_DOUBLE_EQ(box->bgFade->height, 936);
        EXPECT_DOUBLE_EQ(box->swagDialogue->fieldWidth(), 768);
        EXPECT_EQ(box->swagDialogue->font(), "Pixel Arial 11 Bold");
        EXPECT_DOUBLE_EQ(box->portraitLeft->x, (1280 - box->portraitLeft->width) / 2);

        // The tint rises by 0.14 every 0.83 s up to 0.7.
        seconds(0.85);
        EXPECT_NEAR(box->bgFade->alpha, 0.14, 1e-9);
        untilStarted(*box);
        if (std::string(c.song) == "thorns") {
            step();
            EXPECT_EQ(box->portraitLeft->color.value, 0xFF000000u);
            EXPECT_EQ(box->swagDialogue->color.value, 0xFFFFFFFFu);
            EXPECT_EQ(box->dropText->color.value, 0xFF000000u);
        }
        seconds(1.2);
        press();
        ASSERT_NE(FlxG::sound.music, nullptr);
        EXPECT_EQ(FlxG::sound.music->fading(), c.fadesMusic);
        seconds(1.3);
        EXPECT_FALSE(box->exists);
        game.game->currentState()->remove(box);
        FlxG::sound.music->stop();
    }
    EXPECT_EQ(finished, 4);
}

TEST_F(DialogueBoxTest, PortraitsFollowTheSpeakers) {
    struct Shown {
        bool left;
        bool right;
        // The portrait whose entrance starts with this line ("" for none).
        const char* entering;
    };
    struct Case {
        const char* song;
        std::vector<std::string> lines;
        std::vector<Shown> after;
    };
    const Case cases[] = {
        {"Hollowmere",
         {":quorl:a", ":bf:b", ":dad:c", ":ghost:d", ":quorl:e"},
         // "dad" shows the left portrait with no entrance of its own; "quorl" does not replay it.
         {{true, false, "left"}, {false, true, "right"}, {true, false, ""}, {true, false, ""}, {true, false, ""}}},
        {"Senpai",
         // The pack's own dialogue file: dad, bf, dad.
         CoolUtil::coolTextFile(Paths::txt("senpai/senpaiDialogue")),
         {{true, false, "left"}, {false, true, "right"}, {true, false, "left"}}},
        {"thorns",
         {":dad:a", ":quorl:b", ":bf:c"},
         {{true, false, "left"}, {true, false, ""}, {false, true, "right"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        auto box = open(c.song, c.lines);
        ASSERT_EQ(c.lines.size(), c.after.size());
        untilStarted(*box);
        for (size_t i = 0; i < c.after.size(); ++i) {
            SCOPED_TRACE(i);
            if (i > 0) press();
            EXPECT_EQ(box->portraitLeft->visible, c.after[i].left);
            EXPECT_EQ(box->portraitRight->visible, c.after[i].right);
            const std::string entering = c.after[i].entering;
            // A portrait that just entered is mid-animation; the others have long finished.
            EXPECT_EQ(!box->portraitLeft->animation.finished(), entering == "left");
            EXPECT_EQ(!box->portraitRight->animation.finished(), entering == "right");
            seconds(1.5);
        }
        game.game->currentState()->remove(box);
    }
}

TEST_F(DialogueBoxTest, RosesHidesItsLeftPortraitEveryFrame) {
    auto box = open("roses", CoolUtil::coolTextFile(Paths::txt("roses/rosesDialogue")));
    untilStarted(*box);
    // The "dad" line showed it for the frame it started in.
    EXPECT_TRUE(box->portraitLeft->visible);
    step();
    EXPECT_FALSE(box->portraitLeft->visible);
}

// A box with nothing to show ends as a finished one does: unstyled at its first update, an
// empty list once the box has opened.
TEST_F(DialogueBoxTest, AnEmptyOrUnstyledBoxStillReachesItsFinish) {
    struct Case {
        const char* song;
        std::vector<std::string> lines;
    };
    const Case cases[] = {{"Tutorial", {"dad:blah blah blah", "bf:coolswag"}}, {"Cobblewick", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        finished = 0;
        auto box = open(c.song, c.lines);
        if (std::string(c.song) == "Tutorial") {
            // Only the tint is built.
            EXPECT_EQ(box->members.size(), 1u);
            EXPECT_EQ(box->swagDialogue, nullptr);
        }
        for (int i = 0; i < 240 && !box->isEnding; ++i) step();
        EXPECT_TRUE(box->isEnding);
        EXPECT_FALSE(box->dialogueStarted);
        press();
        seconds(1.1);
        EXPECT_EQ(finished, 0);
        seconds(0.2);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(box->exists);
        game.game->currentState()->remove(box);
    }
}

// The box's timers hold it: one its owner dropped still finishes; a screen switch ends them.
TEST_F(DialogueBoxTest, ADroppedBoxFinishesUnlessTheScreenChanges) {
    for (bool switchScreen : {false, true}) {
        SCOPED_TRACE(switchScreen ? "switched" : "same screen");
        finished = 0;
        std::weak_ptr<DialogueBox> weak;
        {
            auto box = open("Cobblewick", {":bf:Only"});
            weak = box;
            untilStarted(*box);
            press();
            game.game->currentState()->remove(box);
        }
        EXPECT_FALSE(weak.expired());
        if (switchScreen) FlxG::switchState(std::make_shared<flixel::FlxState>());
        seconds(1.5);
        EXPECT_EQ(finished, switchScreen ? 0 : 1);
        EXPECT_TRUE(weak.expired());
    }
}

} // namespace
