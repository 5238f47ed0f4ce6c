#pragma once

#include <memory>

#include "app/DisplayObject.h"
#include "display/BitmapData.h"

namespace flixel {

class FlxGraphic;

// Shows a bitmap on the display list, above the game (the video's frames). The texture is
// uploaded again whenever the bitmap's pixels changed since the last draw.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> bitmapData = nullptr, bool smoothing = false);
    ~Bitmap() override;

    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing = false;

    double contentWidth() const override { return bitmapData ? bitmapData->width() : 0; }
    double contentHeight() const override { return bitmapData ? bitmapData->height() : 0; }

    void render(DisplayRenderContext& context) override;

private:
    std::shared_ptr<FlxGraphic> graphic;
    Vertex quad[4] = {};
};

} // namespace flixel
