/*
 * Runs one song from chart to result: create builds stage, notes and HUD, startCountdown leads to
 * startSong, update drives the frames and endSong picks the next screen. Timing hangs on
 * Conductor::songPosition, which advances on frame time and is set back to the heard music when it
 * strays. A key press travels from keyShit through goodNoteHit to popUpScore, or to noteMiss, and
 * ends in updateAccuracy. The judgement counters and hand-over values are static and outlast the
 * screen, so create clears the counters and endSong sets up what the next song needs.
 */
#include "PlayState.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "BackgroundDancer.h"
#include "BackgroundGirls.h"
#include "Boyfriend.h"
#include "Character.h"
#include "ChartingState.h"
#include "Conductor.h"
#include "ConvertScore.h"
#include "CoolUtil.h"
#include "DialogueBox.h"
#include "DiscordClient.h"
#include "EtternaFunctions.h"
#include "FreeplayState.h"
#include "GameOverSubstate.h"
#include "GitarooPause.h"
#include "HealthIcon.h"
#include "HelperFunctions.h"
#include "JudgementPopups.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "MP4Handler.h"
#include "Main.h"
#include "ModchartHost.h"
#include "NGio.h"
#include "NoteField.h"
#include "Note.h"
#include "OffsetMarker.h"
#include "OptionsMenu.h"
#include "PathGuard.h"
#include "Paths.h"
#include "PauseSubState.h"
#include "PlayHud.h"
#include "PlayerSettings.h"
#include "Ratings.h"
#include "Replay.h"
#include "ScoringRules.h"
#include "ScreenPrefetch.h"
#include "NoteSkins.h"
#include "Settings.h"
#include "SongEvents.h"
#include "StageBuilder.h"
#include "Stages.h"
#include "StoryMenuState.h"
#include "Weeks.h"
#include "WiggleEffect.h"
#include "app/FlxG.h"
#include "app/FlxSubState.h"
#include "app/FlxTransitionableState.h"
#include "assets/Assets.h"
#include "display/FlxBar.h"
#include "display/FlxCamera.h"
#include "display/FlxObject.h"
#include "display/FlxSort.h"
#include "display/FlxSprite.h"
#include "sound/FlxSound.h"
#include "text/FlxText.h"
#include "text/FontRegistry.h"
#include "text/TextRasterizer.h"
#include "text/TextStyle.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "tween/VarTween.h"
#include "util/FlxTimer.h"
#include "util/Log.h"
#include "util/Std.h"

using namespace flixel;

// The script state belongs to the static hand-over and would outlast this screen if it were not
// closed on the way out.
void PlayState::leavePlayState() { ModchartHost::close(); }

namespace {

// Indexed by lane, in the order left, down, up, right that keyShit uses for its key arrays.
const std::array<std::string, 4> MISS_NAMES = {"singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"};

// The week-completion medal of the web score service (no service is configured).
constexpr int WEEK_MEDAL = 0;

// Wall-clock time, used for the notes-per-second window and the presence times. Judgement goes by
// the song clock instead.
double nowMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// The song's counter a judgement adds to (none past the last window).
int* judgementCounter(ScoringRules::Counter counter) {
    switch (counter) {
    case ScoringRules::Counter::Sicks: return &PlayState::sicks;
    case ScoringRules::Counter::Goods: return &PlayState::goods;
    case ScoringRules::Counter::Bads: return &PlayState::bads;
    case ScoringRules::Counter::Shits: return &PlayState::shits;
    case ScoringRules::Counter::None: break;
    }
    return nullptr;
}

} // namespace

// The helpers receive a reference to a screen that is still being built. shared_from_this does not
// work in a constructor, so work that needs a shared pointer, such as prepareJudgements, waits for
// create. The skins are defaults until buildStage picks the stage's own.
PlayState::PlayState()
    : judgementPopups(std::make_unique<JudgementPopups>()), hud(std::make_unique<PlayHud>(*this)),
      noteField(std::make_unique<NoteField>(*this)),
      noteSkin(&content::defaultNoteSkin()), uiSkin(&content::defaultUiSkin()),
      wiggleShit(std::make_shared<WiggleEffect>()), stageBuilder(std::make_unique<StageBuilder>(*this)) {
    blackScreen = std::make_shared<FlxSprite>(0, 0);
    blackScreen->makeGraphic(static_cast<int>(FlxG::width * 2), static_cast<int>(FlxG::height * 2), 0xFF000000);
    // Up to 1024 remembered hits fit without a reallocation in the middle of play.
    notesHitArray.reserve(1024);
    modchart = std::make_unique<ModchartHost>(*this);
}

// Defined here because deleting the unique_ptr members needs their complete types, which this file
// includes.
PlayState::~PlayState() = default;

