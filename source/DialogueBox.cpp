#include "DialogueBox.h"

#include "CoolUtil.h"
#include "Paths.h"
#include "PlayHandover.h"
#include "Song.h"
#include "app/FlxG.h"
#include "sound/FlxSound.h"

using flixel::FlxG;

DialogueBox::DialogueBox(bool /*talkingRight*/, std::vector<std::string> lines) : dialogueList(std::move(lines)) {
    const std::string song = PlayHandover::current.SONG ? CoolUtil::toLower(PlayHandover::current.SONG->song) : "";
    // The dialogue music plays until the song's instrumental replaces it.
    const char* music = song == "senpai" ? "Lunchbox" : song == "thorns" ? "LunchboxScary" : nullptr;
    if (music) {
        FlxG::sound.playMusic(Paths::music(music), 0);
        FlxG::sound.music->fadeIn(1, 0, 0.8);
    }
}
