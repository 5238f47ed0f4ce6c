/*
 * Builds the root display object and puts the game and the FPS counter under it. Set-up runs from
 * the constructor if a stage is already there, otherwise once the object is added to one. Counter
 * methods do nothing, or return 0, while the counter does not exist; the frame cap goes straight
 * to the stage.
 */
#include "Main.h"

#include <cmath>

#include "Settings.h"
#include "TitleState.h"
#include "app/Lib.h"
#include "text/FPS.h"

using namespace flixel;

bool Main::watermarks = true;

Main::Main() : initialState(FlxGame::factory<TitleState>()) {
    if (stage()) init();
    else addedListener = addEventListener("addedToStage", [this](Event&) { init(); });
}

void Main::main() { Lib::current->addChild(std::make_shared<Main>()); }

Main* Main::get() {
    if (!Lib::current) return nullptr;
    // The cast also gives null when child 0 is some other kind of object.
    return dynamic_cast<Main*>(Lib::current->getChildAt(0).get());
}

void Main::init() {
    // Dropping the listener keeps a later move onto the stage from building a second game.
    if (hasEventListener("addedToStage")) removeEventListener("addedToStage", addedListener);
    setupGame();
}

void Main::setupGame() {
    int stageWidth = stage() ? stage()->stageWidth() : gameWidth;
    int stageHeight = stage() ? stage()->stageHeight() : gameHeight;
    if (stageWidth <= 0 || stageHeight <= 0) {
        stageWidth = gameWidth;
        stageHeight = gameHeight;
    }
    // The fitted values replace the fields, so zoom no longer holds -1 afterwards; any other
    // preset zoom keeps the game size as it is.
    if (zoom == -1) {
        GameArea area = FlxGame::fitGameArea(stageWidth, stageHeight, gameWidth, gameHeight);
        zoom = area.zoom;
        gameWidth = area.width;
        gameHeight = area.height;
    }
    // Adding the game to the stage starts it: the first screen's create runs inside this call,
    // before the counter exists.
    game = std::make_shared<FlxGame>(gameWidth, gameHeight, initialState, zoom, framerate, framerate, skipSplash,
                                     startFullscreen);
    addChild(game);
    fpsCounter = std::make_shared<FPS>(10, 3, 0xFFFFFF);
    addChild(fpsCounter);
    toggleFPS(Settings::fps.get());
}

void Main::toggleFPS(bool fpsEnabled) {
    if (fpsCounter) fpsCounter->visible = fpsEnabled;
}

void Main::changeFPSColor(FlxColor color) {
    if (fpsCounter) fpsCounter->setTextColor(color.rgb());
}

double Main::getFPS() const { return fpsCounter ? static_cast<double>(fpsCounter->currentFPS) : 0.0; }

// NaN needs the isfinite test, since "cap <= 0" is false for it.
void Main::setFPSCap(double cap) {
    // The first title screen reads the cap before the save is bound; a bad value never reaches the stage.
    if (!std::isfinite(cap) || cap <= 0) return;
    Lib::stage().setFrameRate(cap);
}

double Main::getFPSCap() const { return Lib::stage().frameRate(); }
