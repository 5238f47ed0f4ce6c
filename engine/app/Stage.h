#pragma once

#include <memory>
#include <vector>

#include "app/DisplayObjectContainer.h"

namespace flixel {

// The root of the display list: the window's size and frame rate. Lib::current is its child;
// the stage itself is shared-owned by Lib.
class Stage : public DisplayObjectContainer {
public:
    Stage();

    // The window's size in pixels; 0 with no platform.
    int stageWidth() const;
    int stageHeight() const;

    // Frames per second; 0 while there is no window.
    double frameRate() const;
    // With no window the old rate is kept; a rate that is not finite and above 0 is ignored.
    void setFrameRate(double rate);
    // The rate the frame loop paces to, window or not.
    double pacingRate() const { return rate; }

    // Dispatches "enterFrame" to every object on the stage that listens for it, parents
    // before children, in display order.
    void broadcastEnterFrame();

private:
    void collectEnterFrame(const DisplayObject& object);

    double rate = 120;
    std::vector<std::shared_ptr<DisplayObject>> frameTargets;
};

} // namespace flixel
