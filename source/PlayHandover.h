#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace flixel {
class FlxBar;
class FlxObject;
class FlxSprite;
}
class Replay;
class Song;
struct lua_State;

// The play screen's statics: what a screen hands over to the next song, the judgement counters
// of the current song, the stage and the song script. They live for the whole run (PlayState
// names them as its own statics); reset() puts them back to the values the game starts with,
// so whatever starts a run of its own (the play runner, a test, a benchmark) does not depend
// on what ran before.
struct PlayHandover {
    // --- hand-over of the song, set by the screen that starts it ---
    std::shared_ptr<Song> SONG;
    bool isStoryMode = false;
    int storyWeek = 0;
    std::vector<std::string> storyPlaylist;
    // 0 hard, 1 alt, anything else a chart without suffix.
    int storyDifficulty = 1;
    int campaignScore = 0;
    bool loadRep = false;
    std::shared_ptr<Replay> rep;
    bool offsetTesting = false;
    std::shared_ptr<flixel::FlxObject> prevCamFollow;
    int deathCounter = 0;

    // --- judgement counters of the current song ---
    int sicks = 0;
    int goods = 0;
    int bads = 0;
    int shits = 0;
    int misses = 0;

    // --- stage and presentation ---
    std::string curStage;
    double daPixelZoom = 6.0;
    bool theFunne = true;
    // The per-song timing offset (ms) from the song's offset marker.
    double songOffset = 0;
    std::shared_ptr<flixel::FlxSprite> songPosBG;
    std::shared_ptr<flixel::FlxBar> songPosBar;

    // --- the song script: its state (null when none is open) and its sprites ---
    lua_State* lua = nullptr;
    std::map<std::string, std::shared_ptr<flixel::FlxSprite>> luaSprites;

    // The one set the game uses.
    static PlayHandover current;

    // Every value back to its start (an open script state is closed first).
    static void reset();
};