// Orders notes by time, earliest first; two notes at the same time compare as equal.
int PlayState::sortByShit(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) {
    if (a->strumTime < b->strumTime) return -1;
    if (a->strumTime > b->strumTime) return 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void PlayState::create() {
    if (FlxG::sound.music) FlxG::sound.music->stop();

    // These counters are static, so the values of the last song or attempt would otherwise carry
    // over.
    sicks = bads = shits = goods = misses = 0;

    // With no chart handed over, the fallback chart; one that cannot be read gives an empty song.
    if (!SONG) {
        auto fallback = Song::loadFromJson("tutorial", "tutorial");
        if (fallback) {
            SONG = std::make_shared<Song>(std::move(fallback.value()));
        } else {
            FLX_TRACE("the fallback chart could not be loaded (" + fallback.error() + "); playing an empty song");
            SONG = std::make_shared<Song>("Tutorial", std::vector<Section>{}, 100);
        }
    }
    // The stage and characters decode side by side on the workers while the screen is built.
    ScreenPrefetch::prefetch(ScreenPrefetch::songImages(*SONG, storyWeek));
    songLower = CoolUtil::toLower(SONG->song);
    // A refused name does not stop the song. It plays without script, voices, instrumental and
    // offset marker, since those are the parts that turn the name into a path.
    std::string why = PathGuard::whyUnsafe(songLower);
    songNameSafe = why.empty();
    if (!songNameSafe) FLX_TRACE("song name \"" + SONG->song + "\" cannot be used in a file path (" + why + ")");

    // The script is looked for on disk (never in a library), where the script host opens it.
    std::string luaPath = songNameSafe ? ModchartHost::scriptPath(songLower) : std::string();
    // With the error_code overload a failed lookup counts as no script instead of throwing.
    std::error_code ec;
    executeModchart = songNameSafe && std::filesystem::exists(luaPath, ec);
    FLX_TRACE(std::string("Mod chart: ") + (executeModchart ? "true" : "false") + " - " + luaPath);

    if (const std::string_view label = content::difficulty(storyDifficulty).label; !label.empty())
        storyDifficultyText = label;

    iconRPC = SONG->player2;
    // These variants appear under the icon of the character they are based on.
    if (iconRPC == "mom-car") iconRPC = "mom";
    else if (iconRPC == "monster-christmas") iconRPC = "monster";
    else if (iconRPC == "senpai-angry") iconRPC = "senpai";

    detailsText = isStoryMode ? "Story Mode: Week " + std::to_string(storyWeek) : "Freeplay";
    detailsPausedText = "Paused - " + detailsText;
    DiscordClient::changePresence(presenceDetails(detailsText), statsText(true), iconRPC);

    // The game camera, with the HUD camera drawn over it; only the game camera is a default.
    camGame = std::make_shared<FlxCamera>();
    camHUD = std::make_shared<FlxCamera>();
    // The HUD camera is drawn over the game camera, so an opaque background would hide the stage.
    camHUD->bgColor.setAlpha(0);
    FlxG::cameras.reset(camGame);
    // Added last, the HUD camera is the back of the camera list, which is where PauseSubState
    // looks for the top camera. The false keeps it from becoming a default, so sprites have to be
    // put on it by name.
    FlxG::cameras.add(camHUD, false);
    FlxCamera::defaultCameras = {camGame};
    persistentUpdate = true;
    persistentDraw = true;

    // The returned end of the chart's sections is kept for latestSongEnd, which weighs it against
    // the instrumental's length.
    sectionsEnd = Conductor::mapBPMChanges(*SONG);
    // Tempo is taken as a whole number: 102.5 becomes 102.
    Conductor::changeBPM(flixel::Std::int_(SONG->bpm));

    {
        std::ostringstream info;
        info << "Song Information:\nSafe Frames: " << Conductor::safeFrames
             << "\nSafe Zone Offset: " << Conductor::safeZoneOffset << "\nTime Scale: " << Conductor::timeScale;
        FLX_TRACE(info.str());
    }

    // This song's rows.
    setup = content::findSongSetup(songLower);
    cheers = content::findCheerRule(SONG->song);
    // Keeps pointers to the rows that match this song, so the table must outlive the screen.
    // Filtering once here spares the frame, step and beat loops the rows of other songs.
    events.clear();
    for (const content::SongEvent& event : content::songEvents())
        if (content::eventMatches(event, SONG->song, songLower)) events.push_back(&event);

    // Lines given in the set-up win over a dialogue file; with neither, the dialogue stays as it
    // was.
    if (setup && !setup->dialogue.empty()) dialogue.assign(setup->dialogue.begin(), setup->dialogue.end());
    else if (setup && !setup->dialogueFile.empty()) dialogue = CoolUtil::coolTextFile(Paths::txt(std::string(setup->dialogueFile)));

    // The stage comes first, because buildCharacters dereferences the stage pointer that
    // buildStage sets, and the camera below takes its zoom.
    buildStage(songLower);
    FlxPoint camPos;
    buildCharacters(camPos);

    auto doof = std::make_shared<DialogueBox>(false, dialogue);
    doof->scrollFactor.set(0, 0);
    doof->finishThing = [this] { startCountdown(); };

    // Holds the clock well before the first note. advanceSongClock leaves it alone until
    // startCountdown has run and set the real starting point.
    Conductor::songPosition = -5000;

    strumLine = std::make_shared<FlxSprite>(0, 50);
    strumLine->makeGraphic(FlxG::width, 10);
    strumLine->scrollFactor.set(0, 0);
    if (Settings::downscroll.get()) strumLine->y = FlxG::height - 165;
    strumLineNotes = std::make_shared<SpriteGroup>();
    // Members are drawn in the order they are added, so the arrows lie beneath the notes that
    // generateSong adds later.
    add(strumLineNotes);
    playerStrums = std::make_shared<SpriteGroup>();

    generateSong(SONG->song);
    prepareJudgements();

    camFollow = std::make_shared<FlxObject>(0, 0, 1, 1);
    camFollow->setPosition(camPos.x, camPos.y);
    // In a story week the last song leaves its camera target here, so the view goes on from where
    // it was. The pointer is cleared at once so that no later song picks it up again.
    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow = nullptr;
    }
    add(camFollow);
    // The follow speed is tuned for 30 frames a second; a counter that reports 0 counts as 1.
    double fps = 0;
    if (Main* main = Main::get()) fps = main->getFPS();
    // At 60 frames a second the follow factor is 0.02 and at 120 it is 0.01, so the camera glides
    // at about the same speed. The lower limit of 1 also prevents a division by zero.
    FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, 0.04 * (30 / std::max(fps, 1.0)));
    FlxG::camera->zoom = defaultCamZoom;
    // Jumps to the target at once; follow alone would let the camera glide in from its initial
    // place.
    FlxG::camera->focusOn(camFollow->getPosition());
    FlxG::worldBounds.set(0, 0, FlxG::width, FlxG::height);

    // The length is provisional, as the music is not loaded yet; startSong builds the bar again
    // with the real one.
    if (Settings::songPosition.get()) hud->buildSongPosition("healthBar", 90000);
    hud->build();

    strumLineNotes->setCameras({camHUD});
    notes->setCameras({camHUD});
    doof->setCameras({camHUD});

    startingSong = true;

    // The cutscene belongs to the first attempt of a story song; after a death the counter is
    // above zero and the song starts directly.
    if (isStoryMode && deathCounter < 1 && setup && !setup->cutscene.empty()) {
        darkscreen();
        playCutscene(std::string(setup->cutscene), setup->cutsceneSeconds);
        darkscreendie();
        FlxTimer::create()->start(setup->cutsceneSeconds, [this](FlxTimer&) {
            startCountdown();
            inCutscene = false;
        });
    } else {
        startCountdown();
    }

    // A fresh recording is made for normal play; in replay mode rep already holds the one being
    // played back.
    if (!loadRep) rep = std::make_shared<Replay>("na");
    // Behind this song's own images, so that the next one's reach the renderer during the
    // count-in rather than between notes.
    prefetchNextSong();

    MusicBeatState::create();
}

void PlayState::buildStage(const std::string& name) {
    stage = &content::stageForSong(name);
    curStage = stage->name;
    defaultCamZoom = stage->zoom;
    const content::StageLook look = content::stageLook(curStage);
    noteSkin = &look.notes;
    uiSkin = &look.ui;
    judgementPopups->warm(*uiSkin);
    stageBuilder->buildLayers(*stage, Settings::distractions.get(), setup && setup->scaredGirls);
}

void PlayState::buildCharacters(FlxPoint& camPos) { camPos = stageBuilder->placeCharacters(*stage); }

void PlayState::tweenCamIn() {
    // Four steps make one beat, turned into seconds: at 120 BPM a step is 125 ms and the zoom
    // takes 0.5 s.
    FlxTween::tween(FlxG::camera, {{"zoom", 1.3}}, Conductor::stepCrochet * 4 / 1000, {.ease = FlxEase::elasticInOut});
}

void PlayState::darkscreen() { add(blackScreen); }

void PlayState::darkscreendie() { remove(blackScreen); }

void PlayState::playCutscene(const std::string& name, double duration) {
    // Kept for the life of the screen: the player must outlive the call that starts it.
    cutscene = std::make_shared<MP4Handler>();
    cutscene->playMP4(Paths::video(name));
    FlxTimer::create()->start(duration);
}

// ---------------------------------------------------------------------------------------------
// Notes

