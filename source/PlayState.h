#pragma once

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Lua_helper.h"
#include "MusicBeatState.h"
#include "PlayHandover.h"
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
class JudgementPopups;
class MP4Handler;
class ModchartHost;
class Note;
class NoteField;
class PlayHud;
class Replay;
class StageBuilder;
class WiggleEffect;
struct lua_State;
namespace content {
struct CameraAim;
struct CheerRule;
struct NoteSkin;
struct SongEvent;
struct SongSetup;
struct Stage;
struct UiSkin;
}

// The song-playing screen: builds the stage, characters, notes and HUD for the chart in
// SONG, counts in, plays the song, judges the player's presses and hands over at the end.
class PlayState : public MusicBeatState {
public:
    // --- the play screen's statics, kept in PlayHandover (reset() restores them) ---
    // Hand-over, set by the screen that starts a song.
    static inline std::shared_ptr<Song>& SONG = PlayHandover::current.SONG;
    static inline bool& isStoryMode = PlayHandover::current.isStoryMode;
    static inline int& storyWeek = PlayHandover::current.storyWeek;
    static inline std::vector<std::string>& storyPlaylist = PlayHandover::current.storyPlaylist;
    static inline int& storyDifficulty = PlayHandover::current.storyDifficulty;
    static inline int& campaignScore = PlayHandover::current.campaignScore;
    static inline bool& loadRep = PlayHandover::current.loadRep;
    static inline std::shared_ptr<Replay>& rep = PlayHandover::current.rep;
    static inline bool& offsetTesting = PlayHandover::current.offsetTesting;
    static inline std::shared_ptr<flixel::FlxObject>& prevCamFollow = PlayHandover::current.prevCamFollow;
    static inline int& deathCounter = PlayHandover::current.deathCounter;

    // Judgement counters of the current song.
    static inline int& sicks = PlayHandover::current.sicks;
    static inline int& goods = PlayHandover::current.goods;
    static inline int& bads = PlayHandover::current.bads;
    static inline int& shits = PlayHandover::current.shits;
    static inline int& misses = PlayHandover::current.misses;

    static inline std::string& curStage = PlayHandover::current.curStage;
    static inline double& daPixelZoom = PlayHandover::current.daPixelZoom;
    static inline bool& theFunne = PlayHandover::current.theFunne;
    static inline double& songOffset = PlayHandover::current.songOffset;
    static inline std::shared_ptr<flixel::FlxSprite>& songPosBG = PlayHandover::current.songPosBG;
    static inline std::shared_ptr<flixel::FlxBar>& songPosBar = PlayHandover::current.songPosBar;

    // The song script's state, null when none is open.
    static inline lua_State*& lua = PlayHandover::current.lua;
    // Script sprites by id, for the whole run (a later song still reaches an earlier one's).
    static inline std::map<std::string, std::shared_ptr<flixel::FlxSprite>>& luaSprites =
        PlayHandover::current.luaSprites;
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
    // The week's next song has its stage and characters decoded and uploaded ahead of its start.
    void prefetchNextSong();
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
    // The pop-ups of judged hits (rating, combo digits, timing text), pooled.
    std::unique_ptr<JudgementPopups> judgementPopups;
    // The health bar and icons, score line and song-position bar.
    std::unique_ptr<PlayHud> hud;
    // The notes: generation, spawning, scrolling, the opponent's hits and the misses.
    std::unique_ptr<NoteField> noteField;

    // Called for every played note (head or tail piece) before it is judged, with the song
    // position at that moment; the play runner uses it to check the accuracy.
    std::function<void(const Note&, double songPosition)> onNoteHit;

    // --- song and timing ---
    std::string curSong;
    double songLength = 0;
    // Where the chart's last section ends (Conductor::mapBPMChanges).
    double sectionsEnd = 0;
    // Hold pieces a whole chart may have: each is a sprite (see bench/notes); no piece lies past
    // where the song can end, the longer of the instrumental and sectionsEnd.
    static constexpr double MAX_CHART_PIECES = 262144;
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
    // The stage's rows and what it dresses the notes, arrows and pop-ups in.
    const content::Stage* stage = nullptr;
    const content::NoteSkin* noteSkin = nullptr;
    const content::UiSkin* uiSkin = nullptr;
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
    // The parts work on the screen's own fields and rows.
    friend class JudgementPopups;
    friend class NoteField;
    friend class PlayHud;

    // Stage sprites and characters (the stage part of create), from the stage's rows.
    void buildStage(const std::string& name);
    void buildCharacters(flixel::FlxPoint& camPos);
    // Reads the song's offset marker, or writes one with the current offset.
    void readOffsetMarker();
    // The latest the song can end: the longer of the instrumental's length and sectionsEnd.
    double latestSongEnd() const;
    // The stages of the frame, in its order.
    void countNotesPerSecond();
    void swapIconOnDebugKey();
    void pauseOnKey();
    void openChartEditorOnKey();
    void advanceSongClock();
    void applySectionEvents();
    // The girlfriend's cheer on the song's cheer beats, once a beat, while she dances.
    void cheerOnBeat();
    void relaxZoom();
    void applyFrameEvents();
    void checkGameOver();
    void countdownTick();
    void showCountdownImage(const std::string& key, int index);
    void turnCamera(const Section& section);
    // A stage's or an opponent's own aim on a turn.
    void aimCamera(const content::CameraAim& aim, const flixel::FlxPoint& mid);
    void applyStepEvents();
    // Carries out one of the song's events.
    void applyEvent(const content::SongEvent& event);
    // "<details> <song> (<difficulty>) <rank>" and the two stats texts.
    std::string presenceDetails(const std::string& prefix) const;
    std::string statsText(bool leadingBreak) const;
    void publishPlayingPresence(bool withTimes);
    // What the last playing activity showed, to skip building an unchanged one.
    struct PresenceKey {
        bool withTimes;
        int score;
        int misses;
        double accuracy;
        int64_t start;
        int64_t end;
        bool operator==(const PresenceKey&) const = default;
    };
    std::optional<PresenceKey> lastPresence;
    const Section* currentSection() const;

    // The song name as compared by the song rules and used in paths.
    std::string songLower;
    std::unique_ptr<StageBuilder> stageBuilder;
    // This song's rows: its events, its cheers and its set-up (null when it has none).
    std::vector<const content::SongEvent*> events;
    const content::CheerRule* cheers = nullptr;
    const content::SongSetup* setup = nullptr;
    // Whether the song name may go into a file path.
    bool songNameSafe = false;
    int countdownCounter = 0;
    bool endedSong = false;
    // Whether the instrumental could be loaded (the clock then follows it).
    bool musicLoaded = false;
    double lastNoteTime = 0;

    // The song position a note being hit is judged at: its key press's own moment while a
    // press hits it, NaN otherwise (the frame's position).
    double pressPosition = std::numeric_limits<double>::quiet_NaN();
    double hitPosition() const;
    // How far the song clock stands behind this frame's moment: the frame's time until the clock
    // advances in the update, 0 after it and outside the update.
    double clockLag = 0;
    // How far behind the instrumental's reported time it is heard (the output's buffering).
    double outputLatency = 0;
    // The instrumental's time as heard at the moment the song clock stands for.
    double musicTimeAtClock() const;
    // The song position when a lane's key went down this frame.
    double lanePressPosition(int lane) const;

    void prepareJudgements();
};
