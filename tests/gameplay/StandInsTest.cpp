/*
 * Checks what building a dialogue box and a video player does to shared game state. Both act
 * through FlxG's global fields, so the fixture resets the world around each test, runs sound in
 * silent mode and turns auto-pause back on afterwards.
 */
#include <gtest/gtest.h>

#include "DialogueBox.h"
#include "GameplayTestSupport.h"
#include "MP4Handler.h"
#include "sound/FlxSound.h"

namespace {

class StandInsTest : public ::testing::Test {
protected:
    void SetUp() override {
        gameplaytest::resetWorld();
        flixel::FlxG::sound.init(flixel::AudioMode::SILENT);
        PlayState::SONG = std::make_shared<Song>();
    }
    void TearDown() override {
        flixel::FlxG::sound.shutdown();
        flixel::FlxG::autoPause = true;
        gameplaytest::resetWorld();
    }
};

TEST_F(StandInsTest, DialogueMusicStartsOnlyForSenpaiAndThorns) {
    struct Case {
        const char* song;
        const char* music;
    };
    // A null music means the song must start none. The two names that do start some differ in
    // capitalisation.
    const Case cases[] = {{"Senpai", "assets/music/Lunchbox.ogg"},
                          {"thorns", "assets/music/LunchboxScary.ogg"},
                          {"Cobblewick", nullptr},
                          {"roses", nullptr}};
    for (const Case& c : cases) {
        // Music is global and would outlast the previous case, so a song that starts none could
        // otherwise seem to have done so.
        flixel::FlxG::sound.music.reset();
        PlayState::SONG->song = c.song;
        gameplaytest::LogCapture quiet;
        // Building the box is what starts the music; no further call is made.
        DialogueBox box(false, {":dad:hi", ":bf:beep"});
        EXPECT_EQ(box.dialogueList.size(), 2u);
        if (!c.music) {
            EXPECT_EQ(flixel::FlxG::sound.music, nullptr) << c.song;
            continue;
        }
        ASSERT_NE(flixel::FlxG::sound.music, nullptr) << c.song;
        EXPECT_EQ(flixel::FlxG::sound.music->name, c.music);
        EXPECT_TRUE(flixel::FlxG::sound.music->looped);
    }
}

TEST_F(StandInsTest, VideoPlayerTurnsAutoPauseOffAndNamesItsFile) {
    // Set to true first, so that the false below must come from the constructor.
    flixel::FlxG::autoPause = true;
    MP4Handler video;
    EXPECT_FALSE(flixel::FlxG::autoPause);
    gameplaytest::LogCapture log;
    video.playMP4("assets/videos/transition.mp4");
    EXPECT_TRUE(log.contains("assets/videos/transition.mp4"));
    EXPECT_EQ(MP4Handler::finishCallback, nullptr);
}

} // namespace