void PlayState::generateSong(const std::string&) {
    Conductor::changeBPM(flixel::Std::int_(SONG->bpm));
    curSong = SONG->song;

    // The sound object exists even when nothing is loaded into it, so later calls to play, pause
    // or set the volume need no null test.
    vocals = std::make_shared<FlxSound>();
    if (SONG->needsVoices && songNameSafe) vocals->loadEmbedded(Paths::voices(SONG->song));
    FlxG::sound.list.add(vocals);

    notes = std::make_shared<NoteGroup>();
    notes->members.reserve(512);
    add(notes);

    // Comes before the notes are generated, so that this song's offset is in place by then and not
    // the one left by the song before.
    readOffsetMarker();

    lastNoteTime = noteField->generate(*SONG, latestSongEnd());
    // Note updates, key hits and section events wait for this flag.
    generatedMusic = true;
}

// Takes the later of the two ends, with an unknown instrumental length counting as 0: music of
// 90000 ms and sections up to 92000 ms give 92000.
double PlayState::latestSongEnd() const {
    const std::string instrumental = songNameSafe ? Paths::inst(SONG->song) : std::string();
    return std::max(FlxG::sound.lengthOf(instrumental).value_or(0), sectionsEnd);
}

// Takes the offset from the first ".offset" file whose name starts with a number. The listing
// order is up to the file system, so with several markers it is not fixed which one wins. With
// none, a marker is written under the present offset, so that 0 gives "0.offset".
void PlayState::readOffsetMarker() {
    if (!songNameSafe) {
        FLX_TRACE("no offset marker for a song name that cannot be a folder; the offset stays " +
                  Std::string(songOffset));
        return;
    }
    namespace fs = std::filesystem;
    const std::string folder = "assets/data/" + songLower + "/";
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        FLX_TRACE("could not list " + folder + " (" + ec.message() + "); the offset stays " + Std::string(songOffset));
        return;
    }
    // The plain ++ could throw; increment reports through ec, and a failed listing ends the loop
    // and is traced below.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        // A separate code, so that a failed type test on one entry is not taken for a failure of
        // the whole listing.
        std::error_code typeError;
        if (it->is_directory(typeError)) continue;
        const std::string entry = it->path().filename().string();
        const std::string path = folder + entry;
        if (!path.ends_with(".offset")) continue;
        // A name that does not start with a number is no marker.
        const std::optional<double> value = OffsetMarker::parseName(entry);
        if (!value) {
            FLX_TRACE("skipping offset file " + path + ": its name does not start with a number");
            continue;
        }
        FLX_TRACE("Found offset file: " + path);
        songOffset = *value;
        // Played as it says, but a player should learn why no note can be reached.
        const double songEnd = latestSongEnd();
        // The sign says which way: an offset of -95000 on a song of 90000 ms is traced as
        // "earlier". The offset is applied regardless.
        if (std::fabs(songOffset) > songEnd)
            FLX_TRACE("offset file " + path + " moves every note " + Std::string(std::fabs(songOffset)) + " ms " +
                      (songOffset > 0 ? "later" : "earlier") + ", more than the song's " + Std::string(songEnd) +
                      " ms");
        return;
    }
    if (ec) FLX_TRACE("listing " + folder + " failed (" + ec.message() + ")");
    FLX_TRACE("Offset file not found. Creating one @: " + folder);
    const std::string marker = folder + Std::string(songOffset) + ".offset";
    // The file stays empty because its name is the data. A stream cannot create folders, but this
    // one exists, since it has just been listed.
    std::ofstream file(marker, std::ios::binary | std::ios::trunc);
    if (!file) FLX_TRACE("could not write " + marker + "; playing on with offset " + Std::string(songOffset));
}

void PlayState::generateStaticArrows(int player) { noteField->buildStrumArrows(player); }

// ---------------------------------------------------------------------------------------------
// Countdown and song start

void PlayState::startCountdown() {
    inCutscene = false;
    // Both sides' arrows are built before the script's set-up runs, so they exist by the time it
    // does.
    generateStaticArrows(0);
    generateStaticArrows(1);
    if (executeModchart) modchart->setUp();
    talking = false;
    startedCountdown = true;
    // Five beats before zero, matching the timer's five ticks. At 120 BPM a beat is 500 ms, so the
    // clock starts at -2500 and the ticks fall near -2000, -1500, -1000, -500 and 0.
    Conductor::songPosition = -Conductor::crochet * 5;
    countdownCounter = 0;
    startTimer = FlxTimer::create()->start(Conductor::crochet / 1000, [this](FlxTimer&) { countdownTick(); }, 5);
}

void PlayState::countdownTick() {
    dad->dance();
    gf->dance();
    boyfriend->playAnim("idle");

    // The stage's countdown: a sound on each of the first four ticks, a picture from the second.
    static constexpr std::array<std::string_view, 4> SOUNDS{"intro3", "intro2", "intro1", "introGo"};
    if (countdownCounter >= 0 && countdownCounter < static_cast<int>(SOUNDS.size())) {
        const size_t tick = static_cast<size_t>(countdownCounter);
        // The pictures lag the sounds by one: tick 1 shows picture 0 and tick 3 shows picture 2,
        // while tick 0 has a sound alone.
        if (tick > 0) showCountdownImage(std::string(uiSkin->countdown[tick - 1]), countdownCounter - 1);
        std::string key(SOUNDS[tick]);
        // The suffix selects the skin's own version of the sound and must match the file names.
        key.append(uiSkin->soundSuffix);
        FlxG::sound.play(Paths::sound(key), 0.6);
    }
    ++countdownCounter;
}

void PlayState::showCountdownImage(const std::string& key, int index) {
    auto image = std::make_shared<FlxSprite>();
    image->loadGraphic(Paths::image(key));
    image->scrollFactor.set(0, 0);
    if (index == 0) image->updateHitbox();
    if (uiSkin->pixelArt) image->setGraphicSize(static_cast<int>(image->width * daPixelZoom));
    if (index == 2) image->updateHitbox();
    image->screenCenter();
    add(image);
    image->y += 100;
    // The tween's callback holds the picture weakly, so it does not keep the sprite alive by
    // itself and does nothing if the sprite is already gone.
    std::weak_ptr<FlxSprite> weak = image;
    FlxTween::tween(image, {{"y", image->y}, {"alpha", 0}}, Conductor::crochet / 1000,
                    {.ease = FlxEase::cubeInOut, .onComplete = [weak](FlxTween&) {
                         if (auto sprite = weak.lock()) sprite->destroy();
                     }});
}

