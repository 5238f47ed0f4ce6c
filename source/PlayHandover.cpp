/*
 * Defines the game's one hand-over set; reset closes the script before its pointer is overwritten.
 */
#include "PlayHandover.h"

#include "ModchartHost.h"
#include "Replay.h"
#include "Song.h"
#include "display/FlxBar.h"
#include "display/FlxObject.h"
#include "display/FlxSprite.h"

PlayHandover PlayHandover::current;

void PlayHandover::reset() {
    ModchartHost::close();
    current = PlayHandover{};
}
