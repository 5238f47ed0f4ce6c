#pragma once

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Lua_helper.h"
#include "MusicBeatState.h"
#include "Song.h"
#include "display/FlxTypedGroup.h"
#include "math/FlxPoint.h"

namespace flixel {
class FlxObject;
class FlxSprite;
class FlxBar;
class FlxCamera;
class FlxSound;
class FlxText;
class FlxTimer;
class FlxSubState;
}
class BackgroundDancer;
class BackgroundGirls;
class Boyfriend;
class Character;
class HealthIcon;
class MP4Handler;
class ModchartHost;
class Note;
class Replay;
class WiggleEffect;
struct lua_State;

// The song-playing screen: builds the stage, characters, notes and HUD for the chart in
// SONG, counts in, plays the song, judges the player's presses and hands over at the end.
class PlayState : public MusicBeatState {
public:
    // --- hand-over statics, set by the screen that starts a song ---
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
    // Script sprites by id, for the whole run (a later song still reaches an earlier one's).
    static std::map<std::string, std::shared_ptr<flixel::FlxSprite>> luaSprites;
    // Every way out of a song closes the script state, whoever opened it; safe with none open.
    static void leavePlayState();

    using NoteGroup = flixel::FlxTypedGroup<Note>;
    using SpriteGroup = flixel::FlxTypedGroup<flixel::FlxSprite>;
    using LuaValue = Lua_helper::Value;

    PlayState();
    ~PlayState() override;

    void create() override;
    void update(double elapsed) override;
    void stepHit() override;
    void beatHit() override;
    void openSubState(std::shared_ptr<flixel::FlxSubState> sub) override;
    void closeSubState() override;
    void destroy() override;
    // A fresh play screen for the same chart (restart).
    std::shared_ptr<flixel::FlxState> recreate() const override;

    void resyncVocals();
    void startCountdown();
    void startSong();
    void endSong();
    void generateSong(const std::string& dataPath);
    void generateStaticArrows(int player);
    void tweenCamIn();
    void darkscreen();
    void darkscreendie();
    void playCutscene(const std::string& name, double duration);

    void keyShit();
    void goodNoteHit(const std::shared_ptr<Note>& note);
    void noteMiss(int direction = 1, const std::shared_ptr<Note>& note = nullptr);
    void popUpScore(const std::shared_ptr<Note>& note);
    void updateAccuracy();

    // -1, 0 or 1 by strum time.
    static int sortByShit(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b);

    // The script bridge (the host below). Without this screen's open state these do nothing,
    // callLua gives none and the reads give 0 / false.
    std::optional<int> callLua(std::string_view name, std::initializer_list<LuaValue> args = {});
    void setVar(const char* name, double value);
    double getVarFloat(const char* name);
    bool getVarBool(const char* name);
    // The song script's host: set up in the countdown, called by the frame and the hooks.
    std::unique_ptr<ModchartHost> modchart;

    // Called for every played note (head or tail piece) before it is judged, with the song
    // position at that moment; the play runner uses it to check the accuracy.
    std::function<void(const Note&, double songPosition)> onNoteHit;

    // --- song and timing ---
    std::string curSong;
    double songLength = 0;
    std::shared_ptr<flixel::FlxSound> vocals;
    double songPositionBar = 0;
    bool generatedMusic = false;
    bool startingSong = false;
    bool songStarted = false;
    bool startedCountdown = false;
    std::shared_ptr<flixel::FlxTimer> startTimer;
    bool paused = false;
    bool canPause = true;
    bool inCutscene = false;
    bool executeModchart = false;

    // --- characters, stage and camera ---
    std::shared_ptr<Character> dad;
    std::shared_ptr<Character> gf;
    std::shared_ptr<Boyfriend> boyfriend;
    double defaultCamZoom = 1.05;
    bool camZooming = false;
    std::shared_ptr<flixel::FlxCamera> camGame;
    std::shared_ptr<flixel::FlxCamera> camHUD;
    std::shared_ptr<flixel::FlxObject> camFollow;

    std::shared_ptr<flixel::FlxSprite> halloweenBG;
    std::shared_ptr<SpriteGroup> phillyCityLights;
    std::shared_ptr<flixel::FlxSprite> phillyTrain;
    std::shared_ptr<flixel::FlxSound> trainSound;
    std::shared_ptr<flixel::FlxSprite> limo;
    std::shared_ptr<flixel::FlxTypedGroup<BackgroundDancer>> grpLimoDancers;
    std::shared_ptr<flixel::FlxSprite> upperBoppers;
    std::shared_ptr<flixel::FlxSprite> bottomBoppers;
    std::shared_ptr<flixel::FlxSprite> santa;
    std::shared_ptr<flixel::FlxSprite> emberlockbg;
    std::shared_ptr<BackgroundGirls> bgGirls;
    std::shared_ptr<WiggleEffect> wiggleShit;
    std::shared_ptr<flixel::FlxSprite> blackScreen;
    // The cut-scene video player, while one has been started.
    std::shared_ptr<MP4Handler> cutscene;
    bool triggeredAlready = false;
    bool allowedToHeadbang = false;

