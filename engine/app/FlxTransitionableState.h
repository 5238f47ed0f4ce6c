#pragma once

#include <functional>
#include <memory>

#include "app/FlxState.h"
#include "app/TransitionData.h"
#include "app/TransitionEffect.h"

namespace flixel {

class Renderer;

// A screen that fades in when it is created and out before it is left. The fade runs on the
// frame time over the screen (not as an overlay state), so the screen keeps updating, its
// own overlays work as usual, and tests that step frames by hand see it end on time.
class FlxTransitionableState : public FlxState {
public:
    // Taken by every new screen that is given no transitions of its own; null means none.
    static std::shared_ptr<TransitionData> defaultTransIn;
    static std::shared_ptr<TransitionData> defaultTransOut;
    // Skip the next fade in / out once; the flag is spent by the first fade it skips.
    static bool skipNextTransIn;
    static bool skipNextTransOut;

    explicit FlxTransitionableState(std::shared_ptr<TransitionData> transIn = nullptr,
                                    std::shared_ptr<TransitionData> transOut = nullptr);

    std::shared_ptr<TransitionData> transIn;
    std::shared_ptr<TransitionData> transOut;

    // Starts the fade in.
    void create() override;
    // Plays the fade out first and answers false until it has finished; the finished fade
    // asks for the same switch again.
    bool switchTo(const std::shared_ptr<FlxState>& next) override;
    void tryUpdate(double elapsed) override;
    void destroy() override;

    void transitionIn();
    // Covers the screen, then calls onExit (at once when there is no fade out).
    void transitionOut(std::function<void()> onExit);

    bool hasTransIn() const { return transIn && transIn->type != TransitionType::NONE; }
    bool hasTransOut() const { return transOut && transOut->type != TransitionType::NONE; }
    const TransitionEffect& transition() const { return effect; }
    // Called by the game object after the cameras have drawn.
    void drawTransition(Renderer& renderer, int gameWidth, int gameHeight);

private:
    TransitionEffect effect;
    bool exiting = false;
    bool transOutFinished = false;
};

} // namespace flixel
