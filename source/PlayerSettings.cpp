/*
 * Keeps up to two players in static pointers and binds the connected gamepads to them. The first
 * init creates player1 with the solo keyboard scheme, while player2 appears only once an init
 * counts two pads.
 */
#include "PlayerSettings.h"

#include "app/FlxG.h"
#include "util/Log.h"

using flixel::FlxG;

std::unique_ptr<PlayerSettings> PlayerSettings::player1;
std::unique_ptr<PlayerSettings> PlayerSettings::player2;

PlayerSettings::PlayerSettings(int playerId, KeyboardScheme scheme)
    : id(playerId), controls("player" + std::to_string(playerId), scheme) {}

void PlayerSettings::init() {
    // A player that already exists is kept, so calling init again does not replace the object or
    // invalidate pointers to it.
    if (!player1) player1 = std::make_unique<PlayerSettings>(0, KeyboardScheme::Solo());
    int numGamepads = FlxG::gamepads.numActiveGamepads();
    if (numGamepads >= 1) {
        // A counted pad may be gone already (unplugged): skip its bindings rather than fail.
        if (FlxG::gamepads.getByID(0)) player1->controls.addDefaultGamepad(0);
        else FLX_TRACE("gamepad 0 is counted but not connected; its buttons are not bound");
    }
    if (numGamepads >= 2) {
        // Created without keyboard keys, and before the pad check, so player2 exists even if pad 1
        // turns out to be gone.
        if (!player2) player2 = std::make_unique<PlayerSettings>(1, KeyboardScheme::None());
        if (FlxG::gamepads.getByID(1)) player2->controls.addDefaultGamepad(1);
        else FLX_TRACE("gamepad 1 is counted but not connected; its buttons are not bound");
    }
}
