/*
 * Collects mouse events and turns the pointer's position into game, camera and world coordinates.
 * handleEvent stores the raw window position and sums up wheel and motion; update publishes them
 * for the frame. The position queries build on each other: screen position undoes the camera's
 * transform, world position adds scroll, and overlaps tests objects with the screen position.
 */
#include "input/FlxMouse.h"

#include <cmath>

#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "display/FlxCamera.h"
#include "display/FlxObject.h"

namespace flixel {

FlxMouse FlxG::mouse;

void FlxMouse::handleEvent(const InputEvent& event) {
    switch (event.type) {
    case InputEventType::MouseMove:
        windowX = event.x;
        windowY = event.y;
        pendingMove = true;
        return;
    case InputEventType::MouseDown:
        if (event.button >= 0 && event.button < BUTTON_COUNT) buttons[event.button].press(event.timeMs);
        return;
    case InputEventType::MouseUp:
        if (event.button >= 0 && event.button < BUTTON_COUNT) buttons[event.button].release();
        return;
    case InputEventType::MouseWheel:
        // One NaN or infinite step would stay in the running sum and spoil later frames, so it is
        // skipped.
        if (std::isfinite(event.y)) pendingWheel += event.y;
        return;
    default:
        return;
    }
}

void FlxMouse::update() {
    for (FlxInput& b : buttons) b.update();
    // With no game object (tests) window pixels are game pixels.
    FlxPoint game = FlxG::game ? FlxG::game->windowToGame(windowX, windowY) : FlxPoint(windowX, windowY);
    gameX = game.x;
    gameY = game.y;
    // Fractional steps (smooth wheels) count once they add up to whole ones.
    wheelSteps = static_cast<int>(std::trunc(pendingWheel));
    pendingWheel -= wheelSteps;
    moved = pendingMove;
    pendingMove = false;
}

void FlxMouse::reset() {
    for (FlxInput& b : buttons) b.reset();
    pendingWheel = 0;
    wheelSteps = 0;
    pendingMove = moved = false;
}

// The fraction left in pendingWheel survives, as do events waiting for the next update.
void FlxMouse::maskFrame() {
    for (FlxInput& b : buttons) b.mask();
    wheelSteps = 0;
    moved = false;
}

FlxPoint FlxMouse::getScreenPosition(const FlxCamera* camera) const {
    if (!camera) camera = FlxG::camera.get();
    if (!camera) return {gameX, gameY};
    // Undo the camera's place in the game area, then its rotation and zoom around its centre.
    double cx = camera->width * 0.5, cy = camera->height * 0.5;
    // Measured from the camera's centre, the fixed point of rotation and zoom. With width 100, x
    // 0, zoom 2 and no angle, gameX 90 gives 40, then 20, and 70 once the centre is added back.
    double vx = gameX - camera->x - cx, vy = gameY - camera->y - cy;
    if (camera->angle != 0) {
        double r = -camera->angle * (M_PI / 180.0);
        double cs = std::cos(r), sn = std::sin(r);
        // Held in a temporary because the next line still needs the unrotated vx.
        double rx = cs * vx - sn * vy;
        vy = sn * vx + cs * vy;
        vx = rx;
    }
    double zoom = camera->zoom;
    // A zoom of 0 cannot be undone, so the offset is left unscaled.
    if (zoom != 0) {
        vx /= zoom;
        vy /= zoom;
    }
    return {vx + cx, vy + cy};
}

FlxPoint FlxMouse::getWorldPosition(const FlxCamera* camera) const {
    if (!camera) camera = FlxG::camera.get();
    FlxPoint p = getScreenPosition(camera);
    if (camera) {
        p.x += camera->scroll.x;
        p.y += camera->scroll.y;
    }
    return p;
}

bool FlxMouse::overlaps(const FlxBasic& target, const FlxCamera* camera) const {
    // Resolved once here so that the pointer position and the object's own test use the same
    // camera.
    if (!camera) camera = FlxG::camera.get();
    if (auto* object = dynamic_cast<const FlxObject*>(&target))
        return object->overlapsPoint(getScreenPosition(camera), true, camera);
    if (auto* group = dynamic_cast<const FlxGroup*>(&target)) return overlaps(*group, camera);
    return false;
}

} // namespace flixel
