/*
 * Supplies the life cycle's defaults: update and draw do nothing, kill and revive flip alive and
 * exists together, and destroy sets a flag that revive does not clear, so a destroyed object stays
 * skipped.
 */
#include "display/FlxBasic.h"

#include "display/FlxCamera.h"

namespace flixel {

void FlxBasic::update(double) {}

void FlxBasic::draw() {}

void FlxBasic::kill() {
    alive = false;
    exists = false;
}

void FlxBasic::revive() {
    alive = true;
    exists = true;
}

void FlxBasic::destroy() {
    destroyed = true;
    exists = false;
    cameras.clear();
}

const std::vector<std::shared_ptr<FlxCamera>>& FlxBasic::getCameras() const {
    return cameras.empty() ? FlxCamera::defaultCameras : cameras;
}

bool FlxBasic::getProperty(std::string_view, double&) const { return false; }

bool FlxBasic::setProperty(std::string_view, double) { return false; }

} // namespace flixel
