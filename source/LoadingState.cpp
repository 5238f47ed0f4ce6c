/*
 * Sets the asset level for the coming screen and, on request, stops the music; loadAndSwitchState
 * also makes the switch, while getNextState leaves that to its caller.
 */
#include "LoadingState.h"

#include "Paths.h"
#include "PlayHandover.h"
#include "app/FlxG.h"
#include "sound/FlxSound.h"

using flixel::FlxG;

std::shared_ptr<flixel::FlxState> LoadingState::getNextState(std::shared_ptr<flixel::FlxState> target, bool stopMusic) {
    // Story week 3 gives the level "week3".
    Paths::setCurrentLevel("week" + std::to_string(PlayHandover::current.storyWeek));
    if (stopMusic && FlxG::sound.music) FlxG::sound.music->stop();
    return target;
}

void LoadingState::loadAndSwitchState(std::shared_ptr<flixel::FlxState> target, bool stopMusic) {
    FlxG::switchState(getNextState(std::move(target), stopMusic));
}
