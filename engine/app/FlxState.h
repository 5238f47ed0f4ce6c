#pragma once

#include <memory>

#include "display/FlxTypedGroup.h"
#include "math/FlxColor.h"

namespace flixel {

class FlxSubState;

// A screen. Its members are its sprites; it may have one overlay (sub-state) at a time.
// Opening or closing an overlay is deferred to the end of this state's update, so either
// may be asked for in the middle of a frame.
class FlxState : public FlxGroup {
public:
    explicit FlxState(size_t maxSize = 0) : FlxGroup(maxSize) {}

    // Whether this state updates / draws while an overlay is open.
    bool persistentUpdate = false;
    bool persistentDraw = true;
    // Whether a closed overlay is destroyed.
    bool destroySubStates = true;

    std::shared_ptr<FlxSubState> subState;

    // Builds the screen; runs once, at the start of the frame after the switch.
    virtual void create() {}

    virtual void openSubState(std::shared_ptr<FlxSubState> sub);
    virtual void closeSubState();
    // Applies a pending open or close now.
    void resetSubState();

    // Asked by FlxG::switchState before leaving this state; false means "not yet"
    // (an outgoing transition plays first and asks again).
    virtual bool switchTo(const std::shared_ptr<FlxState>& next);

    // A fresh instance of this screen for FlxG::resetState; null when not supported.
    virtual std::shared_ptr<FlxState> recreate() const { return nullptr; }

    // Called by the game object each frame.
    virtual void tryUpdate(double elapsed);
    void draw() override;
    void destroy() override;

    virtual void onFocus() {}
    virtual void onFocusLost() {}
    virtual void onResize(int width, int height) { (void)width; (void)height; }

    FlxColor bgColor() const;
    void setBgColor(FlxColor color);

private:
    std::shared_ptr<FlxSubState> requestedSubState;
    bool requestSubStateReset = false;
};

} // namespace flixel
