#pragma once

#include <memory>

#include "display/FlxSprite.h"

namespace flixel {

// A sprite that repeats one graphic over a width x height area. Only the repeats that show on
// a camera are drawn, so the area may be far larger than any texture. Drawn unscaled and
// unturned; the last repeat on each axis is cut to the area.
class FlxTiledSprite : public FlxSprite {
public:
    FlxTiledSprite(std::shared_ptr<FlxGraphic> graphic, double width, double height, bool repeatX = true,
                   bool repeatY = true);

    bool repeatX = true;
    bool repeatY = true;

    // Repeats drawn on the cameras in the last frame.
    size_t lastDrawnTiles() const { return drawnTiles; }

    void draw() override;

private:
    size_t drawnTiles = 0;
};

} // namespace flixel
