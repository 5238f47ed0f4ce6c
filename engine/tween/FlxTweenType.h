#pragma once

namespace flixel {

// What a tween does when it reaches its end.
enum class FlxTweenType {
    // Stops and stays in its manager, so start() can run it again.
    PERSIST = 1,
    // Runs again from the start, after loopDelay.
    LOOPING = 2,
    // Runs back and forth for ever, with loopDelay at each end.
    PINGPONG = 4,
    // Stops and leaves its manager (the default).
    ONESHOT = 8,
    // A one-shot that runs from the end values to the start values.
    BACKWARD = 16,
};

} // namespace flixel
