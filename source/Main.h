#pragma once

#include <memory>

#include "app/FlxGame.h"
#include "app/Sprite.h"
#include "math/FlxColor.h"

namespace flixel {
class FPS;
}

// The game's root display object: owns the game object and the FPS counter.
class Main : public flixel::Sprite {
public:
    Main();

    // Mirrors the saved "watermark".
    static bool watermarks;

    // Builds the main object and adds it to the root clip.
    static void main();
    // The main object (child 0 of the root clip), or null when there is none.
    static Main* get();

    int gameWidth = 1280;
    int gameHeight = 720;
    flixel::FlxGame::StateFactory initialState;
    // -1 fits the game area to the stage.
    double zoom = -1;
    int framerate = 120;
    bool skipSplash = true;
    bool startFullscreen = false;
    std::shared_ptr<flixel::FlxGame> game;
    std::shared_ptr<flixel::FPS> fpsCounter;

    void init();
    void setupGame();

    // Counter services: only after setupGame.
    void toggleFPS(bool fpsEnabled);
    void changeFPSColor(flixel::FlxColor color);
    double getFPS() const;
    // A cap that is not finite and above 0 is ignored.
    void setFPSCap(double cap);
    // The stage frame rate; 0 with no window.
    double getFPSCap() const;

private:
    int addedListener = 0;
};
