/*
 * Each frame derives step and beat from Conductor::songPosition and calls stepHit at most once,
 * when the step has changed to a positive one; stepHit then calls beatHit on multiples of four.
 * These hooks run before the base class update, so they see the new curStep and curBeat. The same
 * update keeps the FPS counter's colour and the frame-rate cap in line with the settings.
 */
#include "MusicBeatState.h"

#include <cmath>
#include <sstream>

#include "Conductor.h"
#include "Main.h"
#include "PlayerSettings.h"
#include "Settings.h"
#include "util/Log.h"

int MusicBeatState::currentColor = 0;

MusicBeatState::MusicBeatState(std::shared_ptr<flixel::TransitionData> transIn,
                               std::shared_ptr<flixel::TransitionData> transOut)
    : FlxUIState(std::move(transIn), std::move(transOut)) {}

void MusicBeatState::create() {
    if (Main* main = Main::get()) main->setFPSCap(Settings::fpsCap.get());
    if (transIn) {
        const flixel::FlxRect& r = transIn->region;
        std::ostringstream text;
        text << "(x: " << r.x << " | y: " << r.y << " | w: " << r.width << " | h: " << r.height << ")";
        FLX_TRACE("reg " + text.str());
    }
    FlxUIState::create();
}

void MusicBeatState::update(double elapsed) {
    int oldStep = curStep;
    updateCurStep();
    updateBeat();
    if (oldStep != curStep && curStep > 0) stepHit();

    Main* main = Main::get();
    // The count has to climb back to 6 after a change, so the colour moves on every seventh frame;
    // the static index carries on across screens.
    if (Settings::fpsRain.get() && skippedFrames >= 6) {
        if (currentColor >= static_cast<int>(array.size())) currentColor = 0;
        if (main) main->changeFPSColor(array[static_cast<size_t>(currentColor)]);
        ++currentColor;
        skippedFrames = 0;
    } else {
        ++skippedFrames;
    }

    double cap = Settings::fpsCap.get();
    if (main && main->getFPSCap() != cap) main->setFPSCap(cap);

    FlxUIState::update(elapsed);
}

// Floor rather than integer division: step -1 falls in beat -1, not in beat 0.
void MusicBeatState::updateBeat() { curBeat = static_cast<int>(std::floor(curStep / 4.0)); }

void MusicBeatState::updateCurStep() { curStep = Conductor::stepAt(Conductor::songPosition); }

void MusicBeatState::stepHit() {
    if (curStep % 4 == 0) beatHit();
}

void MusicBeatState::beatHit() {}

Controls& MusicBeatState::controls() const { return PlayerSettings::player1->controls; }