void PlayState::startSong() {
    // Cleared first: from the next frame advanceSongClock takes its running branch and does not
    // start the song again.
    startingSong = false;
    songStarted = true;

    // The instrumental is always loaded, paused when an overlay is open, so that its end ends
    // the song.
    if (songNameSafe) FlxG::sound.playMusic(Paths::inst(SONG->song), 1, false);
    else FlxG::sound.playMusic("", 1, false);
    auto music = FlxG::sound.music;
    if (paused && music) music->pause();
    // Decides who ends the song: with music it is the onComplete below, without it
    // advanceSongClock, once the clock passes songLength.
    musicLoaded = music && music->loaded();
    if (music) music->onComplete = [this] { endSong(); };
    vocals->play();
    // The song clock follows the music as it is heard, which is the device's buffering behind
    // what the music reports. The clock has also passed zero by part of a frame: the music
    // starts where the clock stands, or the clock would lead what is heard for the whole song
    // (re-alignment forgives up to 20 ms).
    outputLatency = musicLoaded ? FlxG::sound.outputLatencyMs() : 0;
    // With the clock at 7 ms and a latency of 40 ms the music starts at 47, so that what is heard
    // at this moment is position 7. The voices get the same start to stay level with the
    // instrumental.
    if (const double startAt = Conductor::songPosition + outputLatency; musicLoaded && startAt > 0) {
        music->setTime(startAt);
        vocals->setTime(startAt);
    }

    songLength = musicLoaded ? music->length() : 0;
    if (!musicLoaded) {
        // With no instrumental the clock runs on frame time and the song ends after its last note.
        songLength = lastNoteTime + 1000;
        FLX_TRACE("the instrumental of " + SONG->song + " could not be played; the song ends after its last note");
    } else if (songLength < lastNoteTime) {
        // A cut-short file: the song still ends with its music, but say why notes went unplayed.
        FLX_TRACE("the instrumental " + flixel::Assets::getPath(music->name).value_or(music->name) + " ends at " +
                  Std::string(songLength) + " ms, before the chart's last note at " + Std::string(lastNoteTime) +
                  " ms; the song ends with the music");
    }

    // The bar is full one second before the music ends, and its 1000 divisions let it grow in fine
    // steps.
    if (Settings::songPosition.get()) hud->buildSongPosition("stuff/healthBar", songLength - 1000, 1000);

    // The songs whose girlfriend cheers.
    allowedToHeadbang = cheers != nullptr;

    DiscordClient::changePresence(presenceDetails(detailsText), statsText(true), iconRPC);
}

// The song being played is still the first entry, because endSong removes it at the end, so the
// next one is entry 1 and a list of fewer than two has none. A chart that cannot be read is passed
// over here; endSong loads it again and handles the failure.
void PlayState::prefetchNextSong() {
    if (!isStoryMode || storyPlaylist.size() < 2) return;
    const std::string& next = storyPlaylist[1];
    const std::string difficulty(content::difficulty(storyDifficulty).suffix);
    auto chart = Song::loadFromJson(CoolUtil::toLower(next) + difficulty, next, true);
    if (chart) ScreenPrefetch::prefetch(ScreenPrefetch::songImages(chart.value(), storyWeek));
}

// ---------------------------------------------------------------------------------------------
// The frame

void PlayState::update(double elapsed) {
    // Until the song clock takes this frame's time (below), it stands one frame behind the music.
    clockLag = FlxG::elapsed * 1000;
    // Script exchange.
    modchart->exchange(elapsed);
    // Notes per second, refreshed once every "fpsCap" frames.
    countNotesPerSecond();
    // Debug key: the player's icon swaps with the old one.
    swapIconOnDebugKey();
    // Step and beat hooks, then every member's own update.
    MusicBeatState::update(elapsed);
    // Score line.
    hud->refreshScoreText();
    // Pause key.
    pauseOnKey();
    // Chart editor key.
    openChartEditorOnKey();
    // Health icons ride along the health bar; health is capped before their faces are chosen.
    const double healthPercent = hud->placeIcons();
    if (health > 2) health = 2;
    hud->showIconFaces(healthPercent);
    // Song clock.
    advanceSongClock();
    // Section events (cheers, the script's "mustHit") and the camera turn.
    applySectionEvents();
    // Zoom relaxation.
    relaxZoom();
    // Per-song frame events.
    applyFrameEvents();
    // Game over.
    checkGameOver();
    // Spawning: at most one note a frame, 3.5 s ahead.
    noteField->spawn();
    // Every live note: placed, clipped, sung by the opponent or missed.
    if (generatedMusic) noteField->update();
    // Input.
    if (!inCutscene) keyShit();
}

void PlayState::countNotesPerSecond() {
    if (currentFrames == Settings::fpsCap.get()) {
        const double now = nowMs();
        // Drops hits more than two seconds old. Half of what is left is the rate per second,
        // rounded down, so 15 hits give 7.
        notesHitArray.erase(std::remove_if(notesHitArray.begin(), notesHitArray.end(),
                                           [now](double t) { return t + 2000 < now; }),
                            notesHitArray.end());
        nps = static_cast<int>(std::floor(notesHitArray.size() * 0.5));
        currentFrames = 0;
    } else {
        ++currentFrames;
    }
}

void PlayState::swapIconOnDebugKey() {
    if (FlxG::keys.justPressed(FlxKey::NINE)) {
        if (iconP1->animation.name() == "bf-old") iconP1->animation.play(SONG->player1);
        else iconP1->animation.play("bf-old");
    }
}

void PlayState::pauseOnKey() {
    // Needs a started countdown, and endSong clears canPause so that a finished song cannot be
    // paused while the next screen loads.
    if (FlxG::keys.justPressed(FlxKey::ENTER) && startedCountdown && canPause) {
        // The play screen stands still under the overlay but is still drawn behind it.
        persistentUpdate = false;
        persistentDraw = true;
        // Must be set before openSubState, which tests it to decide whether to halt the music and
        // the countdown.
        paused = true;
        // The draw runs from 0 to 100, so a value below 0.1 comes up about once in a thousand
        // pauses.
        if (FlxG::random.float_(0, 100) < 0.1) {
            FlxG::switchState(std::make_shared<GitarooPause>());
        } else {
            FlxPoint pos = boyfriend->getScreenPosition();
            openSubState(std::make_shared<PauseSubState>(pos.x, pos.y));
        }
    }
}

void PlayState::openChartEditorOnKey() {
    if (FlxG::keys.justPressed(FlxKey::SEVEN)) {
        DiscordClient::changePresence("Chart Editor", std::nullopt, std::nullopt, true);
        FlxG::switchState(std::make_shared<ChartingState>());
        leavePlayState();
    }
}

// Before zero, only a started countdown moves the clock. Past zero it runs on frame time, and
// stepHit sets it right when it strays from the music. A frame of 16 ms that takes it from -10 to
// 6 calls startSong, which starts the music at that point.
void PlayState::advanceSongClock() {
    if (startingSong) {
        if (startedCountdown) {
            Conductor::songPosition += FlxG::elapsed * 1000;
            if (Conductor::songPosition >= 0) startSong();
        }
    } else {
        Conductor::songPosition += FlxG::elapsed * 1000;
        songPositionBar = Conductor::songPosition;
        // A song with no instrumental ends on its own clock.
        if (songStarted && !musicLoaded && !endedSong && Conductor::songPosition >= songLength) endSong();
    }
    // From here the clock includes this frame's time, so musicTimeAtClock has no lag left to take
    // off until the next update.
    clockLag = 0;
}

void PlayState::applySectionEvents() {
    const Section* section = generatedMusic ? currentSection() : nullptr;
    // Past the chart's last section the camera target stays put and the script keeps the last
    // "mustHit".
    if (!section) return;
    cheerOnBeat();
    setVar("mustHit", section->mustHitSection ? 1 : 0);
    turnCamera(*section);
}

