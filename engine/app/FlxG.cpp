/*
 * Holds the framework's shared globals and forwards calls to the game object or the platform.
 * Either pointer can be null, so each forwarder checks the one it needs and otherwise does nothing
 * or returns a neutral result such as null, false or 0. FlxGame's constructor sets game, and its
 * destructor clears it.
 */
#include "app/FlxG.h"

#include <cctype>

#include "app/FlxGame.h"
#include "platform/Platform.h"
#include "render/NullRenderer.h"
#include "util/Log.h"

namespace flixel {

// Starting values, replaced when a FlxGame is constructed.
int FlxG::width = 1280;
int FlxG::height = 720;
double FlxG::elapsed = 0;
// FlxGame clamps the frame time to this before applying timeScale: a 0.5 s stall counts as 0.1 s,
// or 0.2 s at a timeScale of 2.
double FlxG::maxElapsed = 0.1;
double FlxG::timeScale = 1;
bool FlxG::autoPause = true;
FlxRect FlxG::worldBounds;
FlxGame* FlxG::game = nullptr;
Platform* FlxG::platform = nullptr;
std::shared_ptr<FlxCamera> FlxG::camera;
FlxSignal FlxG::preStateSwitch;
FlxSignal FlxG::postStateSwitch;
FlxSignal FlxG::preUpdate;
FlxSignal FlxG::postUpdate;
FlxSignal FlxG::focusLost;
FlxSignal FlxG::focusGained;

void FlxG::switchState(std::shared_ptr<FlxState> next) {
    if (!game) {
        FLX_TRACE("switchState: there is no game object");
        return;
    }
    game->requestSwitch(std::move(next));
}

void FlxG::resetState() {
    if (game) game->resetState();
}

FlxState* FlxG::state() { return game ? game->currentState().get() : nullptr; }

bool FlxG::fullscreen() { return platform && platform->isFullscreen(); }

void FlxG::setFullscreen(bool on) {
    if (platform) platform->setFullscreen(on);
}

void FlxG::openURL(const std::string& url, const std::string& target) {
    (void)target;
    // The address goes to the system browser as one argument, never through a shell; refuse
    // what no browser address contains.
    for (unsigned char c : url) {
        // As unsigned char, bytes from 0x80 up pass; as negative signed values they would fall
        // below 0x20.
        if (c < 0x20 || c == 0x7F || c == ' ') {
            FLX_TRACE("openURL: refused an address with spaces or control characters");
            return;
        }
    }
    if (url.empty()) return;
    auto hasScheme = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        // Only the address is lowered, so the scheme argument must be lower case.
        for (size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    const std::string address = hasScheme("http://") || hasScheme("https://") ? url : "http://" + url;
    if (!platform || !platform->openURL(address)) FLX_TRACE("openURL: could not open " + address);
}

Renderer& FlxG::renderer() {
    if (platform) return platform->renderer();
    // Built on the first call without a platform and then reused, so callers get a valid reference
    // either way.
    static NullRenderer none;
    return none;
}

void FlxG::addChildBelowMouse(std::shared_ptr<DisplayObject> child, int indexModifier) {
    if (game) game->addChildBelowMouse(std::move(child), indexModifier);
}

int FlxG::updateFramerate() { return game ? game->updateFramerate() : 0; }

int FlxG::drawFramerate() { return game ? game->drawFramerate() : 0; }

} // namespace flixel
