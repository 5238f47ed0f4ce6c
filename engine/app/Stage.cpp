/*
 * Reports the window's size and rate through FlxG::platform and sends the enter-frame event in two
 * passes: the listeners are collected first, then called. Listeners can therefore change the
 * display list without disturbing the walk, and an object added during the dispatch waits for the
 * next frame.
 */
#include "app/Stage.h"

#include <cmath>

#include "app/FlxG.h"
#include "platform/Platform.h"

namespace flixel {

Stage::Stage() { stageNode = this; }

int Stage::stageWidth() const { return FlxG::platform ? FlxG::platform->stageWidth() : 0; }

int Stage::stageHeight() const { return FlxG::platform ? FlxG::platform->stageHeight() : 0; }

// Reads 0 without a window even though rate keeps its value, which pacingRate still returns.
double Stage::frameRate() const { return FlxG::platform && FlxG::platform->hasWindow() ? rate : 0; }

void Stage::setFrameRate(double value) {
    if (!FlxG::platform || !FlxG::platform->hasWindow()) return;
    if (!std::isfinite(value) || value <= 0) return;
    rate = value;
}

void Stage::broadcastEnterFrame() {
    frameTargets.clear();
    collectEnterFrame(*this);
    Event event(Event::ENTER_FRAME);
    for (size_t i = 0; i < frameTargets.size(); ++i) {
        // An object taken off the stage by an earlier listener gets no more frames.
        if (frameTargets[i]->stage() == this) frameTargets[i]->dispatchEvent(event);
    }
    frameTargets.clear();
}

void Stage::collectEnterFrame(const DisplayObject& object) {
    if (object.hasEventListener(Event::ENTER_FRAME))
        frameTargets.push_back(std::const_pointer_cast<DisplayObject>(object.shared_from_this()));
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const auto& child : container->childList()) collectEnterFrame(*child);
}

} // namespace flixel
