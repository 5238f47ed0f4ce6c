/*
 * Moves a view over the world and collects what is drawn into it. update follows the target first,
 * then advances flash, fade and shake. For drawing, beginDraw must come first: it empties the draw
 * list and fixes the transform, scissor and background that later pushes and render rely on.
 * render then clears the view, submits the list and lays the flash and fade over it. Changes to
 * position, zoom or shake after beginDraw show only in the next frame.
 */
#include "display/FlxCamera.h"

#include <algorithm>
#include <cmath>

#include "app/FlxG.h"
#include "display/FlxObject.h"
#include "render/Renderer.h"

namespace flixel {

std::vector<std::shared_ptr<FlxCamera>> FlxCamera::defaultCameras;
// Read when a zoom of 0 is assigned, so changing it later leaves existing cameras as they are.
double FlxCamera::defaultZoom = 1;

namespace {
// Effects with no duration still last one update, as a tiny duration.
constexpr double MIN_DURATION = 0.000001;
} // namespace

FlxCamera::FlxCamera(double px, double py, int w, int h, double z)
    : x(px), y(py), width(w > 0 ? w : FlxG::width), height(h > 0 ? h : FlxG::height), zoom(z) {}

void FlxCamera::follow(std::shared_ptr<FlxObject> newTarget, FlxCameraFollowStyle followStyle, double lerp) {
    target = std::move(newTarget);
    style = followStyle;
    followLerp = std::clamp(lerp, 0.0, 1.0);
    // Following resumes from where the view is now, not from an earlier target's goal.
    scrollTarget = scroll;
    deadzone.reset();
    if (!target) return;
    double w = 0, h = 0, helper = 0;
    switch (style) {
    case FlxCameraFollowStyle::LOCKON:
        w = target->width;
        h = target->height;
        // A zone the size of the target leaves it no slack: a 1280x720 view and a 100x50 target
        // give a zone at 590, 335. The size is taken now, so a target that later changes size
        // needs a new follow call.
        deadzone = FlxRect((width - w) / 2, (height - h) / 2, w, h);
        break;
    case FlxCameraFollowStyle::PLATFORMER:
        w = width / 8.0;
        h = height / 3.0;
        // Sits a quarter of its own height above centre: in a 1280x720 view the zone is 160x240 at
        // 560, 180.
        deadzone = FlxRect((width - w) / 2, (height - h) / 2 - h * 0.25, w, h);
        break;
    case FlxCameraFollowStyle::TOPDOWN:
        helper = std::max(width, height) / 4.0;
        deadzone = FlxRect((width - helper) / 2, (height - helper) / 2, helper, helper);
        break;
    case FlxCameraFollowStyle::TOPDOWN_TIGHT:
        helper = std::max(width, height) / 8.0;
        deadzone = FlxRect((width - helper) / 2, (height - helper) / 2, helper, helper);
        break;
    case FlxCameraFollowStyle::SCREEN_BY_SCREEN: deadzone = FlxRect(0, 0, width, height); break;
    case FlxCameraFollowStyle::NO_DEAD_ZONE: break;
    }
}

void FlxCamera::focusOn(const FlxPoint& point) {
    scroll.set(point.x - width * 0.5, point.y - height * 0.5);
    // Without this, a follow with lerp below 1 would drift back towards the old goal.
    scrollTarget = scroll;
}

void FlxCamera::updateFollow() {
    if (!target || target->isDestroyed()) return;
    const double tx = target->x + targetOffset.x;
    const double ty = target->y + targetOffset.y;
    if (style == FlxCameraFollowStyle::SCREEN_BY_SCREEN) {
        // Pages by a whole view: at scroll.x 0 and width 1280, a target at 1300 moves the goal to
        // 1280.
        if (tx >= scroll.x + width) scrollTarget.x += width;
        else if (tx < scroll.x) scrollTarget.x -= width;
        if (ty >= scroll.y + height) scrollTarget.y += height;
        else if (ty < scroll.y) scrollTarget.y -= height;
    } else if (deadzone) {
        // Keep the target's box inside the dead zone.
        double edge = tx - deadzone->x;
        if (scrollTarget.x > edge) scrollTarget.x = edge;
        // The goal moves only as far as needed. With a zone from 560 to 720 and a target 100 wide
        // at x 1000, this edge is 380; a goal of 0 rises to 380, which puts the target's right
        // side at 720.
        edge = tx + target->width - deadzone->x - deadzone->width;
        if (scrollTarget.x < edge) scrollTarget.x = edge;
        edge = ty - deadzone->y;
        if (scrollTarget.y > edge) scrollTarget.y = edge;
        edge = ty + target->height - deadzone->y - deadzone->height;
        if (scrollTarget.y < edge) scrollTarget.y = edge;
    } else {
        scrollTarget.set(tx + target->width * 0.5 - width * 0.5, ty + target->height * 0.5 - height * 0.5);
    }
    if (followLerp >= 1) {
        scroll = scrollTarget;
    } else {
        // Covers a fraction of what remains: at 0.5, a gap of 100 becomes 50, then 25.
        scroll.x += (scrollTarget.x - scroll.x) * followLerp;
        scroll.y += (scrollTarget.y - scroll.y) * followLerp;
    }
}

// Borrows updateFollow with a lerp of 1, then restores the caller's value.
void FlxCamera::snapToTarget() {
    double lerp = followLerp;
    followLerp = 1;
    updateFollow();
    followLerp = lerp;
}

void FlxCamera::flash(FlxColor color, double duration, std::function<void()> onComplete, bool force) {
    if (!force && flashAlpha > 0) return;
    flashColor = color;
    // update divides by this, so it must stay above zero.
    flashDuration = duration > 0 ? duration : MIN_DURATION;
    flashComplete = std::move(onComplete);
    flashAlpha = 1;
}

void FlxCamera::fade(FlxColor color, double duration, bool in, std::function<void()> onComplete, bool force) {
    if (!force && !fadeDone) return;
    fadeColor = color;
    fadeDuration = duration > 0 ? duration : MIN_DURATION;
    fadeIn = in;
    fadeComplete = std::move(onComplete);
    // A fade-in starts just under 1, so render does not count it as hiding the view and still
    // submits the draw list beneath it.
    fadeAlpha = in ? 0.999999 : 0.000001;
    fadeDone = false;
}

void FlxCamera::shake(double intensity, double duration, std::function<void()> onComplete, bool force, FlxAxes axes) {
    if (!force && shakeTime > 0) return;
    shakeIntensity = intensity;
    shakeTime = duration;
    shakeComplete = std::move(onComplete);
    shakeAxes = axes;
    shakeOff.set(0, 0);
}

void FlxCamera::stopFlash() {
    flashAlpha = 0;
    flashComplete = nullptr;
}

void FlxCamera::stopFade() {
    fadeAlpha = 0;
    fadeDone = true;
    fadeComplete = nullptr;
}

void FlxCamera::stopShake() {
    shakeTime = 0;
    shakeOff.set(0, 0);
    shakeComplete = nullptr;
}

void FlxCamera::stopFX() {
    stopFlash();
    stopFade();
    stopShake();
}

void FlxCamera::update(double elapsed) {
    updateFollow();

    if (flashAlpha > 0) {
        // With a duration of 0.5, an update of 0.1 takes off 0.2, so the flash lasts about five
        // updates.
        flashAlpha -= elapsed / flashDuration;
        if (flashAlpha <= 0) {
            flashAlpha = 0;
            // Moved out first: the callback may start another flash.
            auto done = std::move(flashComplete);
            flashComplete = nullptr;
            if (done) done();
        }
    }

    if (!fadeDone) {
        fadeAlpha += (fadeIn ? -elapsed : elapsed) / fadeDuration;
        if ((fadeIn && fadeAlpha <= 0) || (!fadeIn && fadeAlpha >= 1)) {
            // The end value is fixed and fadeDone set before the callback runs, so an unforced
            // fade started from it is accepted. After a fade to a colour the 1 stays, and render
            // goes on covering the view until stopFade or another fade.
            fadeAlpha = fadeIn ? 0 : 1;
            fadeDone = true;
            auto done = std::move(fadeComplete);
            fadeComplete = nullptr;
            if (done) done();
        }
    }

    if (shakeTime > 0) {
        shakeTime -= elapsed;
        if (shakeTime <= 0) {
            shakeTime = 0;
            shakeOff.set(0, 0);
            auto done = std::move(shakeComplete);
            shakeComplete = nullptr;
            if (done) done();
        } else {
            std::uniform_real_distribution<double> unit(-1.0, 1.0);
            // A new random offset each update: intensity 0.05 in a view 1280 wide at zoom 1 gives
            // up to 64 pixels either way.
            shakeOff.x = hasX(shakeAxes) ? unit(shakeRandom) * shakeIntensity * width * zoom : 0;
            shakeOff.y = hasY(shakeAxes) ? unit(shakeRandom) * shakeIntensity * height * zoom : 0;
        }
    }
}

void FlxCamera::destroy() {
    // Drops pending callbacks uncalled, so nothing they captured is kept alive by the camera.
    stopFX();
    target = nullptr;
    list.clear();
    FlxBasic::destroy();
}

bool FlxCamera::getProperty(std::string_view name, double& out) const {
    if (name == "x") out = x;
    else if (name == "y") out = y;
    else if (name == "zoom") out = zoom;
    else if (name == "angle") out = angle;
    else if (name == "alpha") out = alpha;
    else if (name == "scroll.x") out = scroll.x;
    else if (name == "scroll.y") out = scroll.y;
    else if (name == "width") out = width;
    else if (name == "height") out = height;
    else return FlxBasic::getProperty(name, out);
    return true;
}

// Width and height can be read by name but not set: here they fall through to the base, which
// returns false.
bool FlxCamera::setProperty(std::string_view name, double value) {
    if (name == "x") x = value;
    else if (name == "y") y = value;
    else if (name == "zoom") zoom = value;
    else if (name == "angle") angle = value;
    else if (name == "alpha") alpha = value;
    else if (name == "scroll.x") scroll.x = value;
    else if (name == "scroll.y") scroll.y = value;
    else return FlxBasic::setProperty(name, value);
    return true;
}

void FlxCamera::beginDraw() {
    list.clear();
    // Zoom and rotation about the view's centre, then the camera's place and shake.
    const double cx = width * 0.5, cy = height * 0.5;
    // Each step is applied after the one before. Moving the centre to the origin first makes zoom
    // and rotation pivot there: in a 1280x720 view at 0, 0 with zoom 2, the corner 0, 0 lands at
    // -640, -360.
    Affine2D m = Affine2D::translation(-cx, -cy);
    m = Affine2D::scaling(zoom, zoom).after(m);
    m = Affine2D::rotationDegrees(angle).after(m);
    display = Affine2D::translation(x + shakeOff.x + cx, y + shakeOff.y + cy).after(m);

    viewLeft = x;
    viewTop = y;
    viewRight = x + width;
    viewBottom = y + height;
    base = DrawState{};
    // The scissor leaves out the shake, so the content moves while the view's rectangle stays put.
    base.scissorX = static_cast<int>(std::lround(x));
    base.scissorY = static_cast<int>(std::lround(y));
    base.scissorWidth = width;
    base.scissorHeight = height;

    // Only a fully opaque background may be cleared in render; a translucent one is blended as the
    // first quad over the cameras below.
    clearBackground = bgColor.alpha() == 255 && alpha >= 1;
    if (!clearBackground && bgColor.alpha() > 0) pushColorQuad(bgColor, bgColor.alphaFloat());
}

// The colour's own alpha is not applied here, so callers must work it into opacity, as fill does.
void FlxCamera::pushColorQuad(FlxColor color, double opacity) {
    if (!canDrawTo()) return;
    const double a = std::clamp(opacity * alpha, 0.0, 1.0);
    if (a <= 0) return;
    viewQuad(list.pushQuad(base), color, a);
}

void FlxCamera::fill(FlxColor color, double opacity) { pushColorQuad(color, opacity * color.alphaFloat()); }

// Draws at once instead of through the list, so it lands on top only when called after
// list.submit.
void FlxCamera::drawOverlay(Renderer& renderer, FlxColor color, double opacity) {
    const double a = std::clamp(opacity * color.alphaFloat() * alpha, 0.0, 1.0);
    if (a <= 0) return;
    viewQuad(overlay, color, a);
    renderer.drawQuads(base, overlay, 1);
}

void FlxCamera::viewQuad(Vertex* quad, FlxColor color, double shownAlpha) const {
    // An alpha of 0.5 is stored as 128. Values above 1 would not fit the byte, hence the clamping
    // in the callers.
    const uint32_t c = packVertexColor(color.red(), color.green(), color.blue(),
                                       static_cast<uint8_t>(std::lround(shownAlpha * 255)));
    const float l = static_cast<float>(viewLeft), t = static_cast<float>(viewTop);
    const float r = static_cast<float>(viewRight), b = static_cast<float>(viewBottom);
    quad[0] = {l, t, 0, 0, c};
    quad[1] = {r, t, 1, 0, c};
    quad[2] = {r, b, 1, 1, c};
    quad[3] = {l, b, 0, 1, c};
}

bool FlxCamera::coverView(std::optional<uint32_t> uniformColor) {
    // The list is emptied whatever the result, including a background quad from beginDraw. On
    // false the caller's quad is still needed to fill the view.
    list.clear();
    return clearBackground && uniformColor && (*uniformColor | 0xFF000000u) == static_cast<uint32_t>(bgColor) &&
           (*uniformColor >> 24) == 0xFF;
}

void FlxCamera::render(Renderer& renderer) {
    if (!canDrawTo()) return;
    if (clearBackground)
        renderer.clearRect(base.scissorX, base.scissorY, base.scissorWidth, base.scissorHeight, bgColor);
    // A fade at full strength in an opaque colour hides the rest of the view.
    const bool fading = !fadeDone || fadeAlpha > 0;
    // All four conditions matter: a translucent colour or camera, or a fade at 0.9, still lets the
    // sprites show through and needs the list submitted.
    const bool fadeHides = fading && fadeColor.alpha() == 255 && alpha >= 1 && fadeAlpha >= 1;
    if (!fadeHides) {
        list.submit(renderer);
        if (flashAlpha > 0) drawOverlay(renderer, flashColor, flashAlpha);
    }
    if (fading) drawOverlay(renderer, fadeColor, fadeAlpha);
}

} // namespace flixel