// Runs once a frame, so triggeredAlready limits it to one cheer on a matching beat; the flag is
// released on an eligible beat that does not match. With every = 16 and at = 8, the matching beats
// are 8, 24, 40 and so on.
void PlayState::cheerOnBeat() {
    if (!allowedToHeadbang || !cheers) return;
    const std::string& gfAnim = gf->curAnimName();
    // Cheers start from an idle or dancing pose only, so other animations play out.
    if (gfAnim != "danceLeft" && gfAnim != "danceRight" && gfAnim != "idle") return;
    const int b = curBeat;
    bool considered = false;
    for (const content::BeatWindow& window : cheers->windows)
        considered = considered || (b >= window.first && b <= window.last);
    // The beat must lie in one of the rule's windows, whose ends are included, and must not be on
    // the list of exceptions.
    if (!considered || std::ranges::find(cheers->skipped, b) != cheers->skipped.end()) return;
    const bool cheer = b % cheers->every == cheers->at;
    if (cheer && !triggeredAlready) {
        gf->playAnim("cheer");
        triggeredAlready = true;
    } else if (!cheer) {
        triggeredAlready = false;
    }
}

void PlayState::relaxZoom() {
    if (camZooming) {
        // Keeps 95 percent of the distance to the resting zoom: with a rest of 0.9, a zoom of 1.1
        // becomes 1.09 and then 1.0805. The HUD camera does the same around 1.
        FlxG::camera->zoom = defaultCamZoom + (FlxG::camera->zoom - defaultCamZoom) * 0.95;
        camHUD->zoom = 1 + (camHUD->zoom - 1) * 0.95;
    }
}

void PlayState::applyFrameEvents() {
    // Applied in each frame for as long as a listed beat lasts, unlike step events, which fire
    // once. The binary search needs the beat list in ascending order.
    for (const content::SongEvent* event : events)
        if (event->trigger == content::EventTrigger::DuringBeat && std::ranges::binary_search(event->at, curBeat))
            applyEvent(*event);
}

void PlayState::checkGameOver() {
    if (health <= 0) {
        // Besides the animation state, this makes noteMiss return early, so misses later in this
        // same frame cost nothing more.
        boyfriend->stunned = true;
        persistentUpdate = false;
        persistentDraw = false;
        // Set before openSubState, which then pauses the music and the countdown timer. With
        // persistentUpdate off, this test does not run again beneath the game-over screen.
        paused = true;
        vocals->stop();
        if (FlxG::sound.music) FlxG::sound.music->stop();
        FlxPoint pos = boyfriend->getScreenPosition();
        openSubState(std::make_shared<GameOverSubstate>(pos.x, pos.y));
        DiscordClient::changePresence(presenceDetails("GAME OVER -- "), statsText(true), iconRPC);
    }
}

const Section* PlayState::currentSection() const {
    // A section spans 16 steps, so step 35 lies in section 2. Integer division rounds toward zero:
    // steps -15 to -1 still give section 0, and the negative test catches -16 and below.
    const int index = curStep / 16;
    if (index < 0 || static_cast<size_t>(index) >= SONG->notes.size()) return nullptr;
    return &SONG->notes[static_cast<size_t>(index)];
}

void PlayState::aimCamera(const content::CameraAim& aim, const FlxPoint& mid) {
    // An axis the aim does not set keeps the value turnCamera has just given it.
    if (aim.setX) camFollow->x = mid.x + aim.x;
    if (aim.setY) camFollow->y = mid.y + aim.y;
}

