#include "PlayHandover.h"

#include <lua.hpp>

#include "Replay.h"
#include "Song.h"
#include "display/FlxBar.h"
#include "display/FlxObject.h"
#include "display/FlxSprite.h"

PlayHandover PlayHandover::current;

void PlayHandover::reset() {
    closeScript();
    current = PlayHandover{};
}

void PlayHandover::closeScript() {
    if (current.lua) lua_close(current.lua);
    current.lua = nullptr;
}
