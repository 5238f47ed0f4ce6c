/*
 * Delays leaving a screen until its fade out has played. The first switchTo starts the fade and
 * answers false; tryUpdate advances the effect, whose finish callback sets transOutFinished and
 * asks FlxG for the same switch, and this time switchTo answers true.
 */
#include "app/FlxTransitionableState.h"

#include "app/FlxG.h"

namespace flixel {

std::shared_ptr<TransitionData> FlxTransitionableState::defaultTransIn;
std::shared_ptr<TransitionData> FlxTransitionableState::defaultTransOut;
bool FlxTransitionableState::skipNextTransIn = false;
bool FlxTransitionableState::skipNextTransOut = false;

FlxTransitionableState::FlxTransitionableState(std::shared_ptr<TransitionData> in,
                                               std::shared_ptr<TransitionData> out)
    : transIn(in ? std::move(in) : defaultTransIn), transOut(out ? std::move(out) : defaultTransOut) {}

void FlxTransitionableState::create() {
    FlxState::create();
    transitionIn();
}

void FlxTransitionableState::transitionIn() {
    if (!hasTransIn()) return;
    if (skipNextTransIn) {
        skipNextTransIn = false;
        return;
    }
    effect.start(transIn, TransitionEffect::Mode::IN, nullptr);
}

void FlxTransitionableState::transitionOut(std::function<void()> onExit) {
    if (!hasTransOut()) {
        if (onExit) onExit();
        return;
    }
    // An interrupted fade in hands its cover on, so the screen does not flash clear.
    double from = effect.running() && effect.currentMode() == TransitionEffect::Mode::IN ? 1 - effect.progress() : 0;
    // The starting point matches the cover still showing: a fade in at progress 0.3 leaves 0.7, so
    // the fade out begins at 0.7 and lasts only the remaining 30% of its duration.
    effect.start(transOut, TransitionEffect::Mode::OUT, std::move(onExit), from);
}

bool FlxTransitionableState::switchTo(const std::shared_ptr<FlxState>& next) {
    if (transOutFinished || !hasTransOut()) return true;
    // While the fade plays, further requests are refused, and the target captured by the first one
    // stands.
    if (exiting) return false;
    if (skipNextTransOut) {
        skipNextTransOut = false;
        transOutFinished = true;
        effect.stop();
        return true;
    }
    exiting = true;
    transitionOut([this, next] {
        transOutFinished = true;
        FlxG::switchState(next);
    });
    return false;
}

void FlxTransitionableState::tryUpdate(double elapsed) {
    FlxState::tryUpdate(elapsed);
    // Advanced outside update, so the fade moves on even while an overlay holds the screen's
    // update back.
    effect.update(elapsed);
}

void FlxTransitionableState::destroy() {
    // Dropping the callback matters here: it captures a raw pointer to this screen.
    effect.stop();
    FlxState::destroy();
}

void FlxTransitionableState::drawTransition(Renderer& renderer, int gameWidth, int gameHeight) {
    effect.draw(renderer, gameWidth, gameHeight);
}

} // namespace flixel
