#pragma once

#include <memory>
#include <string>

#include "app/FlxState.h"
#include "assets/BitmapFrontEnd.h"
#include "display/CameraFrontEnd.h"
#include "display/FlxCamera.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "math/FlxRandom.h"
#include "math/FlxRect.h"
#include "save/FlxSave.h"
#include "sound/SoundFrontEnd.h"
#include "util/FlxSignal.h"

namespace flixel {

class DisplayObject;
class FlxGame;
class Platform;
class Renderer;

// The framework's global services.
class FlxG {
public:
    // The game area in game pixels (from the zoom fit of the stage).
    static int width;
    static int height;
    // Seconds since the last update, capped on hitches.
    static double elapsed;
    static double maxElapsed;
    static double timeScale;
    // Pause the game while the window has no focus.
    static bool autoPause;
    static FlxRect worldBounds;

    static FlxGame* game;
    static Platform* platform;

    // The main camera (the first of the list).
    static std::shared_ptr<FlxCamera> camera;
    static CameraFrontEnd cameras;
    static BitmapFrontEnd bitmap;
    static SoundFrontEnd sound;
    static FlxKeyboard keys;
    static FlxMouse mouse;
    static FlxGamepadManager gamepads;
    static FlxSave save;
    static FlxRandom random;

    // Fired by the game object around a screen switch: timers, tweens and camera effects of
    // the old screen end on preStateSwitch.
    static FlxSignal preStateSwitch;
    static FlxSignal postStateSwitch;
    static FlxSignal preUpdate;
    static FlxSignal postUpdate;
    // The window lost / regained the focus (the game pauses in between when autoPause is set).
    static FlxSignal focusLost;
    static FlxSignal focusGained;

    // Deferred: the switch happens at the start of the next update; the first request wins.
    static void switchState(std::shared_ptr<FlxState> next);
    // A fresh instance of the current screen (FlxState::recreate).
    static void resetState();
    static FlxState* state();

    static bool fullscreen();
    static void setFullscreen(bool on);
    // Only http and https addresses; "http://" is put in front of an address with no scheme.
    static void openURL(const std::string& url, const std::string& target = "_blank");

    static Renderer& renderer();
    // Puts a display object over the game (the video bitmap); ignored with no game.
    static void addChildBelowMouse(std::shared_ptr<DisplayObject> child, int indexModifier = 0);
    static int updateFramerate();
    static int drawFramerate();
};

} // namespace flixel