    // --- notes and strum arrows ---
    std::shared_ptr<NoteGroup> notes;
    // Generated notes not on screen yet, in time order; the front is the next to spawn.
    std::deque<std::shared_ptr<Note>> unspawnNotes;
    std::shared_ptr<flixel::FlxSprite> strumLine;
    std::shared_ptr<SpriteGroup> strumLineNotes;
    std::shared_ptr<SpriteGroup> playerStrums;
    const std::array<std::string, 4> dataSuffix = {"LEFT", "DOWN", "UP", "RIGHT"};

    // --- score, health and accuracy ---
    double health = 1;
    int combo = 0;
    int songScore = 0;
    int songScoreDef = 0;
    double accuracy = 0;
    double totalNotesHit = 0;
    int totalPlayed = 0;
    std::vector<double> hits;
    // Wall-clock times (ms since 1970) of recent hits.
    std::vector<double> notesHitArray;
    int nps = 0;
    double offsetTest = 0;
    int timeShown = 0;
    std::shared_ptr<flixel::FlxText> currentTimingShown;
    int mashViolations = 0;
    int currentFrames = 0;

    // --- HUD and presence ---
    std::shared_ptr<flixel::FlxSprite> healthBarBG;
    std::shared_ptr<flixel::FlxBar> healthBar;
    std::shared_ptr<HealthIcon> iconP1;
    std::shared_ptr<HealthIcon> iconP2;
    std::shared_ptr<flixel::FlxText> scoreTxt;
    std::shared_ptr<flixel::FlxText> replayTxt;
    std::shared_ptr<flixel::FlxText> vellEngineWatermark;
    std::shared_ptr<flixel::FlxText> songName;
    std::string storyDifficultyText;
    std::string iconRPC;
    std::string detailsText;
    std::string detailsPausedText;
    std::vector<std::string> dialogue = {"dad:blah blah blah", "bf:coolswag"};
    bool talking = true;

private:
    // Stage sprites and characters (the stage part of create).
    void buildStage(const std::string& name);
    void buildCharacters(flixel::FlxPoint& camPos);
    void buildHud();
    // Reads the song's offset marker, or writes one with the current offset.
    void readOffsetMarker();
    void countdownTick();
    void showCountdownImage(const std::string& key, int index);
    // The per-note work of every frame.
    void updateNote(const std::shared_ptr<Note>& note);
    void turnCamera(const Section& section);
    void applyStepEvents();
    // Kills, takes out of the live group and destroys a note.
    void removeNote(const std::shared_ptr<Note>& note);
    // The score line, set again only when a value it shows changed.
    void refreshScoreText();
    // Live notes by y, stable, with no allocation (the group is nearly in order already).
    void sortNotesByY(bool ascending);
    // "<details> <song> (<difficulty>) <rank>" and the two stats texts.
    std::string presenceDetails(const std::string& prefix) const;
    std::string statsText(bool leadingBreak) const;
    void publishPlayingPresence(bool withTimes);
    double scrollSpeed() const;
    const Section* currentSection() const;

    // The song name as compared by the song rules and used in paths.
    std::string songLower;
    // Whether the song name may go into a file path.
    bool songNameSafe = false;
    int countdownCounter = 0;
    bool endedSong = false;
    // Whether the instrumental could be loaded (the clock then follows it).
    bool musicLoaded = false;
    double lastNoteTime = 0;
    // "downscroll" and the scroll speed for this frame's note walk.
    bool frameDownscroll = false;
    double frameSpeed = 1;

    // Stacked duplicates found by a press, reused so a frame allocates nothing.
    std::vector<std::shared_ptr<Note>> scratchNotes;

    struct ScoreLine {
        int score = -1, fixedScore = 0, nps = 0, misses = 0, goods = 0, bads = 0, shits = 0, safeFrames = 0;
        double accuracy = -1;
        bool npsDisplay = false;
        bool operator==(const ScoreLine&) const = default;
    };
    ScoreLine shownScore;
    // The score line's text, rewritten in place.
    std::string scoreLine;

    // Judgement sprites, combo digits, timing texts and their fades, kept for reuse.
    struct JudgementPool;
    void prepareJudgements();
    std::unique_ptr<JudgementPool> judgementPool;
};
