#pragma once

#include <functional>

#include "app/FlxState.h"

namespace flixel {

// An overlay on a state: updated and drawn after its parent, closed by close().
class FlxSubState : public FlxState {
public:
    explicit FlxSubState(FlxColor bg = FlxColor::TRANSPARENT) : subBgColor(bg) {}

    std::function<void()> openCallback;
    std::function<void()> closeCallback;

    // Asks the parent to close this overlay (deferred to the end of the parent's update).
    void close();

    void draw() override;

    FlxState* parentState() const { return parent; }
    FlxColor subBgColor;

private:
    friend class FlxState;
    FlxState* parent = nullptr;
    bool created = false;
};

} // namespace flixel
