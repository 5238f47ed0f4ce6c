#pragma once

// Calls from the game object into the per-frame modules (input, sound, tweens, timers),
// each made only when the module's class offers it, so the frame loop builds while a module
// is still a placeholder and picks the call up as soon as the module provides it.

#include <string>

#include "input/InputEvent.h"

#if __has_include("tween/FlxTween.h")
#include "tween/FlxTween.h"
#define FLX_HAVE_TWEEN 1
#endif
#if __has_include("util/FlxTimer.h")
#include "util/FlxTimer.h"
#define FLX_HAVE_TIMER 1
#endif

namespace flixel::hooks {

template <typename T>
void handleEvent(T& device, const InputEvent& event) {
    if constexpr (requires { device.handleEvent(event); }) device.handleEvent(event);
}

template <typename T>
void update(T& module) {
    if constexpr (requires { module.update(); }) module.update();
}

template <typename T>
void update(T& module, double elapsed) {
    if constexpr (requires { module.update(elapsed); }) module.update(elapsed);
}

template <typename T>
void reset(T& module) {
    if constexpr (requires { module.reset(); }) module.reset();
}

template <typename T>
void releaseTextures(T& cache) {
    if constexpr (requires { cache.releaseTextures(); }) cache.releaseTextures();
}

// The pointer's visibility, or true when the mouse has no such flag.
template <typename T>
bool cursorVisible(const T& mouse) {
    if constexpr (requires { bool(mouse.visible); }) return mouse.visible;
    else return true;
}

// A class's global manager (FlxTween::globalManager, FlxTimer::globalManager).
template <typename T>
void updateGlobalManager(double elapsed) {
    if constexpr (requires { T::globalManager.update(elapsed); }) T::globalManager.update(elapsed);
}

inline void updateTweensAndTimers(double elapsed) {
#ifdef FLX_HAVE_TWEEN
    updateGlobalManager<FlxTween>(elapsed);
#endif
#ifdef FLX_HAVE_TIMER
    updateGlobalManager<FlxTimer>(elapsed);
#endif
    (void)elapsed;
}

} // namespace flixel::hooks
