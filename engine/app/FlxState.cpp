/*
 * Runs a screen's update, draw and teardown together with its one overlay. Opening and closing
 * only record a request; tryUpdate applies it through resetSubState after the screen's own update,
 * so code running in that update keeps the overlay it started with. The overlay then updates in
 * the same frame through its own tryUpdate, which is how overlays nest.
 */
#include "app/FlxState.h"

#include "app/FlxG.h"
#include "app/FlxSubState.h"
#include "display/FlxCamera.h"

namespace flixel {

void FlxState::openSubState(std::shared_ptr<FlxSubState> sub) {
    requestSubStateReset = true;
    requestedSubState = std::move(sub);
}

void FlxState::closeSubState() { requestSubStateReset = true; }

// The field is emptied before closeCallback runs, so the callback sees no open overlay. With
// nothing queued this is a plain close. An overlay kept because destroySubStates is false still
// has created set, so opening it again skips create but runs openCallback.
void FlxState::resetSubState() {
    requestSubStateReset = false;
    if (subState) {
        auto old = subState;
        subState = nullptr;
        if (old->closeCallback) old->closeCallback();
        if (destroySubStates) old->destroy();
        old->parent = nullptr;
    }
    subState = std::move(requestedSubState);
    requestedSubState = nullptr;
    if (subState) {
        subState->parent = this;
        if (!subState->created) {
            subState->created = true;
            subState->create();
        }
        // Checked again because create may itself have cleared the overlay.
        if (subState && subState->openCallback) subState->openCallback();
    }
}

bool FlxState::switchTo(const std::shared_ptr<FlxState>&) { return true; }

void FlxState::tryUpdate(double elapsed) {
    if (persistentUpdate || !subState) update(elapsed);
    if (requestSubStateReset) resetSubState();
    if (subState) {
        // The local copy keeps the overlay alive if its own update makes this state drop it.
        auto sub = subState;
        sub->tryUpdate(elapsed);
    }
}

void FlxState::draw() {
    if (persistentDraw || !subState) FlxGroup::draw();
    if (subState) {
        auto sub = subState;
        sub->draw();
    }
}

void FlxState::destroy() {
    if (subState) {
        auto sub = subState;
        subState = nullptr;
        sub->destroy();
    }
    requestedSubState = nullptr;
    FlxGroup::destroy();
}

FlxColor FlxState::bgColor() const { return FlxG::cameras.bgColor(); }

void FlxState::setBgColor(FlxColor color) { FlxG::cameras.setBgColor(color); }

void FlxSubState::close() {
    if (parent && parent->subState.get() == this) parent->closeSubState();
}

void FlxSubState::draw() {
    // The overlay's backdrop fills each of its cameras before its members draw.
    if (subBgColor.alpha() > 0) {
        for (auto& cam : getCameras())
            if (cam) cam->fill(subBgColor);
    }
    FlxState::draw();
}

} // namespace flixel
