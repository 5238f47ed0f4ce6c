/*
 * Recomputes step and beat from the song position each frame, then calls stepHit if the step has
 * changed to a positive one, and through it beatHit on multiples of four, before the base class
 * update.
 */
#include "MusicBeatSubstate.h"

#include <cmath>

#include "Conductor.h"
#include "PlayerSettings.h"

MusicBeatSubstate::MusicBeatSubstate() : FlxSubState(flixel::FlxColor::TRANSPARENT) {}

void MusicBeatSubstate::update(double elapsed) {
    int oldStep = curStep;
    updateCurStep();
    curBeat = static_cast<int>(std::floor(curStep / 4.0));
    if (oldStep != curStep && curStep > 0) stepHit();
    FlxSubState::update(elapsed);
}

void MusicBeatSubstate::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatSubstate::beatHit() {}

void MusicBeatSubstate::updateCurStep() { curStep = Conductor::stepAt(Conductor::songPosition, true); }

Controls& MusicBeatSubstate::controls() const { return PlayerSettings::player1->controls; }
