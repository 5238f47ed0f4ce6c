/*
 * Wraps a graphic in a collection of one untrimmed, unrotated frame, named by the graphic's key
 * and sized from its bitmap at the time of the call.
 */
#include "display/FlxImageFrame.h"

namespace flixel {

std::shared_ptr<FlxImageFrame> FlxImageFrame::fromGraphic(std::shared_ptr<FlxGraphic> graphic) {
    if (!graphic) return nullptr;
    auto collection = std::make_shared<FlxImageFrame>(graphic);
    FlxFrame frame;
    frame.name = graphic->key;
    frame.frame = FlxRect(0, 0, graphic->width(), graphic->height());
    frame.sourceSize = FlxPoint(graphic->width(), graphic->height());
    collection->addFrame(std::move(frame));
    return collection;
}

} // namespace flixel
