/*
 * Opens the game-over overlay on a plain host screen in a headless game and checks how it starts,
 * how its death animation hands over to the looping music, and what retry and back do. The
 * fixture's open() starts a fresh game, puts the tempo, song clock and camera into states the
 * overlay must undo, and runs one frame before a test looks at anything. From there the tests move
 * time with step and stepSeconds and send keys with press. The overlay is held by a shared pointer
 * in the fixture, so its fields can still be read after the host has let go of it.
 */
#include "OverlayFixture.h"

#include "Boyfriend.h"
#include "Conductor.h"
#include "FreeplayState.h"
#include "GameOverSubstate.h"
#include "Paths.h"
#include "StoryMenuState.h"
#include "display/FlxCamera.h"
#include "sound/FlxSound.h"
#include "util/FlxTimer.h"

using flixel::FlxG;
using flixel::FlxKey;

namespace {

class GameOverOverlay : public OverlayTest {
protected:
    GameOverSubstate& open() {
        start<HostState>();
        host = current<HostState>();
        // 150 and 12345 differ from the 100 and 0 expected later, so a value the overlay failed to
        // reset shows up.
        Conductor::changeBPM(150);
        Conductor::songPosition = 12345;
        // The play screen's camera was following something and was scrolled.
        FlxG::camera->scroll.set(300, -40);
        FlxG::camera->follow(std::make_shared<flixel::FlxObject>());
        over = std::make_shared<GameOverSubstate>(100, 200);
        host->openSubState(over);
        step();
        return *over;
    }

    int soundsNamed(const std::string& id) const {
        int n = 0;
        for (auto& s : FlxG::sound.list.members)
            if (s && !s->isDestroyed() && s->name == id) ++n;
        return n;
    }

    const std::string& animName() const { return over->bf->curAnimName(); }

    HostState* host = nullptr;
    std::shared_ptr<GameOverSubstate> over;
};

} // namespace

TEST_F(GameOverOverlay, StageChoosesCharacterAndSoundNames) {
    struct Case {
        const char* stage;
        const char* character;
        const char* suffix;
    };
    // "School" with a capital falls back to the plain names, so the stage match is case-sensitive.
    for (Case c : {Case{"", "bf", ""}, Case{"stage", "bf", ""}, Case{"school", "bf-pixel-dead", "-pixel"},
                   Case{"schoolEvil", "bf-pixel-dead", "-pixel"}, Case{"School", "bf", ""}}) {
        PlayState::curStage = c.stage;
        open();
        EXPECT_EQ(over->bf->curCharacter, c.character) << c.stage;
        EXPECT_EQ(over->stageSuffix, c.suffix) << c.stage;
        // "" and "stage" share one sound name, so a count of 1 also means that the sound of the
        // pass before is gone or destroyed.
        EXPECT_EQ(soundsNamed(Paths::sound(std::string("mrt_loss_sfx") + c.suffix)), 1) << c.stage;
    }
}

TEST_F(GameOverOverlay, StartsUnscrolledAtTempo100) {
    open();
    EXPECT_EQ(Conductor::bpm, 100);
    // One beat at 100 BPM lasts 60000 / 100 = 600 ms.
    EXPECT_DOUBLE_EQ(Conductor::crochet, 600);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 0);
    EXPECT_DOUBLE_EQ(FlxG::camera->scroll.x, 0);
    EXPECT_DOUBLE_EQ(FlxG::camera->scroll.y, 0);
    EXPECT_EQ(FlxG::camera->target, nullptr);
    EXPECT_DOUBLE_EQ(over->bf->x, 100);
    EXPECT_DOUBLE_EQ(over->bf->y, 200);
    EXPECT_EQ(animName(), "firstDeath");
    // The point is taken before the death animation moves the frame.
    auto mid = Boyfriend(100, 200, "bf").getGraphicMidpoint();
    EXPECT_DOUBLE_EQ(over->camFollow->x, mid.x);
    EXPECT_DOUBLE_EQ(over->camFollow->y, mid.y);
    EXPECT_DOUBLE_EQ(over->camFollow->width, 1);
}

