#pragma once

#include <memory>

#include "display/FlxFramesCollection.h"

namespace flixel {

// A whole graphic as a single frame (loadGraphic without animation, makeGraphic).
class FlxImageFrame : public FlxFramesCollection {
public:
    explicit FlxImageFrame(std::shared_ptr<FlxGraphic> parent)
        : FlxFramesCollection(std::move(parent), FlxFrameCollectionType::IMAGE) {}

    // Null for a null graphic.
    static std::shared_ptr<FlxImageFrame> fromGraphic(std::shared_ptr<FlxGraphic> graphic);
};

} // namespace flixel
