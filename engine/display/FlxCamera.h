#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "display/FlxAlpha.h"
#include "display/FlxBasic.h"
#include "display/FlxCameraFollowStyle.h"
#include "math/FlxAxes.h"
#include "math/FlxColor.h"
#include "math/FlxPoint.h"
#include "math/FlxRect.h"
#include "render/Affine2D.h"
#include "render/DrawBatcher.h"

namespace flixel {

class FlxObject;
class Renderer;

// A view of the world drawn into a rectangle of the game area: scroll, zoom around its
// centre, rotation, a background colour, target following, and the flash/fade/shake
// effects. Sprites push their quads into its draw list during the state's draw; the camera
// front end submits the lists in camera order.
class FlxCamera : public FlxBasic {
public:
    // A zoom that reads and writes as a double; setting 0 means defaultZoom.
    class Zoom {
    public:
        Zoom(double v = 0) : value(pick(v)) {}
        operator double() const { return value; }
        Zoom& operator=(double v) {
            value = pick(v);
            return *this;
        }
        Zoom& operator+=(double v) { return *this = value + v; }
        Zoom& operator-=(double v) { return *this = value - v; }
        Zoom& operator*=(double v) { return *this = value * v; }
        Zoom& operator/=(double v) { return *this = value / v; }

    private:
        static double pick(double v) { return v == 0 ? FlxCamera::defaultZoom : v; }
        double value;
    };

    // Objects with no cameras of their own draw on these.
    static std::vector<std::shared_ptr<FlxCamera>> defaultCameras;
    static double defaultZoom;

    // A size of 0 means the game area's (FlxG::width / FlxG::height); zoom 0 the default.
    explicit FlxCamera(double x = 0, double y = 0, int width = 0, int height = 0, double zoom = 0);

    // Place in the game area, in game pixels.
    double x = 0;
    double y = 0;
    int width = 0;
    int height = 0;
    Zoom zoom;
    // Degrees, clockwise, around the camera's centre.
    double angle = 0;
    // World position of the view's top left at zoom 1.
    FlxPoint scroll;
    // Filled before anything draws; alpha 0 leaves the cameras below visible (a HUD).
    FlxColor bgColor = FlxColor::BLACK;
    FlxAlpha alpha = 1;

    // Following. A null or destroyed target leaves the scroll alone.
    std::shared_ptr<FlxObject> target;
    FlxCameraFollowStyle style = FlxCameraFollowStyle::LOCKON;
    // Fraction of the remaining distance covered per update, 0..1, not scaled by elapsed
    // time (callers already scale it by their frame rate); 1 snaps.
    double followLerp = 1;
    // Where in the view the target may move freely, in camera pixels; none centres it.
    std::optional<FlxRect> deadzone;
    FlxPoint targetOffset;

    void follow(std::shared_ptr<FlxObject> target, FlxCameraFollowStyle style = FlxCameraFollowStyle::LOCKON,
                double lerp = 1);
    // scroll = point - half the camera size.
    void focusOn(const FlxPoint& point);
    // Jumps to where following would lead, with no lerp.
    void snapToTarget();

    // An unforced flash is ignored while another is still fading.
    void flash(FlxColor color = FlxColor::WHITE, double duration = 1, std::function<void()> onComplete = {},
               bool force = false);
    // To the colour (fadeIn false: the colour stays when done) or from it (fadeIn true).
    // An unforced fade is ignored while another is running.
    void fade(FlxColor color = FlxColor::BLACK, double duration = 1, bool fadeIn = false,
              std::function<void()> onComplete = {}, bool force = false);
    // intensity is a fraction of the camera size.
    void shake(double intensity = 0.05, double duration = 0.5, std::function<void()> onComplete = {},
               bool force = true, FlxAxes axes = FlxAxes::XY);
    // Ends every effect at once; their callbacks are dropped, not called.
    void stopFX();
    void stopFlash();
    void stopFade();
    void stopShake();
    bool flashActive() const { return flashAlpha > 0; }
    bool fadeActive() const { return !fadeDone; }
    bool shakeActive() const { return shakeTime > 0; }
    // Opacity of the flash and fade overlays now, 0..1.
    double flashOpacity() const { return flashAlpha; }
    double fadeOpacity() const { return fadeAlpha; }
    FlxPoint shakeOffset() const { return shakeOff; }

    void update(double elapsed) override;
    void destroy() override;

    bool getProperty(std::string_view name, double& out) const override;
    bool setProperty(std::string_view name, double value) override;

    // --- drawing ---
    // Start of a frame's draw: empties the draw list, fixes this frame's transform, and puts
    // the background first.
    void beginDraw();
    // Whether sprites should push quads here this frame.
    bool canDrawTo() const { return exists && visible && !destroyed && alpha > 0; }
    // Camera space (world minus scroll x scroll factor, in camera pixels) to game-area pixels.
    const Affine2D& displayTransform() const { return display; }
    // The game-area rectangle this camera draws into (its scissor).
    const DrawState& baseState() const { return base; }
    // Whether a box in game-area pixels touches the camera's rectangle.
    bool overlapsView(double minX, double minY, double maxX, double maxY) const {
        return maxX > viewLeft && minX < viewRight && maxY > viewTop && minY < viewBottom;
    }
    Vertex* pushQuad(const DrawState& state) { return list.pushQuad(state); }
    // Whether an upright box in game-area pixels covers the whole view.
    bool coversView(double minX, double minY, double maxX, double maxY) const {
        return minX <= viewLeft && minY <= viewTop && maxX >= viewRight && maxY >= viewBottom;
    }
    // An opaque quad over the whole view is coming: nothing drawn here before it can show.
    // True when the quad, of the given colour, would only repeat the view's cleared background.
    bool coverView(std::optional<uint32_t> uniformColor);
    // A plain colour over the whole view (a sub-state's backdrop), in draw order.
    void fill(FlxColor color, double opacity = 1);
    // Clears an opaque background, submits the draw list, then the flash and fade.
    void render(Renderer& renderer);
    const DrawBatcher& drawList() const { return list; }

private:
    void updateFollow();
    void pushColorQuad(FlxColor color, double opacity);
    void drawOverlay(Renderer& renderer, FlxColor color, double opacity);
    // Writes a quad over the whole view in one colour, at an alpha already clamped to 0..1.
    void viewQuad(Vertex* quad, FlxColor color, double shownAlpha) const;

    FlxPoint scrollTarget;

    FlxColor flashColor = FlxColor::WHITE;
    double flashDuration = 0;
    double flashAlpha = 0;
    std::function<void()> flashComplete;

    FlxColor fadeColor = FlxColor::BLACK;
    double fadeDuration = 0;
    double fadeAlpha = 0;
    bool fadeIn = false;
    bool fadeDone = true;
    std::function<void()> fadeComplete;

    double shakeIntensity = 0;
    double shakeTime = 0;
    FlxAxes shakeAxes = FlxAxes::XY;
    FlxPoint shakeOff;
    std::function<void()> shakeComplete;
    std::minstd_rand shakeRandom{0x5EED};

    Affine2D display;
    DrawState base;
    double viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;
    bool clearBackground = false;
    DrawBatcher list;
    Vertex overlay[4] = {};
};

} // namespace flixel