TEST_F(GameOverOverlay, DeathPansThenLoopsTheMusic) {
    open();
    bool panned = false;
    // At most 600 frames, 5 s of game time: a first death that does not end fails the checks below
    // instead of hanging the test.
    for (int i = 0; i < 600 && animName() == "firstDeath"; ++i) {
        step();
        auto& anim = over->bf->animation.curAnim;
        // The music starts in the update in which the first death ends, not before.
        if (anim->name == "firstDeath" && !anim->finished) {
            EXPECT_FALSE(FlxG::sound.music && FlxG::sound.music->playing());
        }
        // The name is tested again because step() may already have moved on to the next animation,
        // whose frame 12 would say nothing about the pan.
        if (anim->name == "firstDeath" && anim->curFrame() == 12) {
            panned = true;
            EXPECT_EQ(FlxG::camera->target, over->camFollow);
            EXPECT_DOUBLE_EQ(FlxG::camera->followLerp, 0.01);
        }
    }
    EXPECT_TRUE(panned);
    EXPECT_EQ(animName(), "deathLoop");
    ASSERT_NE(FlxG::sound.music, nullptr);
    EXPECT_EQ(FlxG::sound.music->name, Paths::music("gameOver"));
    EXPECT_TRUE(FlxG::sound.music->playing());
    EXPECT_TRUE(FlxG::sound.music->looped);
    // The song clock follows the game-over music.
    stepSeconds(1);
    // One second of music should give about 1000 ms; 900 leaves some slack, while the next check
    // ties the clock exactly to the music.
    EXPECT_GT(Conductor::songPosition, 900);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, FlxG::sound.music->time());
}

TEST_F(GameOverOverlay, RetryStartsOnceAndStopsTheDeathMusic) {
    open();
    press({FlxKey::SPACE});
    // Each press runs two frames, so this is a second, separate accept. It must be ignored: a
    // repeat would add another end sound and another timer to the counts below.
    press({FlxKey::SPACE});
    EXPECT_TRUE(over->isEnding);
    EXPECT_EQ(animName(), "deathConfirm");
    EXPECT_EQ(soundsNamed(Paths::music("gameOverEnd")), 1);
    EXPECT_EQ(flixel::FlxTimer::globalManager.size(), 1u);
    // Pressed before the first death finished: the game-over music never starts.
    stepSeconds(0.8);
    EXPECT_TRUE(!FlxG::sound.music || !FlxG::sound.music->playing());
    EXPECT_TRUE(FlxG::camera->fadeActive());
}

TEST_F(GameOverOverlay, BackReturnsToTheMenuTheSongCameFrom) {
    for (bool story : {true, false}) {
        PlayState::isStoryMode = story;
        // Set to true so that the false expected below can only come from going back.
        PlayState::loadRep = true;
        open();
        stepSeconds(1.5);
        // Kept in a local, because the menu that opens next may put other music in
        // FlxG::sound.music.
        auto deathMusic = FlxG::sound.music;
        ASSERT_TRUE(deathMusic && deathMusic->playing());
        press({FlxKey::ESCAPE});
        EXPECT_FALSE(deathMusic->playing()) << story;
        // The pair of checks asks for exactly one menu: story mode when story is true, freeplay
        // when it is false.
        EXPECT_EQ(current<StoryMenuState>() != nullptr, story);
        EXPECT_EQ(current<FreeplayState>() != nullptr, !story);
        EXPECT_FALSE(PlayState::loadRep);
    }
}

TEST_F(GameOverOverlay, RetryCallbacksDieWithTheOverlay) {
    // BACK during the wait before the fade, and during the fade itself.
    for (double backAfter : {0.3, 1.5}) {
        open();
        press({FlxKey::SPACE});
        stepSeconds(backAfter);
        press({FlxKey::ESCAPE});
        auto* menu = current<FreeplayState>();
        ASSERT_NE(menu, nullptr) << backAfter;
        stepSeconds(4);
        // The same screen object must still be current after 4 s; a retry timer or fade callback
        // that outlived the overlay would have switched to another state.
        EXPECT_EQ(current<FreeplayState>(), menu) << backAfter;
        EXPECT_FALSE(FlxG::camera->fadeActive()) << backAfter;
    }
}
