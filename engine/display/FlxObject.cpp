/*
 * Moves a box by its velocity and answers questions about where it is. update() works out each
 * axis on its own from acceleration, drag and cap, then turns the angle; the hit tests read the
 * same position and size but take no account of the angle. Named properties map directly to the
 * fields, and unknown names pass to the base class.
 */
#include "display/FlxObject.h"

#include <algorithm>
#include <cmath>

#include "app/FlxG.h"
#include "display/FlxCamera.h"

namespace flixel {

namespace {
// One axis of the framework's motion model: acceleration, else drag, then the cap.
double computeVelocity(double v, double accel, double dragAmount, double maxV, double elapsed) {
    if (accel != 0) {
        v += accel * elapsed;
    } else if (dragAmount != 0) {
        // Drag slows towards 0 without crossing it: with d = 1.6, a velocity of 10 becomes 8.4,
        // while 1 passes neither test and becomes 0.
        double d = dragAmount * elapsed;
        if (v - d > 0) v -= d;
        else if (v + d < 0) v += d;
        else v = 0;
    }
    // A cap of 0 means no cap.
    if (v != 0 && maxV != 0) v = std::clamp(v, -maxV, maxV);
    return v;
}
} // namespace

FlxObject::FlxObject(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

void FlxObject::update(double elapsed) {
    if (!moves) return;
    // Half of the velocity change before the move and half after, as the framework does.
    double vx = computeVelocity(velocity.x, acceleration.x, drag.x, maxVelocity.x, elapsed);
    // Uses the old and new velocity together, so it must come before velocity.x is overwritten.
    // From rest at 100 px/s² for 0.5 s, the mean of 0 and 50 moves it 12.5 px.
    double dx = (velocity.x + vx) * 0.5 * elapsed;
    velocity.x = vx;
    x += dx;
    double vy = computeVelocity(velocity.y, acceleration.y, drag.y, maxVelocity.y, elapsed);
    double dy = (velocity.y + vy) * 0.5 * elapsed;
    velocity.y = vy;
    y += dy;
    angle += angularVelocity * elapsed;
}

void FlxObject::setPosition(double px, double py) {
    x = px;
    y = py;
}

FlxPoint FlxObject::getMidpoint() const { return {x + width * 0.5, y + height * 0.5}; }

FlxPoint FlxObject::getScreenPosition(const FlxCamera* camera) const {
    if (!camera) camera = FlxG::camera.get();
    // With no camera at all, world and screen positions are the same.
    if (!camera) return {x, y};
    return {x - camera->scroll.x * scrollFactor.x, y - camera->scroll.y * scrollFactor.y};
}

FlxObject& FlxObject::screenCenter(FlxAxes axes) {
    if (hasX(axes)) x = (FlxG::width - width) / 2.0;
    if (hasY(axes)) y = (FlxG::height - height) / 2.0;
    return *this;
}

bool FlxObject::overlapsPoint(const FlxPoint& point, bool inScreenSpace, const FlxCamera* camera) const {
    // The left and top edges belong to the box and the right and bottom do not, so a point on the
    // shared edge of two adjoining boxes hits just one.
    if (!inScreenSpace) return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    FlxPoint screen = getScreenPosition(camera);
    return point.x >= screen.x && point.x < screen.x + width && point.y >= screen.y &&
           point.y < screen.y + height;
}

// Strict comparisons: boxes that only touch along an edge do not overlap.
bool FlxObject::overlaps(const FlxObject& o) const {
    return o.x + o.width > x && o.x < x + width && o.y + o.height > y && o.y < y + height;
}

bool FlxObject::getProperty(std::string_view name, double& out) const {
    if (name == "x") out = x;
    else if (name == "y") out = y;
    else if (name == "width") out = width;
    else if (name == "height") out = height;
    else if (name == "angle") out = angle;
    else if (name == "velocity.x") out = velocity.x;
    else if (name == "velocity.y") out = velocity.y;
    else if (name == "scrollFactor.x") out = scrollFactor.x;
    else if (name == "scrollFactor.y") out = scrollFactor.y;
    else return FlxBasic::getProperty(name, out);
    return true;
}

// Writes the fields directly, so an overridden setPosition is not called.
bool FlxObject::setProperty(std::string_view name, double value) {
    if (name == "x") x = value;
    else if (name == "y") y = value;
    else if (name == "width") width = value;
    else if (name == "height") height = value;
    else if (name == "angle") angle = value;
    else if (name == "velocity.x") velocity.x = value;
    else if (name == "velocity.y") velocity.y = value;
    else if (name == "scrollFactor.x") scrollFactor.x = value;
    else if (name == "scrollFactor.y") scrollFactor.y = value;
    else return FlxBasic::setProperty(name, value);
    return true;
}

} // namespace flixel