// A side's block is skipped while the target's x is exactly that side's plain spot, 150 right of
// the opponent's middle or 100 left of the player's. If a script offset or an aim shifts x away
// from that spot, the block, with its script call, runs again in the next frame.
void PlayState::turnCamera(const Section& section) {
    // Whole pixels (0 without an open state).
    auto followOffset = [this](double& ox, double& oy) {
        ox = Std::int_(getVarFloat("followXOffset"));
        oy = Std::int_(getVarFloat("followYOffset"));
    };
    if (!section.mustHitSection) {
        const FlxPoint mid = dad->getMidpoint();
        if (camFollow->x != mid.x + 150) {
            double ox, oy;
            followOffset(ox, oy);
            camFollow->setPosition(mid.x + 150 + ox, mid.y - 100 + oy);
            callLua("playerTwoTurn");
            if (const content::OpponentPlacement* opponent = content::findOpponentPlacement(dad->curCharacter)) {
                // Comes after the script offsets and replaces them on each axis the aim sets,
                // because it counts from the character's middle again.
                aimCamera(opponent->turnAim, mid);
                if (opponent->voicesOnTurn) vocals->setVolume(1);
            }
        }
    } else {
        const FlxPoint mid = boyfriend->getMidpoint();
        if (camFollow->x != mid.x - 100) {
            double ox, oy;
            followOffset(ox, oy);
            camFollow->setPosition(mid.x - 100 + ox, mid.y - 100 + oy);
            callLua("playerOneTurn");
            aimCamera(stage->playerAim, mid);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Input

void PlayState::keyShit() {
    Controls& input = controls();
    // The array order is the lane order, so an index here can be compared with a note's noteData.
    const std::array<bool, 4> held = {input.LEFT(), input.DOWN(), input.UP(), input.RIGHT()};
    const std::array<bool, 4> pressed = {input.LEFT_P(), input.DOWN_P(), input.UP_P(), input.RIGHT_P()};
    const bool anyHeld = held[0] || held[1] || held[2] || held[3];
    const bool anyPressed = pressed[0] || pressed[1] || pressed[2] || pressed[3];

    // Held tails are played as soon as they can be hit.
    if (anyHeld && generatedMusic) noteField->playHeldTails(held);

    if (anyPressed && generatedMusic) {
        // Restarts the time the idle test further down measures.
        boyfriend->holdTimer = 0;

        // At most one candidate per lane, earliest first; stacked duplicates are dropped.
        std::array<std::shared_ptr<Note>, 4> possible{};
        const size_t possibleCount = noteField->pressable(possible);

        bool inDirections[4] = {false, false, false, false};
        for (size_t c = 0; c < possibleCount; ++c) {
            const int lane = possible[c]->noteData;
            if (lane >= 0 && lane < 4) inDirections[lane] = true;
        }
        bool emptyPress = false;
        for (int lane = 0; lane < 4; ++lane)
            if (pressed[lane] && !inDirections[lane]) emptyPress = true;

        const bool ghost = Settings::ghost.get();
        // One key pressed on a lane with no candidate blocks the whole frame's hits. With
        // candidates in lanes 0 and 2 and keys 0 and 1 pressed, nothing is hit: with ghost tapping
        // off, both keys miss, and with it on the press counts toward mashing.
        if (possibleCount > 0 && !emptyPress) {
            for (size_t c = 0; c < possibleCount; ++c) {
                const int lane = possible[c]->noteData;
                if (lane < 0 || lane >= 4 || !pressed[lane]) continue;
                // Each hit wins back one of the forgiven presses.
                if (mashViolations != 0) --mashViolations;
                scoreTxt->color = FlxColor::WHITE;
                // Set for this one call, so that the note is judged by when the key went down. The
                // NaN afterwards sends other callers, such as held tails, back to the song clock.
                pressPosition = lanePressPosition(lane);
                goodNoteHit(possible[c]);
                pressPosition = std::numeric_limits<double>::quiet_NaN();
            }
        } else if (!ghost) {
            for (int lane = 0; lane < 4; ++lane)
                if (pressed[lane]) noteMiss(lane);
        }

        // Mashing with ghost tapping on: five presses are forgiven, then each one misses.
        if (emptyPress && possibleCount > 0 && ghost) {
            if (mashViolations < 5) {
                ++mashViolations;
            } else {
                FLX_TRACE("Button Mash Violations: " + std::to_string(mashViolations));
                scoreTxt->color = FlxColor::RED;
                noteMiss(0);
            }
        }
    }

    // Back to idle once the sing pose has been held for four steps with no key down.
    if (boyfriend->holdTimer > Conductor::stepCrochet * 4 * 0.001 && !anyHeld) {
        const std::string& anim = boyfriend->curAnimName();
        // Miss poses also begin with "sing", so they are ruled out by their ending and are not cut
        // short here.
        if (anim.starts_with("sing") && !anim.ends_with("miss")) boyfriend->playAnim("idle");
    }

    // The player's arrows show the keys: pressed, held or let go.
    noteField->showKeys(pressed, held);
}

// Turns the time of a key press into a song position, so that judgement does not depend on where
// in a frame the press fell.
double PlayState::lanePressPosition(int lane) const {
    static constexpr Control LANES[4] = {Control::LEFT, Control::DOWN, Control::UP, Control::RIGHT};
    const double pressedAt = controls().pressTimeMs(LANES[lane]);
    // With no game object or no known press time, the press counts as happening at the clock's
    // position.
    if (!FlxG::game || std::isnan(pressedAt)) return Conductor::songPosition;
    // The clock stands for the moment the frame read its events; a press read then happened
    // earlier in the frame, by at most the frame's own time.
    const double age = (FlxG::game->frameTimeMs() - pressedAt) * FlxG::timeScale;
    // A press 6 ms before the frame at clock 10000 gives 9994. The limits keep it from lying in
    // the future or further back than one frame. The age was scaled by timeScale because the song
    // clock runs on scaled time too.
    return Conductor::songPosition - std::clamp(age, 0.0, FlxG::elapsed * 1000);
}

// NaN stands for no press being judged; it needs isnan, because NaN does not even equal itself.
double PlayState::hitPosition() const { return std::isnan(pressPosition) ? Conductor::songPosition : pressPosition; }

void PlayState::goodNoteHit(const std::shared_ptr<Note>& note) {
    // Early and late count alike. The rating must be set before popUpScore, which reads it from
    // the note.
    note->rating = Ratings::CalculateRating(std::abs(note->strumTime - hitPosition()));
    if (!note->isSustainNote) notesHitArray.push_back(nowMs());
    // A note is scored once: wasGoodHit is set further down, and a second call for it ends here.
    if (note->wasGoodHit) return;
    if (onNoteHit) onNoteHit(*note, hitPosition());

    if (!note->isSustainNote) {
        popUpScore(note);
        ++combo;
    } else {
        // A piece of a held tail counts as a full hit for accuracy but brings no judgement, score
        // or combo.
        totalNotesHit += 1;
    }

    const int lane = note->noteData;
    if (lane >= 0 && lane < 4) boyfriend->playAnim(NoteField::SING_NAMES[static_cast<size_t>(lane)], true);
    callLua("playerOneSing", {static_cast<double>(lane), Conductor::songPosition});

    // In a replay the confirm animation is not started from here.
    if (!loadRep) {
        for (const std::shared_ptr<FlxSprite>& spr : playerStrums->members)
            if (spr && spr->ID == lane) spr->animation.play("confirm", true);
    }

    note->wasGoodHit = true;
    // Brings the voices back after a VoicesMuted event has silenced them.
    vocals->setVolume(1);
    noteField->remove(note);
    // Last, because the accuracy is worked out from the totalNotesHit that the lines above have
    // changed.
    updateAccuracy();
}

void PlayState::noteMiss(int direction, const std::shared_ptr<Note>&) {
    if (boyfriend->stunned) return;
    // Two percent of the bar, whose range is 0 to 2.
    health -= 0.04;
    // Tests the combo before it is cleared, so that losing a streak of more than five shows the
    // sad pose, if the character has one.
    if (combo > 5 && gf->animOffsets.count("sad")) gf->playAnim("sad");
    combo = 0;
    ++misses;
    // In this mode a miss takes away a whole note's worth, which can push the total below zero;
    // updateAccuracy stops the result at 0.
    if (Settings::accuracyMod.get() == 1) totalNotesHit -= 1;
    songScore -= 10;
    FlxG::sound.play(Paths::soundRandom("missnote", 1, 3), FlxG::random.float_(0.1, 0.2));
    if (direction >= 0 && direction < 4) boyfriend->playAnim(MISS_NAMES[direction], true);
    callLua("playerOneMiss", {static_cast<double>(direction), Conductor::songPosition});
    updateAccuracy();
}

// ---------------------------------------------------------------------------------------------
// Judgement

void PlayState::prepareJudgements() {
    // The base class hands out its own pointer type, hence the cast. shared_from_this needs a
    // screen that is already owned by a shared_ptr, which holds from create on.
    judgementPopups->prepare(std::static_pointer_cast<PlayState>(shared_from_this()));
    // Room for the rating sprites, digits and timing text shown at once.
    members.reserve(members.size() + JudgementPopups::READY_JUDGEMENTS + JudgementPopups::READY_DIGITS + 1);
}

void PlayState::popUpScore(const std::shared_ptr<Note>& note) {
    const double noteDiff = std::abs(hitPosition() - note->strumTime);
    const double wife = EtternaFunctions::wife3(noteDiff, Conductor::timeScale);
    vocals->setVolume(1);
    const double accuracyMod = Settings::accuracyMod.get();
    // The accuracy setting picks one of two sources for totalNotesHit: mode 1 adds this graded
    // value from the exact timing, and mode 0 adds the fixed weight of the rating further down.
    if (accuracyMod == 1) totalNotesHit += wife;

    const std::string ratingName = note->rating;
    const ScoringRules::Rule& rule = ScoringRules::forRating(ratingName);
    const int score = rule.score;
    // A judgement can be poor enough to count as a miss even though the key was pressed in time to
    // reach the note.
    if (rule.countsAsMiss) {
        combo = 0;
        ++misses;
    }
    health = ScoringRules::applyHealth(rule, health);
    // The pointer is null for a rule without a counter, and then nothing is counted.
    if (int* counter = judgementCounter(rule.counter)) ++*counter;
    if (accuracyMod == 0) totalNotesHit += rule.weight;
    songScore += score;
    // A second score, converted from the timing distance itself, which the score line gets next to
    // the first.
    songScoreDef += ConvertScore::convertScore(noteDiff);

    const double msTiming = HelperFunctions::truncateFloat(noteDiff, 3);
    if (msTiming >= 0.03 && offsetTesting) {
        for (int i = 0; i < 3 && !hits.empty(); ++i) hits.erase(hits.begin());
        for (int i = 0; i < 3 && !hits.empty(); ++i) hits.pop_back();
        hits.push_back(msTiming);
        double total = 0;
        for (double h : hits) total += h;
        offsetTest = HelperFunctions::truncateFloat(total / hits.size(), 2);
    }

    if (judgementPopups->unprepared()) prepareJudgements();
    judgementPopups->show(*this, rule, ratingName, msTiming, combo);
}

void PlayState::updateAccuracy() {
    // Counted up before the division, so the divisor is at least 1. With 8.5 credited and a tenth
    // note just played, the accuracy is 85.
    ++totalPlayed;
    accuracy = std::max(0.0, totalNotesHit / totalPlayed * 100);
}

// ---------------------------------------------------------------------------------------------
// Step and beat events

void PlayState::stepHit() {
    MusicBeatState::stepHit();

    auto music = FlxG::sound.music;
    // Compares the clock with the music as heard once a step. Small differences pass, and a larger
    // one realigns clock and voices.
    if (musicLoaded && music && Conductor::strayed(musicTimeAtClock())) resyncVocals();

    if (executeModchart) {
        // The variable is set before the hook is called, so the script sees the new step in both
        // places.
        setVar("curStep", curStep);
        callLua("stepHit", {static_cast<double>(curStep)});
    }

    applyStepEvents();

    if (musicLoaded && music) songLength = music->length();

    publishPlayingPresence(true);
}

void PlayState::applyStepEvents() {
    // Fires once on a listed step; the list must be in ascending order for the binary search.
    for (const content::SongEvent* event : events)
        if (event->trigger == content::EventTrigger::Step && std::ranges::binary_search(event->at, curStep))
            applyEvent(*event);
}

void PlayState::applyEvent(const content::SongEvent& event) {
    using content::EventAction;
    switch (event.action) {
    case EventAction::CameraFlash: FlxG::camera->flash(event.color, event.seconds); break;
    case EventAction::CameraZoom: {
        FlxTween::tween(FlxG::camera, {{"zoom", event.zoom}}, event.seconds, {.ease = FlxEase::quadInOut});
        const double target = event.zoom;
        std::weak_ptr<PlayState> self = std::static_pointer_cast<PlayState>(shared_from_this());
        // While relaxZoom is active it pulls the camera toward defaultCamZoom, so the default has
        // to move to the new zoom or the tween's result would drift back. The timer may fire after
        // the screen is gone, so it holds a weak pointer and then does nothing.
        FlxTimer::create()->start(event.settleSeconds, [self, target](FlxTimer&) {
            if (auto state = self.lock()) state->defaultCamZoom = target;
        });
        break;
    }
    case EventAction::CameraShake: FlxG::camera->shake(event.intensity, event.seconds); break;
    case EventAction::HudShake: camHUD->shake(event.intensity, event.seconds); break;
    // Turns on relaxZoom's pull back to the resting zoom, which stays off until then.
    case EventAction::CameraBounce: camZooming = true; break;
    case EventAction::GirlfriendDances: gf->dance(); break;
    case EventAction::GirlfriendScared: gf->playAnim("scared", true); break;
    case EventAction::PropPlays:
        // The pointer is null when this stage has no such prop, and the event is then passed over.
        if (FlxSprite* prop = stageBuilder->propSprite(event.prop)) prop->animation.play(std::string(event.animation));
        break;
    // Lasts until something turns the volume up again, such as the player's next hit.
    case EventAction::VoicesMuted: vocals->setVolume(0); break;
    }
}

void PlayState::beatHit() {
    MusicBeatState::beatHit();

    if (generatedMusic) noteField->sortByY(Settings::downscroll.get());

    if (executeModchart) {
        setVar("curBeat", curBeat);
        callLua("beatHit", {static_cast<double>(curBeat)});
    }

    if (const Section* section = currentSection()) {
        // As in create, a section's tempo is cut to a whole number.
        if (section->changeBPM) Conductor::changeBPM(flixel::Std::int_(section->bpm));
        if (dad->curAnimName().starts_with("sing")) dad->dance();
    }

    wiggleShit->update(Conductor::crochet);

    // Beat events fire on each beat without a look at their list, unlike the step and during-beat
    // ones.
    for (const content::SongEvent* event : events)
        if (event->trigger == content::EventTrigger::Beat) applyEvent(*event);
}

// ---------------------------------------------------------------------------------------------
// Overlays and re-alignment

void PlayState::openSubState(std::shared_ptr<FlxSubState> sub) {
    // Only an overlay opened with paused set halts the song; with it unset, the sounds and the
    // countdown run on.
    if (paused) {
        if (FlxG::sound.music) {
            FlxG::sound.music->pause();
            vocals->pause();
        }
        DiscordClient::changePresence(presenceDetails("PAUSED on "), statsText(false), iconRPC);
        // Freezes a countdown that is still running, so it goes on from the same tick when the
        // overlay closes.
        if (startTimer && !startTimer->finished) startTimer->active = false;
    }
    MusicBeatState::openSubState(std::move(sub));
}

void PlayState::closeSubState() {
    if (paused) {
        // Before the song has started there is no position to align to, so the sounds are left
        // alone.
        if (FlxG::sound.music && !startingSong) resyncVocals();
        if (startTimer && !startTimer->finished) startTimer->active = true;
        paused = false;
        // A finished countdown means the song is running, so the presence gets the time left;
        // otherwise it shows the plain details.
        if (startTimer && startTimer->finished) {
            DiscordClient::changePresence(presenceDetails(detailsText), statsText(true), iconRPC, true,
                                          songLength - Conductor::songPosition);
        } else {
            DiscordClient::changePresence(detailsText, SONG->song + " (" + storyDifficultyText + ") " +
                                                           Ratings::GenerateLetterRank(accuracy),
                                          iconRPC);
        }
    }
    MusicBeatState::closeSubState();
}

// The position the clock should have at this moment. If the music reports 1056, the clock has yet
// to take a frame of 16 ms and the output runs 40 ms behind, the result is 1000. It may be called
// before or after the clock's step, as clockLag is 0 after it.
double PlayState::musicTimeAtClock() const {
    auto music = FlxG::sound.music;
    if (!music) return 0;
    // A paused instrumental has not moved since the clock last did.
    return music->playing() ? music->time() - clockLag - outputLatency : music->time();
}

void PlayState::resyncVocals() {
    auto music = FlxG::sound.music;
    // Voices stop first and start again at the end, so that the jump in time happens while they
    // are silent.
    vocals->pause();
    // Also resumes an instrumental that openSubState paused.
    if (music) music->play();
    // With no instrumental there is nothing to follow: the clock keeps its own time.
    if (musicLoaded && music) Conductor::songPosition = musicTimeAtClock();
    // The voices take the instrumental's own time, not the clock's.
    vocals->setTime(musicLoaded && music ? music->time() : Conductor::songPosition);
    vocals->play();
    publishPlayingPresence(false);
}

// ---------------------------------------------------------------------------------------------
// End of the song

void PlayState::endSong() {
    // The end can be reported by the music's callback or by the clock; the flag lets the first one
    // through and drops the rest.
    if (endedSong) return;
    endedSong = true;

    // The score is stored before anything that can fail.
    if (SONG->validScore) Highscore::saveScore(SONG->song, songScore, storyDifficulty);
    if (!loadRep && rep) {
        // Saving can throw, and without the catch the player would be left on a finished song.
        try {
            rep->SaveReplay();
        } catch (const std::exception& e) {
            FLX_TRACE(std::string("the replay could not be saved: ") + e.what());
        }
    }
    // A replay played to its end does not leave the next song in replay mode.
    loadRep = false;
    leavePlayState();
    canPause = false;
    if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
    vocals->setVolume(0);

    auto toStoryMenu = [this] {
        FlxG::sound.playMusic(Paths::music("freakyMenu"), 1, true);
        transIn = FlxTransitionableState::defaultTransIn;
        transOut = FlxTransitionableState::defaultTransOut;
        // The songs let the menu's images go: they decode while the fade out plays.
        ScreenPrefetch::prefetch(ScreenPrefetch::storyMenuImages());
        FlxG::switchState(std::make_shared<StoryMenuState>());
    };

    if (offsetTesting) {
        FlxG::sound.playMusic(Paths::music("freakyMenu"), 1, true);
        offsetTesting = false;
        LoadingState::loadAndSwitchState(std::make_shared<OptionsMenu>());
        Settings::offset.set(offsetTest);
        return;
    }

    if (!isStoryMode) {
        FLX_TRACE("Switching Back To Freeplay State");
        ScreenPrefetch::prefetch(ScreenPrefetch::freeplayImages());
        FlxG::switchState(std::make_shared<FreeplayState>());
        return;
    }

    // Adds up over the songs of the week; the total is static and survives the change of screens.
    campaignScore += songScore;
    // The front entry is the song just played, so the new front is the next one and an empty list
    // means the week is done.
    if (!storyPlaylist.empty()) storyPlaylist.erase(storyPlaylist.begin());

    if (!storyPlaylist.empty()) {
        const std::string difficulty(content::difficulty(storyDifficulty).suffix);
        FLX_TRACE("Loading Next Song In [Current Week" + std::to_string(storyWeek) + "]");
        const std::string next = storyPlaylist.front();
        FLX_TRACE(CoolUtil::toLower(next) + difficulty);

        // The cover is three screens wide and high and starts off the top left corner, and the HUD
        // camera is hidden because it draws above the cover.
        if (setup && setup->lightsOut) {
            auto blackCover = std::make_shared<FlxSprite>(-FlxG::width * FlxG::camera->zoom,
                                                         -FlxG::height * FlxG::camera->zoom);
            blackCover->makeGraphic(FlxG::width * 3, FlxG::height * 3, 0xFF000000);
            blackCover->scrollFactor.set(0, 0);
            add(blackCover);
            camHUD->visible = false;
            FlxG::sound.play(Paths::sound("Lights_Shut_off"));
        }

        // Both transitions are skipped, so one song of the week leads into the next without a
        // fade.
        FlxTransitionableState::skipNextTransIn = true;
        FlxTransitionableState::skipNextTransOut = true;
        prevCamFollow = camFollow;

        // Loaded here and not left to the next screen, so that an unreadable chart leads back to
        // the menu while this screen is still up.
        auto nextChart = Song::loadFromJson(CoolUtil::toLower(next) + difficulty, next);
        if (!nextChart) {
            FLX_TRACE("the next song's chart could not be loaded (" + nextChart.error() + "); back to the story menu");
            // Taken back, or the next song started from the menu would inherit this camera target.
            prevCamFollow = nullptr;
            toStoryMenu();
            return;
        }
        // Replaced before the new screen is created, because its create reads the chart from this
        // static.
        SONG = std::make_shared<Song>(std::move(nextChart.value()));
        if (FlxG::sound.music) FlxG::sound.music->stop();
        // Out of this screen, so that its teardown does not destroy the target handed over.
        remove(camFollow);
        LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
        return;
    }

    toStoryMenu();
    leavePlayState();
    // Unlocks the following week, held to the last entry: with 8 weeks, finishing week 2 opens 3
    // and finishing 7 opens 7 again. An empty list gives index 0, which the size test below turns
    // away.
    const size_t week = static_cast<size_t>(std::max(0, std::min(storyWeek + 1,
                                                                 static_cast<int>(StoryMenuState::weekUnlocked.size()) - 1)));
    if (week < StoryMenuState::weekUnlocked.size()) StoryMenuState::weekUnlocked[week] = true;
    if (SONG->validScore) {
        NGio::unlockMedal(WEEK_MEDAL);
        Highscore::saveWeekScore(storyWeek, campaignScore, storyDifficulty);
    }
    // The whole list is written as one array, and the flush puts it on disk right away.
    nlohmann::json unlocked = nlohmann::json::array();
    for (bool open : StoryMenuState::weekUnlocked) unlocked.push_back(open);
    FlxG::save.data["weekUnlocked"] = std::move(unlocked);
    FlxG::save.flush();
}

// A new screen takes chart, mode and difficulty from the statics, so it plays the same song from
// the start.
std::shared_ptr<FlxState> PlayState::recreate() const { return std::make_shared<PlayState>(); }

void PlayState::destroy() {
    // The music outlives the screen; its end must not call back into it.
    if (songStarted && FlxG::sound.music) FlxG::sound.music->onComplete = nullptr;
    onNoteHit = nullptr;
    // Must come before the base class call, which destroys the screen's members.
    modchart->keepSprites();
    MusicBeatState::destroy();
}

// ---------------------------------------------------------------------------------------------
// Script bridge and presence

std::optional<int> PlayState::callLua(std::string_view name, std::initializer_list<LuaValue> args) {
    return modchart->callLua(name, args);
}

void PlayState::setVar(const char* name, double value) { modchart->setVar(name, value); }

double PlayState::getVarFloat(const char* name) { return modchart->getVarFloat(name); }

bool PlayState::getVarBool(const char* name) { return modchart->getVarBool(name); }

// Adds a space only where one is missing: "Freeplay" gets one before the song's name, while
// "PAUSED on " already ends with one and an empty prefix needs none.
std::string PlayState::presenceDetails(const std::string& prefix) const {
    return prefix + (prefix.empty() || prefix.ends_with(' ') ? "" : " ") + SONG->song + " (" + storyDifficultyText +
           ") " + Ratings::GenerateLetterRank(accuracy);
}

std::string PlayState::statsText(bool leadingBreak) const {
    return std::string(leadingBreak ? "\n" : "") + "Acc: " + Std::string(HelperFunctions::truncateFloat(accuracy, 2)) +
           "% | Score: " + std::to_string(songScore) + " | Misses: " + std::to_string(misses);
}

void PlayState::publishPlayingPresence(bool withTimes) {
    // Sent several times a beat: the strings are built only for a connected client, and only
    // when what it would show has changed (the times count in whole seconds, as sent).
    if (!DiscordClient::connected()) return;
    const double now = nowMs();
    // Holds what the client would show. Without times the two time fields are 0, so that just
    // score, misses or accuracy can change it; with times, each new second does too. The form
    // itself is part of the key, so switching between the two is sent.
    const PresenceKey key{withTimes,
                          songScore,
                          misses,
                          accuracy,
                          withTimes ? static_cast<int64_t>(now / 1000) : 0,
                          withTimes ? static_cast<int64_t>((now + songLength - Conductor::songPosition) / 1000) : 0};
    if (lastPresence && *lastPresence == key) return;
    lastPresence = key;
    if (withTimes) {
        DiscordClient::changePresence(presenceDetails(detailsText), statsText(false), iconRPC, true,
                                      songLength - Conductor::songPosition);
    } else {
        DiscordClient::changePresence(presenceDetails(detailsText), statsText(true), iconRPC);
    }
}
