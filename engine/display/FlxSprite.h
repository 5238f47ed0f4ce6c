#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "display/FlxAlpha.h"
#include "display/FlxAnimationController.h"
#include "display/FlxFrame.h"
#include "display/FlxFramesCollection.h"
#include "display/FlxGraphic.h"
#include "display/FlxObject.h"
#include "math/FlxColor.h"
#include "math/FlxPoint.h"
#include "math/FlxRect.h"
#include "render/Affine2D.h"
#include "render/Renderer.h"

namespace flixel {

class BitmapData;
class FlxCamera;
class FlxShader;

// An object drawn from a frame of a graphic: a whole image, a grid cell or an atlas frame,
// picked by its animation. Drawing pushes one quad per camera it is on; the hitbox
// (width/height) changes only when updateHitbox() (or a new graphic) says so.
class FlxSprite : public FlxObject {
public:
    // A non-empty simpleGraphic is an image id for loadGraphic.
    explicit FlxSprite(double x = 0, double y = 0, const std::string& simpleGraphic = "");

    FlxAnimationController animation;

    // Multiplied into the frame's colours; the alpha byte is not used (see alpha).
    FlxColor color = FlxColor::WHITE;
    FlxAlpha alpha = 1;
    bool flipX = false;
    bool flipY = false;
    // Around origin.
    FlxPoint scale{1, 1};
    // Subtracted from the position where the graphic is drawn.
    FlxPoint offset;
    // Pivot of rotation and scale, in frame pixels from the frame's top left.
    FlxPoint origin;
    // Smooth (bilinear) sampling when drawn scaled or turned.
    bool antialiasing = false;
    // The part of the frame drawn, in unscaled frame pixels; none draws it whole.
    std::optional<FlxRect> clipRect;
    std::shared_ptr<FlxShader> shader;
    BlendMode blend = BlendMode::NORMAL;

    // --- graphics ---
    // An image asset, whole or (animated) cut into cells of frameWidth x frameHeight, row-major
    // from 0. A size of 0 takes the image height for the width when animated (else the image
    // width) and the cell width for the height when animated (else the image height). Drops
    // the animations. A missing image shows the checker placeholder.
    FlxSprite& loadGraphic(const std::string& id, bool animated = false, int frameWidth = 0, int frameHeight = 0,
                           bool unique = false, const std::string& key = "");
    // A live bitmap shared with its owner (the video): changes to it are uploaded again.
    FlxSprite& loadGraphic(std::shared_ptr<BitmapData> bitmap, bool animated = false, int frameWidth = 0,
                           int frameHeight = 0, bool unique = false, const std::string& key = "");
    FlxSprite& loadGraphic(std::shared_ptr<FlxGraphic> graphic, bool animated = false, int frameWidth = 0,
                           int frameHeight = 0);
    // A solid rectangle; equal requests share one graphic unless unique. Unless unique or
    // keyed, a rectangle with a side over SOLID_LIMIT shows one shared SOLID_TILE-square
    // graphic of its colour stretched to its size (its pixels() are that tile), so no size
    // allocates or asks the renderer for a texture it cannot have.
    static constexpr int SOLID_LIMIT = 4096;
    static constexpr int SOLID_TILE = 16;
    FlxSprite& makeGraphic(int width, int height, FlxColor color = FlxColor::WHITE, bool unique = false,
                           const std::string& key = "");

    const std::shared_ptr<FlxFramesCollection>& frames() const { return framesCollection; }
    // Shows frame 0 of the new frames, drops the animations, takes the frame size for the
    // hitbox and centres the origin. Null leaves the sprite with nothing to draw.
    void setFrames(std::shared_ptr<FlxFramesCollection> frames);
    const std::shared_ptr<FlxGraphic>& graphic() const { return graphicRef; }
    // The frame shown now; null when there is none.
    const FlxFrame* frame() const;
    // Untrimmed size of the frame shown now (0 with no frame).
    int frameWidth() const;
    int frameHeight() const;
    int numFrames() const { return framesCollection ? static_cast<int>(framesCollection->numFrames()) : 0; }

    // The graphic's bitmap (null with none).
    std::shared_ptr<BitmapData> pixels() const;
    // Shows the bitmap as a new whole-image graphic.
    void setPixels(std::shared_ptr<BitmapData> bitmap);

    // --- size and placement ---
    // Scale only (the hitbox stays): a size below 1 on one axis follows the other by aspect.
    void setGraphicSize(double width, double height = 0);
    // Hitbox from |scale| x frame size, offset so the graphic stays centred on it, origin
    // centred.
    void updateHitbox();
    // Offset that centres the frame on the hitbox; adjustPosition moves the sprite instead.
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    // Centre of the drawn graphic in world coordinates (offset, origin, scale, angle applied).
    FlxPoint getGraphicMidpoint() const;
    // Whether any of the graphic shows on the camera (the first default camera when null).
    bool isOnScreen(const FlxCamera* camera = nullptr) const;

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

    bool getProperty(std::string_view name, double& out) const override;
    bool setProperty(std::string_view name, double value) override;

protected:
    // The drawn quad's corners in world space before the camera (scroll factor not applied),
    // with their texture coordinates; false when nothing is drawn (no frame, clipped away).
    struct Quad {
        double x[4];
        double y[4];
        float u[4];
        float v[4];
    };
    bool buildQuad(Quad& quad) const;
    // Pushes the quad into one camera's list (skipped when off that camera).
    void drawQuadOn(FlxCamera& camera, const Quad& quad, const DrawState& state) const;

private:
    std::shared_ptr<FlxFramesCollection> framesCollection;
    std::shared_ptr<FlxGraphic> graphicRef;
};

} // namespace flixel
