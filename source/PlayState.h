#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "Song.h"

namespace flixel {
class FlxObject;
class FlxSprite;
class FlxBar;
}
class Replay;
struct lua_State;

// The song-playing screen. For now it holds the hand-over statics that the menus and the
// screen switch read and write.
class PlayState : public MusicBeatState {
public:
    // Song hand-over, set by the screen that starts a song.
    static std::shared_ptr<Song> SONG;
    static bool isStoryMode;
    static int storyWeek;
    static std::vector<std::string> storyPlaylist;
    static int storyDifficulty;
    static int campaignScore;
    static bool loadRep;
    static std::shared_ptr<Replay> rep;
    static bool offsetTesting;
    static std::shared_ptr<flixel::FlxObject> prevCamFollow;
    static int deathCounter;

    // Judgement counters of the current song.
    static int sicks;
    static int goods;
    static int bads;
    static int shits;
    static int misses;

    static std::string curStage;
    static double daPixelZoom;
    static bool theFunne;
    static double songOffset;
    static std::shared_ptr<flixel::FlxSprite> songPosBG;
    static std::shared_ptr<flixel::FlxBar> songPosBar;

    // The song script's state, null when none is open.
    static lua_State* lua;
    static std::map<std::string, std::shared_ptr<flixel::FlxSprite>> luaSprites;
};
