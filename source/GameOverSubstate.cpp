/*
 * Stages the death scene, then waits for the player to retry or go back. The constructor places
 * the character and starts "firstDeath"; update then watches that animation to time the camera pan
 * and the music, and reads the keys. Going back switches to a menu at once, while a retry runs
 * through a timer and a fade before a new PlayState is made. Both ways out call
 * PlayState::leavePlayState before their switch.
 */
#include "GameOverSubstate.h"

#include "Boyfriend.h"
#include "Conductor.h"
#include "Controls.h"
#include "FreeplayState.h"
#include "LoadingState.h"
#include "NoteSkins.h"
#include "Paths.h"
#include "PlayState.h"
#include "ScreenPrefetch.h"
#include "StoryMenuState.h"
#include "app/FlxG.h"
#include "display/FlxCamera.h"
#include "display/FlxObject.h"
#include "sound/FlxSound.h"
#include "util/FlxTimer.h"

using namespace flixel;

GameOverSubstate::GameOverSubstate(double x, double y) {
    // The last stage's game-over art.
    const content::UiSkin& skin = content::stageLook(PlayState::curStage).ui;
    stageSuffix = skin.soundSuffix;
    const std::string deathCharacter(skin.deathCharacter);

    Conductor::songPosition = 0;

    bf = std::make_shared<Boyfriend>(x, y, deathCharacter);
    add(bf);

    // The midpoint is read once, so the camera's target stays put while the animation changes
    // frames.
    const FlxPoint mid = bf->getGraphicMidpoint();
    camFollow = std::make_shared<FlxObject>(mid.x, mid.y, 1, 1);
    add(camFollow);

    FlxG::sound.play(Paths::sound("mrt_loss_sfx" + stageSuffix));
    Conductor::changeBPM(100);

    // The new character stands at the old screen position, so the view starts unscrolled.
    if (FlxG::camera) {
        FlxG::camera->scroll.set(0, 0);
        FlxG::camera->target = nullptr;
    }

    bf->playAnim("firstDeath");
}

void GameOverSubstate::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);

    const Controls& input = controls();
    if (input.ACCEPT()) endBullshit();

    if (input.BACK()) {
        if (FlxG::sound.music) FlxG::sound.music->stop();
        PlayState::leavePlayState();
        // The prefetched images must belong to the menu opened just below, so both choices test
        // isStoryMode.
        ScreenPrefetch::prefetch(PlayState::isStoryMode ? ScreenPrefetch::storyMenuImages()
                                                        : ScreenPrefetch::freeplayImages());
        if (PlayState::isStoryMode) FlxG::switchState(std::make_shared<StoryMenuState>());
        else FlxG::switchState(std::make_shared<FreeplayState>());
        PlayState::loadRep = false;
    }

    const auto& anim = bf->animation.curAnim;
    if (anim && anim->name == "firstDeath") {
        // Frames count from zero, so the pan starts on the thirteenth; the small lerp makes it a
        // slow glide.
        if (anim->curFrame() == 12 && FlxG::camera) FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, 0.01);
        if (anim->finished) FlxG::sound.playMusic(Paths::music("gameOver" + stageSuffix));
    }

    if (FlxG::sound.music && FlxG::sound.music->playing()) Conductor::songPosition = FlxG::sound.music->time();
}

void GameOverSubstate::beatHit() {}

void GameOverSubstate::endBullshit() {
    // ACCEPT can come again during the 0.7 s wait and the 2 s fade; without this guard each press
    // would queue another switch.
    if (isEnding) return;
    isEnding = true;
    bf->playAnim("deathConfirm", true);
    if (FlxG::sound.music) FlxG::sound.music->stop();
    FlxG::sound.play(Paths::music("gameOverEnd" + stageSuffix));
    // Nothing here holds the overlay: both callbacks end with the screen at a switch.
    FlxTimer::create()->start(0.7, [](FlxTimer&) {
        if (!FlxG::camera) return;
        FlxG::camera->fade(FlxColor::BLACK, 2, false, [] {
            PlayState::leavePlayState();
            FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
        });
    });
}
