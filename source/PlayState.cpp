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
#include "Highscore.h"
#include "LoadingState.h"
#include "MP4Handler.h"
#include "Main.h"
#include "ModchartHost.h"
#include "NGio.h"
#include "Note.h"
#include "OffsetMarker.h"
#include "OptionsMenu.h"
#include "PathGuard.h"
#include "Paths.h"
#include "PauseSubState.h"
#include "PlayerSettings.h"
#include "Ratings.h"
#include "Replay.h"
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

void PlayState::leavePlayState() { ModchartHost::close(); }

namespace {

const std::array<std::string, 4> SING_NAMES = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};
const std::array<std::string, 4> SING_ALT_NAMES = {"singLEFT-alt", "singDOWN-alt", "singUP-alt", "singRIGHT-alt"};
const std::array<std::string, 4> MISS_NAMES = {"singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"};

// The week-completion medal of the web score service (no service is configured).
constexpr int WEEK_MEDAL = 0;

double nowMs() {
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Shortest decimal form with up to 15 significant digits ("%.15g").
std::string shortNumber(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// The HUD's text format: the VCR font with a black outline.
void hudFormat(FlxText& text, int size, FlxTextAlign align) {
    text.setFormat(Paths::font("vcr.ttf"), size, FlxColor::WHITE, align, FlxTextBorderStyle::OUTLINE,
                   FlxColor::BLACK);
}

} // namespace

PlayState::PlayState()
    : noteSkin(&content::defaultNoteSkin()), uiSkin(&content::defaultUiSkin()),
      wiggleShit(std::make_shared<WiggleEffect>()), stageBuilder(std::make_unique<StageBuilder>(*this)),
      judgementPool(std::make_unique<JudgementPool>()) {
    blackScreen = std::make_shared<FlxSprite>(0, 0);
    blackScreen->makeGraphic(static_cast<int>(FlxG::width * 2), static_cast<int>(FlxG::height * 2), 0xFF000000);
    scratchNotes.reserve(16);
    notesHitArray.reserve(1024);
    modchart = std::make_unique<ModchartHost>(*this);
}

PlayState::~PlayState() = default;

int PlayState::sortByShit(const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) {
    if (a->strumTime < b->strumTime) return -1;
    if (a->strumTime > b->strumTime) return 1;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Set-up

void PlayState::create() {
    if (FlxG::sound.music) FlxG::sound.music->stop();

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
    std::string why = PathGuard::whyUnsafe(songLower);
    songNameSafe = why.empty();
    if (!songNameSafe) FLX_TRACE("song name \"" + SONG->song + "\" cannot be used in a file path (" + why + ")");

    // The script is looked for on disk (never in a library), where the script host opens it.
    std::string luaPath = songNameSafe ? ModchartHost::scriptPath(songLower) : std::string();
    std::error_code ec;
    executeModchart = songNameSafe && std::filesystem::exists(luaPath, ec);
    FLX_TRACE(std::string("Mod chart: ") + (executeModchart ? "true" : "false") + " - " + luaPath);

    if (const std::string_view label = content::difficulty(storyDifficulty).label; !label.empty())
        storyDifficultyText = label;

    iconRPC = SONG->player2;
    if (iconRPC == "mom-car") iconRPC = "mom";
    else if (iconRPC == "monster-christmas") iconRPC = "monster";
    else if (iconRPC == "senpai-angry") iconRPC = "senpai";

    detailsText = isStoryMode ? "Story Mode: Week " + std::to_string(storyWeek) : "Freeplay";
    detailsPausedText = "Paused - " + detailsText;
    DiscordClient::changePresence(presenceDetails(detailsText), statsText(true), iconRPC);

    // The game camera, with the HUD camera drawn over it; only the game camera is a default.
    camGame = std::make_shared<FlxCamera>();
    camHUD = std::make_shared<FlxCamera>();
    camHUD->bgColor.setAlpha(0);
    FlxG::cameras.reset(camGame);
    FlxG::cameras.add(camHUD, false);
    FlxCamera::defaultCameras = {camGame};
    persistentUpdate = true;
    persistentDraw = true;

    sectionsEnd = Conductor::mapBPMChanges(*SONG);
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
    events.clear();
    for (const content::SongEvent& event : content::songEvents())
        if (content::eventMatches(event, SONG->song, songLower)) events.push_back(&event);

    if (setup && !setup->dialogue.empty()) dialogue.assign(setup->dialogue.begin(), setup->dialogue.end());
    else if (setup && !setup->dialogueFile.empty()) dialogue = CoolUtil::coolTextFile(Paths::txt(std::string(setup->dialogueFile)));

    buildStage(songLower);
    FlxPoint camPos;
    buildCharacters(camPos);

    auto doof = std::make_shared<DialogueBox>(false, dialogue);
    doof->scrollFactor.set(0, 0);
    doof->finishThing = [this] { startCountdown(); };

    Conductor::songPosition = -5000;

    strumLine = std::make_shared<FlxSprite>(0, 50);
    strumLine->makeGraphic(FlxG::width, 10);
    strumLine->scrollFactor.set(0, 0);
    if (Settings::downscroll.get()) strumLine->y = FlxG::height - 165;
    strumLineNotes = std::make_shared<SpriteGroup>();
    add(strumLineNotes);
    playerStrums = std::make_shared<SpriteGroup>();

    generateSong(SONG->song);
    prepareJudgements();

    camFollow = std::make_shared<FlxObject>(0, 0, 1, 1);
    camFollow->setPosition(camPos.x, camPos.y);
    if (prevCamFollow) {
        camFollow = prevCamFollow;
        prevCamFollow = nullptr;
    }
    add(camFollow);
    // The follow speed is tuned for 30 frames a second; a counter that reports 0 counts as 1.
    double fps = 0;
    if (Main* main = Main::get()) fps = main->getFPS();
    FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, 0.04 * (30 / std::max(fps, 1.0)));
    FlxG::camera->zoom = defaultCamZoom;
    FlxG::camera->focusOn(camFollow->getPosition());
    FlxG::worldBounds.set(0, 0, FlxG::width, FlxG::height);

    const bool downscroll = Settings::downscroll.get();
    if (Settings::songPosition.get()) {
        songPosBG = std::make_shared<FlxSprite>(0, 10);
        songPosBG->loadGraphic(Paths::image("healthBar"));
        if (downscroll) songPosBG->y = FlxG::height * 0.9 + 45;
        songPosBG->screenCenter(FlxAxes::X);
        songPosBG->scrollFactor.set(0, 0);
        add(songPosBG);

        songPosBar = std::make_shared<FlxBar>(songPosBG->x + 4, songPosBG->y + 4, FlxBarFillDirection::LEFT_TO_RIGHT,
                                              static_cast<int>(songPosBG->width - 8),
                                              static_cast<int>(songPosBG->height - 8),
                                              [this] { return songPositionBar; }, 0, 90000);
        songPosBar->scrollFactor.set(0, 0);
        songPosBar->createFilledBar(0xFF808080, 0xFF00FF00);
        add(songPosBar);

        songName = std::make_shared<FlxText>(songPosBG->x + songPosBG->width / 2 - 20, songPosBG->y, 0, SONG->song, 16);
        if (downscroll) songName->y -= 3;
        hudFormat(*songName, 16, FlxTextAlign::RIGHT);
        songName->scrollFactor.set(0, 0);
        add(songName);
        songName->cameras = {camHUD};
    }

    buildHud();

    strumLineNotes->setCameras({camHUD});
    notes->setCameras({camHUD});
    healthBar->cameras = {camHUD};
    healthBarBG->cameras = {camHUD};
    iconP1->cameras = {camHUD};
    iconP2->cameras = {camHUD};
    scoreTxt->cameras = {camHUD};
    doof->setCameras({camHUD});
    if (Settings::songPosition.get()) {
        songPosBG->cameras = {camHUD};
        songPosBar->cameras = {camHUD};
    }
    vellEngineWatermark->cameras = {camHUD};
    if (loadRep) replayTxt->cameras = {camHUD};

    startingSong = true;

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

    if (!loadRep) rep = std::make_shared<Replay>("na");

    MusicBeatState::create();
}

void PlayState::buildStage(const std::string& name) {
    stage = &content::stageForSong(name);
    curStage = stage->name;
    defaultCamZoom = stage->zoom;
    const content::StageLook look = content::stageLook(curStage);
    noteSkin = &look.notes;
    uiSkin = &look.ui;
    stageBuilder->buildLayers(*stage, Settings::distractions.get(), setup && setup->scaredGirls);
}

void PlayState::buildCharacters(FlxPoint& camPos) { camPos = stageBuilder->placeCharacters(*stage); }

void PlayState::buildHud() {
    const bool downscroll = Settings::downscroll.get();

    healthBarBG = std::make_shared<FlxSprite>(0, FlxG::height * 0.9);
    healthBarBG->loadGraphic(Paths::image("healthBar"));
    if (downscroll) healthBarBG->y = 50;
    healthBarBG->screenCenter(FlxAxes::X);
    healthBarBG->scrollFactor.set(0, 0);
    add(healthBarBG);

    healthBar = std::make_shared<FlxBar>(healthBarBG->x + 4, healthBarBG->y + 4, FlxBarFillDirection::RIGHT_TO_LEFT,
                                         static_cast<int>(healthBarBG->width - 8),
                                         static_cast<int>(healthBarBG->height - 8), [this] { return health; }, 0, 2);
    healthBar->scrollFactor.set(0, 0);
    healthBar->createFilledBar(0xFFFF0000, 0xFF66FF33);
    add(healthBar);

    const std::string word(content::difficulty(storyDifficulty).watermark);
    vellEngineWatermark = std::make_shared<FlxText>(4, healthBarBG->y + 50, 0,
                                                    SONG->song + " " + word + (Main::watermarks ? " - VE 1.4.2" : ""),
                                                    16);
    hudFormat(*vellEngineWatermark, 16, FlxTextAlign::RIGHT);
    vellEngineWatermark->scrollFactor.set(0, 0);
    add(vellEngineWatermark);
    if (downscroll) vellEngineWatermark->y = FlxG::height * 0.9 + 45;

    scoreTxt = std::make_shared<FlxText>(FlxG::width / 2.0 - 235, healthBarBG->y + 50, 0, "", 20);
    if (!Settings::accuracyDisplay.get()) scoreTxt->x = healthBarBG->x + healthBarBG->width / 2;
    hudFormat(*scoreTxt, 16, FlxTextAlign::CENTER);
    scoreTxt->scrollFactor.set(0, 0);
    if (offsetTesting) scoreTxt->x += 300;
    add(scoreTxt);

    replayTxt = std::make_shared<FlxText>(healthBarBG->x + healthBarBG->width / 2 - 75,
                                          healthBarBG->y + (downscroll ? 100 : -100), 0, "REPLAY", 20);
    hudFormat(*replayTxt, 42, FlxTextAlign::RIGHT);
    replayTxt->scrollFactor.set(0, 0);
    if (loadRep) add(replayTxt);

    iconP1 = std::make_shared<HealthIcon>(SONG->player1, true);
    iconP1->y = healthBar->y - iconP1->height / 2;
    add(iconP1);
    iconP2 = std::make_shared<HealthIcon>(SONG->player2, false);
    iconP2->y = healthBar->y - iconP2->height / 2;
    add(iconP2);
}

void PlayState::tweenCamIn() {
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

    vocals = std::make_shared<FlxSound>();
    if (SONG->needsVoices && songNameSafe) vocals->loadEmbedded(Paths::voices(SONG->song));
    FlxG::sound.list.add(vocals);

    notes = std::make_shared<NoteGroup>();
    notes->members.reserve(512);
    add(notes);

    readOffsetMarker();

    const double globalOffset = Settings::offset.get();
    const double stepCrochet = Conductor::stepCrochet;
    // A broken chart's endless holds are cut short rather than filling memory: each hold, the
    // whole chart, and at where the song can end at the latest.
    constexpr double MAX_PIECES = 65536;
    const double songEnd = latestSongEnd();
    double piecesLeft = MAX_CHART_PIECES;
    double piecesPastEnd = 0, piecesOverBudget = 0;
    // Spawned notes join the HUD camera; giving them the list now keeps spawning allocation-free.
    const std::vector<std::shared_ptr<FlxCamera>> hudCameras = {camHUD};
    // Each note with its time, so the time sort stays in the cache rather than reaching into
    // every note.
    struct Generated {
        double time;
        std::shared_ptr<Note> note;
    };
    std::vector<Generated> generated;
    size_t headNotes = 0;
    for (const Section& section : SONG->notes) headNotes += section.sectionNotes.size();
    generated.reserve(headNotes);
    auto keep = [&](std::shared_ptr<Note> note) {
        note->scrollFactor.set(0, 0);
        note->cameras = hudCameras;
        generated.push_back({note->strumTime, std::move(note)});
    };
    // Every note of the chart wears the same skin: look it up once.
    const Note::SkinScope skins;
    size_t cutHolds = 0;
    double longestCut = 0;
    for (const Section& section : SONG->notes) {
        for (const SectionNote& entry : section.sectionNotes) {
            double noteTime = entry.strumTime + globalOffset + songOffset;
            if (noteTime < 0) noteTime = 0;
            const int lane = static_cast<int>(std::trunc(std::fmod(entry.noteData, 4.0)));
            bool playerNote = section.mustHitSection;
            if (entry.noteData > 3) playerNote = !playerNote;

            std::shared_ptr<Note> oldNote = generated.empty() ? nullptr : generated.back().note;
            auto headNote = std::make_shared<Note>(noteTime, lane, std::move(oldNote), false, noteSkin);
            headNote->sustainLength = entry.sustainLength;
            Note& head = *headNote;
            keep(std::move(headNote));

            double pieces = std::floor(head.sustainLength / stepCrochet);
            if (!std::isfinite(pieces) || pieces < 0) pieces = 0;
            if (pieces > MAX_PIECES) {
                ++cutHolds;
                longestCut = std::max(longestCut, head.sustainLength);
                pieces = MAX_PIECES;
            }
            const double fit = std::max(0.0, std::floor((songEnd - noteTime) / stepCrochet));
            if (pieces > fit) {
                piecesPastEnd += pieces - fit;
                pieces = fit;
            }
            if (pieces > piecesLeft) {
                piecesOverBudget += pieces - piecesLeft;
                pieces = piecesLeft;
            }
            piecesLeft -= pieces;
            for (int k = 0; k < static_cast<int>(pieces); ++k) {
                auto sustainNote = std::make_shared<Note>(noteTime + stepCrochet * k + stepCrochet, lane,
                                                          generated.back().note, true, noteSkin);
                sustainNote->mustPress = playerNote;
                if (sustainNote->mustPress) sustainNote->x += FlxG::width / 2.0;
                keep(std::move(sustainNote));
            }

            head.mustPress = playerNote;
            if (head.mustPress) head.x += FlxG::width / 2.0;
        }
    }
    if (cutHolds > 0 || piecesPastEnd > 0 || piecesOverBudget > 0) {
        std::string cuts;
        auto add = [&cuts](const std::string& what) { cuts += (cuts.empty() ? "" : ", ") + what; };
        if (cutHolds > 0)
            add(std::to_string(cutHolds) + " hold(s) cut to " + shortNumber(MAX_PIECES) + " pieces each (the longest " +
                shortNumber(longestCut) + " ms)");
        if (piecesPastEnd > 0)
            add(shortNumber(piecesPastEnd) + " hold pieces past the song's end at " + shortNumber(songEnd) + " ms left out");
        if (piecesOverBudget > 0)
            add(shortNumber(piecesOverBudget) + " hold pieces over the chart's " + shortNumber(MAX_CHART_PIECES) +
                " left out");
        FLX_TRACE("chart of " + SONG->song + ": " + cuts);
    }
    // In time order, ties kept in chart order.
    std::stable_sort(generated.begin(), generated.end(),
                     [](const Generated& a, const Generated& b) { return a.time < b.time; });
    unspawnNotes.clear();
    for (Generated& g : generated) unspawnNotes.push_back(std::move(g.note));
    lastNoteTime = unspawnNotes.empty() ? 0 : unspawnNotes.back()->strumTime;
    generatedMusic = true;
}

double PlayState::latestSongEnd() const {
    const std::string instrumental = songNameSafe ? Paths::inst(SONG->song) : std::string();
    return std::max(FlxG::sound.lengthOf(instrumental).value_or(0), sectionsEnd);
}

void PlayState::readOffsetMarker() {
    if (!songNameSafe) {
        FLX_TRACE("no offset marker for a song name that cannot be a folder; the offset stays " +
                  shortNumber(songOffset));
        return;
    }
    namespace fs = std::filesystem;
    const std::string folder = "assets/data/" + songLower + "/";
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        FLX_TRACE("could not list " + folder + " (" + ec.message() + "); the offset stays " + shortNumber(songOffset));
        return;
    }
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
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
        if (std::fabs(songOffset) > songEnd)
            FLX_TRACE("offset file " + path + " moves every note " + shortNumber(std::fabs(songOffset)) + " ms " +
                      (songOffset > 0 ? "later" : "earlier") + ", more than the song's " + shortNumber(songEnd) +
                      " ms");
        return;
    }
    if (ec) FLX_TRACE("listing " + folder + " failed (" + ec.message() + ")");
    FLX_TRACE("Offset file not found. Creating one @: " + folder);
    const std::string marker = folder + shortNumber(songOffset) + ".offset";
    std::ofstream file(marker, std::ios::binary | std::ios::trunc);
    if (!file) FLX_TRACE("could not write " + marker + "; playing on with offset " + shortNumber(songOffset));
}

void PlayState::generateStaticArrows(int player) {
    const content::NoteSkin& skin = *noteSkin;
    // One animation from the skin's atlas prefix or grid cells.
    auto addFrames = [](FlxSprite& arrow, const std::string& name, const content::SkinFrames& frames, double fps,
                        bool loop) {
        if (frames.cellCount > 0)
            arrow.animation.add(name, std::vector<int>(frames.cells.begin(), frames.cells.begin() + frames.cellCount),
                                fps, loop);
        else
            arrow.animation.addByPrefix(name, std::string(frames.prefix), fps, loop);
    };
    for (int i = 0; i < 4; ++i) {
        auto arrow = std::make_shared<FlxSprite>(0, strumLine->y);
        if (skin.grid) arrow->loadGraphic(Paths::image(std::string(skin.image)), true, skin.cellWidth, skin.cellHeight);
        else arrow->setFrames(Paths::getSparrowAtlas(std::string(skin.image)));
        for (const content::ColourAnimation& colour : skin.colours)
            addFrames(*arrow, std::string(colour.name), colour.frames, 30, true);
        arrow->antialiasing = skin.antialiasing;
        arrow->setGraphicSize(static_cast<int>(arrow->width * skin.scale));
        arrow->x += Note::swagWidth * i;
        const content::LaneSkin& lane = skin.lanes[static_cast<size_t>(i)];
        addFrames(*arrow, "static", lane.arrowStatic, 30, true);
        addFrames(*arrow, "pressed", lane.arrowPressed, lane.pressedFps, false);
        addFrames(*arrow, "confirm", lane.arrowConfirm, lane.confirmFps, false);
        arrow->updateHitbox();
        arrow->scrollFactor.set(0, 0);

        if (!isStoryMode) {
            arrow->y -= 10;
            arrow->alpha = 0;
            FlxTween::tween(arrow, {{"y", arrow->y + 10}, {"alpha", 1}}, 1,
                            {.ease = FlxEase::circOut, .startDelay = 0.5 + 0.2 * i});
        }
        arrow->ID = i;
        if (player == 1) playerStrums->add(arrow);
        arrow->animation.play("static");
        arrow->x += 50;
        arrow->x += FlxG::width / 2.0 * player;
        strumLineNotes->add(arrow);
    }
}

// ---------------------------------------------------------------------------------------------
// Countdown and song start

void PlayState::startCountdown() {
    inCutscene = false;
    generateStaticArrows(0);
    generateStaticArrows(1);
    if (executeModchart) modchart->setUp();
    talking = false;
    startedCountdown = true;
    Conductor::songPosition = -Conductor::crochet * 5;
    countdownCounter = 0;
    startTimer = FlxTimer::create()->start(Conductor::crochet / 1000, [this](FlxTimer&) { countdownTick(); }, 5);
}

void PlayState::countdownTick() {
    dad->dance();
    gf->dance();
    boyfriend->playAnim("idle");

    // The stage's countdown pictures and sounds.
    const std::string suffix(uiSkin->soundSuffix);
    auto image = [&](size_t i) { return std::string(uiSkin->countdown[i]); };

    auto sound = [&](const std::string& key) { FlxG::sound.play(Paths::sound(key + suffix), 0.6); };
    switch (countdownCounter) {
    case 0:
        sound("intro3");
        break;
    case 1:
        showCountdownImage(image(0), 0);
        sound("intro2");
        break;
    case 2:
        showCountdownImage(image(1), 1);
        sound("intro1");
        break;
    case 3:
        showCountdownImage(image(2), 2);
        sound("introGo");
        break;
    default:
        break;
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
    std::weak_ptr<FlxSprite> weak = image;
    FlxTween::tween(image, {{"y", image->y}, {"alpha", 0}}, Conductor::crochet / 1000,
                    {.ease = FlxEase::cubeInOut, .onComplete = [weak](FlxTween&) {
                         if (auto sprite = weak.lock()) sprite->destroy();
                     }});
}

void PlayState::startSong() {
    startingSong = false;
    songStarted = true;

    // The instrumental is always loaded, paused when an overlay is open, so that its end ends
    // the song.
    if (songNameSafe) FlxG::sound.playMusic(Paths::inst(SONG->song), 1, false);
    else FlxG::sound.playMusic("", 1, false);
    auto music = FlxG::sound.music;
    if (paused && music) music->pause();
    musicLoaded = music && music->loaded();
    if (music) music->onComplete = [this] { endSong(); };
    vocals->play();
    // The song clock follows the music as it is heard, which is the device's buffering behind
    // what the music reports. The clock has also passed zero by part of a frame: the music
    // starts where the clock stands, or the clock would lead what is heard for the whole song
    // (re-alignment forgives up to 20 ms).
    outputLatency = musicLoaded ? FlxG::sound.outputLatencyMs() : 0;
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
                  shortNumber(songLength) + " ms, before the chart's last note at " + shortNumber(lastNoteTime) +
                  " ms; the song ends with the music");
    }

    if (Settings::songPosition.get()) {
        const bool downscroll = Settings::downscroll.get();
        remove(songPosBG);
        remove(songPosBar);
        remove(songName);

        songPosBG = std::make_shared<FlxSprite>(0, 10);
        songPosBG->loadGraphic(Paths::image("stuff/healthBar"));
        if (downscroll) songPosBG->y = FlxG::height * 0.9 + 45;
        songPosBG->screenCenter(FlxAxes::X);
        songPosBG->scrollFactor.set(0, 0);
        add(songPosBG);

        songPosBar = std::make_shared<FlxBar>(songPosBG->x + 4, songPosBG->y + 4, FlxBarFillDirection::LEFT_TO_RIGHT,
                                              static_cast<int>(songPosBG->width - 8),
                                              static_cast<int>(songPosBG->height - 8),
                                              [this] { return songPositionBar; }, 0, songLength - 1000);
        songPosBar->numDivisions = 1000;
        songPosBar->scrollFactor.set(0, 0);
        songPosBar->createFilledBar(0xFF808080, 0xFF00FF00);
        add(songPosBar);

        songName = std::make_shared<FlxText>(songPosBG->x + songPosBG->width / 2 - 20, songPosBG->y, 0, SONG->song, 16);
        if (downscroll) songName->y -= 3;
        hudFormat(*songName, 16, FlxTextAlign::RIGHT);
        songName->scrollFactor.set(0, 0);
        add(songName);

        songPosBG->cameras = {camHUD};
        songPosBar->cameras = {camHUD};
        songName->cameras = {camHUD};
    }

    // The songs whose girlfriend cheers.
    allowedToHeadbang = cheers != nullptr;

    DiscordClient::changePresence(presenceDetails(detailsText), statsText(true), iconRPC);
}

// ---------------------------------------------------------------------------------------------
// The frame

void PlayState::update(double elapsed) {
    // Until the song clock takes this frame's time (below), it stands one frame behind the music.
    clockLag = FlxG::elapsed * 1000;

    // Script exchange.
    modchart->exchange(elapsed);

    // Notes per second, refreshed once every "fpsCap" frames.
    if (currentFrames == Settings::fpsCap.get()) {
        const double now = nowMs();
        notesHitArray.erase(std::remove_if(notesHitArray.begin(), notesHitArray.end(),
                                           [now](double t) { return t + 2000 < now; }),
                            notesHitArray.end());
        nps = static_cast<int>(std::floor(notesHitArray.size() * 0.5));
        currentFrames = 0;
    } else {
        ++currentFrames;
    }

    // Debug key: the player's icon swaps with the old one.
    if (FlxG::keys.justPressed(FlxKey::NINE)) {
        if (iconP1->animation.name() == "bf-old") iconP1->animation.play(SONG->player1);
        else iconP1->animation.play("bf-old");
    }

    // Step and beat hooks, then every member's own update.
    MusicBeatState::update(elapsed);

    // Score line.
    refreshScoreText();

    // Pause key.
    if (FlxG::keys.justPressed(FlxKey::ENTER) && startedCountdown && canPause) {
        persistentUpdate = false;
        persistentDraw = true;
        paused = true;
        if (FlxG::random.float_(0, 100) < 0.1) {
            FlxG::switchState(std::make_shared<GitarooPause>());
        } else {
            FlxPoint pos = boyfriend->getScreenPosition();
            openSubState(std::make_shared<PauseSubState>(pos.x, pos.y));
        }
    }

    // Chart editor key.
    if (FlxG::keys.justPressed(FlxKey::SEVEN)) {
        DiscordClient::changePresence("Chart Editor", std::nullopt, std::nullopt, true);
        FlxG::switchState(std::make_shared<ChartingState>());
        leavePlayState();
    }

    // Health icons ride along the health bar.
    for (HealthIcon* icon : {iconP1.get(), iconP2.get()}) {
        icon->setGraphicSize(static_cast<int>(150 + (icon->width - 150) * 0.5));
        icon->updateHitbox();
    }
    const double pct = healthBar->percent();
    const double r = (100 - pct) / 100;
    iconP1->x = healthBar->x + healthBar->width * r - 26;
    iconP2->x = healthBar->x + healthBar->width * r - (iconP2->width - 26);

    if (health > 2) health = 2;

    iconP1->setFace(pct < 20 ? 1 : 0);
    iconP2->setFace(pct > 80 ? 1 : 0);

    // Song clock.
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
    clockLag = 0;

    // Section events and the camera turn.
    if (const Section* section = generatedMusic ? currentSection() : nullptr) {
        if (allowedToHeadbang && cheers) {
            const std::string& gfAnim = gf->curAnimName();
            if (gfAnim == "danceLeft" || gfAnim == "danceRight" || gfAnim == "idle") {
                const int b = curBeat;
                bool considered = false;
                for (const content::BeatWindow& window : cheers->windows)
                    considered = considered || (b >= window.first && b <= window.last);
                considered = considered && std::find(cheers->skipped.begin(), cheers->skipped.end(), b) ==
                                               cheers->skipped.end();
                if (considered) {
                    const bool cheer = b % cheers->every == cheers->at;
                    if (cheer && !triggeredAlready) {
                        gf->playAnim("cheer");
                        triggeredAlready = true;
                    } else if (!cheer) {
                        triggeredAlready = false;
                    }
                }
            }
        }
        setVar("mustHit", section->mustHitSection ? 1 : 0);
        turnCamera(*section);
    }

    // Zoom relaxation.
    if (camZooming) {
        FlxG::camera->zoom = defaultCamZoom + (FlxG::camera->zoom - defaultCamZoom) * 0.95;
        camHUD->zoom = 1 + (camHUD->zoom - 1) * 0.95;
    }

    // Per-song frame events.
    for (const content::SongEvent* event : events)
        if (event->trigger == content::EventTrigger::DuringBeat && std::ranges::binary_search(event->at, curBeat))
            applyEvent(*event);

    // Game over.
    if (health <= 0) {
        boyfriend->stunned = true;
        persistentUpdate = false;
        persistentDraw = false;
        paused = true;
        vocals->stop();
        if (FlxG::sound.music) FlxG::sound.music->stop();
        FlxPoint pos = boyfriend->getScreenPosition();
        openSubState(std::make_shared<GameOverSubstate>(pos.x, pos.y));
        DiscordClient::changePresence(presenceDetails("GAME OVER -- "), statsText(true), iconRPC);
    }

    // Spawning: at most one note a frame, 3.5 s ahead.
    if (!unspawnNotes.empty() && unspawnNotes.front()->strumTime - Conductor::songPosition < 3500) {
        notes->add(unspawnNotes.front());
        unspawnNotes.pop_front();
    }

    if (generatedMusic) {
        // The settings every note reads, looked up once for the whole walk.
        frameDownscroll = Settings::downscroll.get();
        frameSpeed = scrollSpeed();
        notes->forEachAlive([this](const std::shared_ptr<Note>& note) { updateNote(note); });
    }

    if (!inCutscene) keyShit();
}

const Section* PlayState::currentSection() const {
    const int index = curStep / 16;
    if (index < 0 || static_cast<size_t>(index) >= SONG->notes.size()) return nullptr;
    return &SONG->notes[static_cast<size_t>(index)];
}

void PlayState::aimCamera(const content::CameraAim& aim, const FlxPoint& mid) {
    if (aim.setX) camFollow->x = mid.x + aim.x;
    if (aim.setY) camFollow->y = mid.y + aim.y;
}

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

double PlayState::scrollSpeed() const {
    const double setting = Settings::scrollSpeed.get();
    const double speed = setting != 1 ? setting : SONG->speed;
    return std::floor(speed * 100 + 0.5) / 100;
}

void PlayState::updateNote(const std::shared_ptr<Note>& note) {
    if (note->tooLate) {
        note->active = false;
        note->visible = false;
    } else {
        note->visible = true;
        note->active = true;
    }

    const int lane = static_cast<int>(std::abs(note->noteData));
    const bool laneOk = lane < 4;
    const std::vector<std::shared_ptr<FlxSprite>>& strums =
        note->mustPress ? playerStrums->members : strumLineNotes->members;
    FlxSprite* strum = laneOk && static_cast<size_t>(lane) < strums.size() ? strums[lane].get() : nullptr;
    FlxSprite* laneArrow =
        laneOk && static_cast<size_t>(lane) < strumLineNotes->members.size() ? strumLineNotes->members[lane].get()
                                                                            : nullptr;

    if (!note->modifiedByLua && strum) {
        const bool downscroll = frameDownscroll;
        const double speed = frameSpeed;
        const double d = Conductor::songPosition - note->strumTime;
        note->y = downscroll ? strum->y + 0.45 * d * speed : strum->y - 0.45 * d * speed;
        if (note->isSustainNote) {
            if (downscroll) {
                if (note->animation.name().ends_with("end") && note->prevNote) note->y += note->prevNote->height;
                else note->y += note->height / 2;
            } else {
                note->y -= note->height / 2;
            }
            const bool clip = !note->mustPress || note->wasGoodHit ||
                              (note->prevNote && note->prevNote->wasGoodHit && !note->canBeHit);
            const double clipLine = strumLine->y + Note::swagWidth / 2;
            if (clip && laneArrow) {
                if (downscroll) {
                    if (note->y - note->offset.y * note->scale.y + note->height >= clipLine) {
                        FlxRect rect(0, 0, note->frameWidth() * 2, note->frameHeight() * 2);
                        rect.height = (laneArrow->y + Note::swagWidth / 2 - note->y) / note->scale.y;
                        rect.y = note->frameHeight() - rect.height;
                        note->clipRect = rect;
                    }
                } else if (note->y + note->offset.y * note->scale.y <= clipLine) {
                    FlxRect rect(0, 0, note->width / note->scale.x, note->height / note->scale.y);
                    rect.y = (laneArrow->y + Note::swagWidth / 2 - note->y) / note->scale.y;
                    rect.height -= rect.y;
                    note->clipRect = rect;
                }
            }
        }
    }

    // The opponent sings the notes that reached their time.
    if (!note->mustPress && note->wasGoodHit) {
        if (SONG->song != "Tutorial") camZooming = true;
        const Section* section = currentSection();
        const bool alt = section && section->altAnim;
        if (laneOk) dad->playAnim(alt ? SING_ALT_NAMES[lane] : SING_NAMES[lane], true);
        for (const content::SongEvent* event : events)
            if (event->trigger == content::EventTrigger::OpponentNote) applyEvent(*event);
        callLua("playerTwoSing", {static_cast<double>(lane), Conductor::songPosition});
        dad->holdTimer = 0;
        if (SONG->needsVoices) vocals->setVolume(1);
        note->active = false;
        removeNote(note);
        return;
    }

    // Notes follow their lane's strum arrow.
    if (!note->modifiedByLua && strum) {
        if (note->mustPress || !note->wasGoodHit) {
            note->visible = strum->visible;
            note->x = strum->x;
            if (!note->isSustainNote) note->angle = strum->angle;
            note->alpha = static_cast<double>(strum->alpha);
        }
    }

    if (note->isSustainNote) note->x += note->width / 2 + 17;

    // A player's note that passed unplayed.
    if (note->mustPress && note->tooLate) {
        if (!(note->isSustainNote && note->wasGoodHit)) {
            health -= 0.075;
            vocals->setVolume(0);
            if (theFunne) noteMiss(note->noteData, note);
        }
        note->active = false;
        note->visible = false;
        removeNote(note);
    }
}

void PlayState::removeNote(const std::shared_ptr<Note>& note) {
    note->kill();
    notes->remove(note, true);
    note->destroy();
}

// ---------------------------------------------------------------------------------------------
// Input

void PlayState::keyShit() {
    Controls& input = controls();
    const bool held[4] = {input.LEFT(), input.DOWN(), input.UP(), input.RIGHT()};
    const bool pressed[4] = {input.LEFT_P(), input.DOWN_P(), input.UP_P(), input.RIGHT_P()};
    const bool anyHeld = held[0] || held[1] || held[2] || held[3];
    const bool anyPressed = pressed[0] || pressed[1] || pressed[2] || pressed[3];

    // Held tails are played as soon as they can be hit. A played piece leaves the group, so the
    // note moving into its slot waits for the next frame, as in any walk that removes.
    if (anyHeld && generatedMusic) {
        for (size_t i = 0; i < notes->members.size(); ++i) {
            const std::shared_ptr<Note> note = notes->members[i];
            if (!note || !note->exists || !note->alive || note->isDestroyed()) continue;
            if (note->isSustainNote && note->canBeHit && note->mustPress && note->noteData >= 0 &&
                note->noteData < 4 && held[note->noteData]) {
                goodNoteHit(note);
            }
        }
    }

    if (anyPressed && generatedMusic) {
        boyfriend->holdTimer = 0;

        // At most one candidate per lane, in search order; near-duplicates are dropped.
        std::array<std::shared_ptr<Note>, 4> possible{};
        size_t possibleCount = 0;
        scratchNotes.clear();
        for (size_t i = 0; i < notes->members.size(); ++i) {
            const std::shared_ptr<Note>& note = notes->members[i];
            if (!note || !note->exists || !note->alive || note->isDestroyed()) continue;
            if (!note->canBeHit || !note->mustPress || note->tooLate || note->wasGoodHit) continue;
            size_t found = possibleCount;
            for (size_t c = 0; c < possibleCount; ++c)
                if (possible[c]->noteData == note->noteData) found = c;
            if (found == possibleCount) {
                if (possibleCount < possible.size()) possible[possibleCount++] = note;
                continue;
            }
            const std::shared_ptr<Note>& current = possible[found];
            if (std::abs(note->strumTime - current->strumTime) < 10) {
                scratchNotes.push_back(note);
            } else if (note->strumTime < current->strumTime) {
                // The earlier note takes the lane and goes to the end of the search order.
                for (size_t c = found; c + 1 < possibleCount; ++c) possible[c] = possible[c + 1];
                possible[possibleCount - 1] = note;
            }
        }
        for (const std::shared_ptr<Note>& duplicate : scratchNotes) {
            duplicate->kill();
            notes->remove(duplicate, true);
            duplicate->destroy();
        }
        scratchNotes.clear();

        // Earliest first by whole milliseconds, stable.
        for (size_t i = 1; i < possibleCount; ++i) {
            for (size_t j = i; j > 0; --j) {
                const int diff = flixel::Std::int_(possible[j]->strumTime - possible[j - 1]->strumTime);
                if (diff >= 0) break;
                std::swap(possible[j], possible[j - 1]);
            }
        }

        bool inDirections[4] = {false, false, false, false};
        for (size_t c = 0; c < possibleCount; ++c) {
            const int lane = possible[c]->noteData;
            if (lane >= 0 && lane < 4) inDirections[lane] = true;
        }
        bool emptyPress = false;
        for (int lane = 0; lane < 4; ++lane)
            if (pressed[lane] && !inDirections[lane]) emptyPress = true;

        const bool ghost = Settings::ghost.get();
        if (possibleCount > 0 && !emptyPress) {
            for (size_t c = 0; c < possibleCount; ++c) {
                const int lane = possible[c]->noteData;
                if (lane < 0 || lane >= 4 || !pressed[lane]) continue;
                if (mashViolations != 0) --mashViolations;
                scoreTxt->color = FlxColor::WHITE;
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
        if (anim.starts_with("sing") && !anim.ends_with("miss")) boyfriend->playAnim("idle");
    }

    const double confirmOffset = noteSkin->confirmOffset;
    for (const std::shared_ptr<FlxSprite>& spr : playerStrums->members) {
        if (!spr) continue;
        const int lane = spr->ID;
        if (lane < 0 || lane >= 4) continue;
        if (pressed[lane] && spr->animation.name() != "confirm") spr->animation.play("pressed");
        if (!held[lane]) spr->animation.play("static");
        spr->centerOffsets();
        if (spr->animation.name() == "confirm" && confirmOffset != 0) {
            spr->offset.x -= confirmOffset;
            spr->offset.y -= confirmOffset;
        }
    }
}

double PlayState::lanePressPosition(int lane) const {
    static constexpr Control LANES[4] = {Control::LEFT, Control::DOWN, Control::UP, Control::RIGHT};
    const double pressedAt = controls().pressTimeMs(LANES[lane]);
    if (!FlxG::game || std::isnan(pressedAt)) return Conductor::songPosition;
    // The clock stands for the moment the frame read its events; a press read then happened
    // earlier in the frame, by at most the frame's own time.
    const double age = (FlxG::game->frameTimeMs() - pressedAt) * FlxG::timeScale;
    return Conductor::songPosition - std::clamp(age, 0.0, FlxG::elapsed * 1000);
}

double PlayState::hitPosition() const { return std::isnan(pressPosition) ? Conductor::songPosition : pressPosition; }

void PlayState::goodNoteHit(const std::shared_ptr<Note>& note) {
    note->rating = Ratings::CalculateRating(std::abs(note->strumTime - hitPosition()));
    if (!note->isSustainNote) notesHitArray.push_back(nowMs());
    if (note->wasGoodHit) return;
    if (onNoteHit) onNoteHit(*note, hitPosition());

    if (!note->isSustainNote) {
        popUpScore(note);
        ++combo;
    } else {
        totalNotesHit += 1;
    }

    const int lane = note->noteData;
    if (lane >= 0 && lane < 4) boyfriend->playAnim(SING_NAMES[lane], true);
    callLua("playerOneSing", {static_cast<double>(lane), Conductor::songPosition});

    if (!loadRep) {
        for (const std::shared_ptr<FlxSprite>& spr : playerStrums->members)
            if (spr && spr->ID == lane) spr->animation.play("confirm", true);
    }

    note->wasGoodHit = true;
    vocals->setVolume(1);
    removeNote(note);
    updateAccuracy();
}

void PlayState::noteMiss(int direction, const std::shared_ptr<Note>&) {
    if (boyfriend->stunned) return;
    health -= 0.04;
    if (combo > 5 && gf->animOffsets.count("sad")) gf->playAnim("sad");
    combo = 0;
    ++misses;
    if (Settings::accuracyMod.get() == 1) totalNotesHit -= 1;
    songScore -= 10;
    FlxG::sound.play(Paths::soundRandom("missnote", 1, 3), FlxG::random.float_(0.1, 0.2));
    if (direction >= 0 && direction < 4) boyfriend->playAnim(MISS_NAMES[direction], true);
    callLua("playerOneMiss", {static_cast<double>(direction), Conductor::songPosition});
    updateAccuracy();
}

// ---------------------------------------------------------------------------------------------
// Judgement

// The sprites, texts and fades of the judgements, reused once their fades have ended, so a hit
// allocates nothing once the song has shown as many at a time before.
struct PlayState::JudgementPool {
    // A judgement's rating and combo sprites with their fades; spare again once both fades
    // have stopped.
    struct Judgement {
        std::shared_ptr<FlxSprite> rating = std::make_shared<FlxSprite>();
        std::shared_ptr<FlxSprite> combo = std::make_shared<FlxSprite>();
        std::shared_ptr<FlxTween> ratingFade;
        std::shared_ptr<FlxTween> comboFade;
        bool inUse = false;
    };
    struct Digit {
        std::shared_ptr<FlxSprite> sprite = std::make_shared<FlxSprite>();
        std::shared_ptr<FlxTween> fade;
        bool inUse = false;
    };

    static constexpr std::array<std::string_view, 16> IMAGES{
        "sick", "good", "bad", "shit", "miss", "combo", "num0", "num1",
        "num2", "num3", "num4", "num5", "num6", "num7", "num8", "num9"};
    // Made ahead: about what a dense song shows at once.
    static constexpr int READY_JUDGEMENTS = 16;
    static constexpr int READY_DIGITS = 48;
    // Spare timing texts (one per size seen), at most.
    static constexpr size_t SPARE_TEXTS = 16;

    std::weak_ptr<PlayState> owner;
    std::vector<std::unique_ptr<Judgement>> judgements;
    std::vector<Judgement*> spareJudgements;
    std::vector<std::unique_ptr<Digit>> digits;
    std::vector<Digit*> spareDigits;
    std::vector<std::shared_ptr<FlxText>> spareTexts;
    // Frames of each judgement image, plain and pixel, once shown.
    std::array<std::array<std::shared_ptr<FlxFramesCollection>, IMAGES.size()>, 2> frames;
    // Lays a timing text out ahead, to find a spare text of its size.
    TextRasterizer measure;
    std::optional<TextStyle> textStyle;
    std::string timingContent;

    void prepare(std::weak_ptr<PlayState> state) {
        owner = std::move(state);
        spareJudgements.reserve(4 * READY_JUDGEMENTS);
        spareDigits.reserve(4 * READY_DIGITS);
        spareTexts.reserve(SPARE_TEXTS);
        timingContent.reserve(32);
        for (int i = 0; i < READY_JUDGEMENTS; ++i) spareJudgements.push_back(&makeJudgement());
        for (int i = 0; i < READY_DIGITS; ++i) spareDigits.push_back(&makeDigit());
    }

    // A fade to alpha 0 over 0.2 s, started by start().
    static std::shared_ptr<FlxTween> fadeOf(const std::shared_ptr<FlxSprite>& sprite, TweenOptions options) {
        return std::make_shared<VarTween>(sprite, TweenProperties{{"alpha", 0}}, 0.2, options);
    }

    // Runs the fade from the start after the delay, last in the tween order, as a new one would.
    static void start(const std::shared_ptr<FlxTween>& fade, double delay) {
        fade->startDelay = delay;
        FlxTween::globalManager.add(fade);
    }

    Judgement& makeJudgement() {
        Judgement* judgement = judgements.emplace_back(std::make_unique<Judgement>()).get();
        // Room for the HUD camera, given on every use.
        judgement->rating->cameras.reserve(1);
        judgement->combo->cameras.reserve(1);
        const std::weak_ptr<PlayState> self = owner;
        judgement->ratingFade = fadeOf(
            judgement->rating,
            {.onUpdate =
                 [self](FlxTween&) {
                     auto state = self.lock();
                     if (!state) return;
                     if (state->currentTimingShown) state->currentTimingShown->alpha -= 0.02;
                     ++state->timeShown;
                 },
             .onComplete =
                 [self, judgement](FlxTween&) {
                     if (auto state = self.lock()) state->judgementPool->putBack(*judgement);
                 }});
        judgement->comboFade = fadeOf(judgement->combo, {.onComplete = [self, judgement](FlxTween&) {
                                                             auto state = self.lock();
                                                             if (!state) return;
                                                             state->remove(judgement->rating, true);
                                                             if (state->currentTimingShown && state->timeShown >= 20) {
                                                                 state->judgementPool->putBack(
                                                                     *state, state->currentTimingShown);
                                                                 state->currentTimingShown = nullptr;
                                                             }
                                                             state->judgementPool->putBack(*judgement);
                                                         }});
        return *judgement;
    }

    Digit& makeDigit() {
        Digit* digit = digits.emplace_back(std::make_unique<Digit>()).get();
        digit->sprite->cameras.reserve(1);
        const std::weak_ptr<PlayState> self = owner;
        digit->fade = fadeOf(digit->sprite, {.onComplete = [self, digit](FlxTween&) {
                                                 auto state = self.lock();
                                                 if (!state) return;
                                                 // Spent sprites leave the member list so it does not grow with the song.
                                                 state->remove(digit->sprite, true);
                                                 state->judgementPool->putBack(*digit);
                                             }});
        return *digit;
    }

    // Back to a new sprite's look and motion; the judgement sets everything else.
    static void reset(FlxSprite& sprite) {
        sprite.x = 0;
        sprite.y = 0;
        sprite.angle = 0;
        sprite.velocity.set(0, 0);
        sprite.acceleration.set(0, 0);
        sprite.alpha = 1;
        sprite.scale.set(1, 1);
        sprite.offset.set(0, 0);
        sprite.antialiasing = false;
        sprite.color = FlxColor::WHITE;
    }

    Judgement& takeJudgement() {
        Judgement* judgement = nullptr;
        if (spareJudgements.empty()) {
            judgement = &makeJudgement();
        } else {
            judgement = spareJudgements.back();
            spareJudgements.pop_back();
        }
        reset(*judgement->rating);
        reset(*judgement->combo);
        judgement->inUse = true;
        return *judgement;
    }

    // Spare again once both fades have stopped. Sprites destroyed from outside (the screen
    // being torn down) are not reused.
    void putBack(Judgement& judgement) {
        if (!judgement.inUse || !judgement.ratingFade->isStopped() || !judgement.comboFade->isStopped()) return;
        judgement.inUse = false;
        if (judgement.rating->isDestroyed() || judgement.combo->isDestroyed()) return;
        spareJudgements.push_back(&judgement);
    }

    Digit& takeDigit() {
        Digit* digit = nullptr;
        if (spareDigits.empty()) {
            digit = &makeDigit();
        } else {
            digit = spareDigits.back();
            spareDigits.pop_back();
        }
        reset(*digit->sprite);
        digit->inUse = true;
        return *digit;
    }

    void putBack(Digit& digit) {
        if (!digit.inUse) return;
        digit.inUse = false;
        if (!digit.sprite->isDestroyed()) spareDigits.push_back(&digit);
    }

    // Shows the judgement image `name` of the skin as loadGraphic would, sharing its frames.
    void loadImage(FlxSprite& sprite, std::string_view name, const content::UiSkin& skin) {
        const auto known = std::find(IMAGES.begin(), IMAGES.end(), name);
        std::shared_ptr<FlxFramesCollection>* shared =
            known == IMAGES.end() ? nullptr : &frames[skin.pixelArt ? 1 : 0][known - IMAGES.begin()];
        if (shared && *shared) {
            sprite.setFrames(*shared);
            return;
        }
        std::string image(skin.imagePrefix);
        image.append(name);
        image.append(skin.imageSuffix);
        sprite.loadGraphic(Paths::image(image));
        if (shared) *shared = sprite.frames();
    }

    // A timing text showing content, as a new one would: a spare one of the same size when
    // there is one, so its bitmap is kept.
    std::shared_ptr<FlxText> takeTimingText(std::string_view content) {
        if (textStyle) {
            measure.layout(content, *textStyle);
            for (auto it = spareTexts.begin(); it != spareTexts.end(); ++it) {
                FlxText& spare = **it;
                if (spare.frameWidth() != measure.width() || spare.frameHeight() != measure.height()) continue;
                std::shared_ptr<FlxText> text = std::move(*it);
                spareTexts.erase(it);
                reset(*text);
                text->setText(content);
                return text;
            }
        }
        auto text = std::make_shared<FlxText>(0, 0, 0, "0ms");
        text->setBorderStyle(FlxTextBorderStyle::OUTLINE, FlxColor::BLACK, 1);
        text->setText(content);
        text->setSize(20);
        if (!textStyle) {
            TextStyle style;
            style.face = &FontRegistry::find(text->font());
            style.size = text->size();
            style.alignment = text->alignment();
            style.borderStyle = text->borderStyle();
            style.borderSize = text->borderSize();
            style.borderQuality = text->borderQuality();
            style.borderColor = text->borderColor();
            style.fieldWidth = text->fieldWidth();
            style.wordWrap = text->wordWrap();
            textStyle = style;
        }
        return text;
    }

    // Takes a timing text off the screen, leaving its slot empty, and keeps it for reuse.
    void putBack(PlayState& state, const std::shared_ptr<FlxText>& text) {
        state.remove(text);
        if (spareTexts.size() == SPARE_TEXTS) spareTexts.erase(spareTexts.begin());
        spareTexts.push_back(text);
    }
};

void PlayState::prepareJudgements() {
    judgementPool->prepare(std::static_pointer_cast<PlayState>(shared_from_this()));
    // Room for the rating sprites, digits and timing text shown at once.
    members.reserve(members.size() + JudgementPool::READY_JUDGEMENTS + JudgementPool::READY_DIGITS + 1);
}

void PlayState::popUpScore(const std::shared_ptr<Note>& note) {
    const double noteDiff = std::abs(hitPosition() - note->strumTime);
    const double wife = EtternaFunctions::wife3(noteDiff, Conductor::timeScale);
    vocals->setVolume(1);
    const double accuracyMod = Settings::accuracyMod.get();
    if (accuracyMod == 1) totalNotesHit += wife;

    const std::string ratingName = note->rating;
    int score = 350;
    FlxColor timingColor = 0;
    bool colored = true;
    auto weigh = [&](double weight) {
        if (accuracyMod == 0) totalNotesHit += weight;
    };
    if (ratingName == "shit") {
        score = -300;
        combo = 0;
        ++misses;
        health -= 0.2;
        ++shits;
        weigh(0.25);
        timingColor = FlxColor::RED;
    } else if (ratingName == "bad") {
        score = 0;
        health -= 0.06;
        ++bads;
        weigh(0.5);
        timingColor = FlxColor::RED;
    } else if (ratingName == "good") {
        score = 200;
        ++goods;
        if (health < 2) health += 0.04;
        weigh(0.75);
        timingColor = 0xFF008000;
    } else if (ratingName == "sick") {
        if (health < 2) health += 0.1;
        ++sicks;
        weigh(1);
        timingColor = 0xFF00FFFF;
    } else {
        // A note played past the last window is worth nothing.
        score = 0;
        colored = false;
    }
    songScore += score;
    songScoreDef += ConvertScore::convertScore(noteDiff);

    const bool pixel = uiSkin->pixelArt;
    if (judgementPool->owner.expired()) prepareJudgements();
    JudgementPool& pool = *judgementPool;
    JudgementPool::Judgement& judgement = pool.takeJudgement();
    FlxSprite& rating = *judgement.rating;
    FlxSprite& comboSpr = *judgement.combo;

    pool.loadImage(rating, ratingName, *uiSkin);
    rating.x = FlxG::width * 0.55 - 125;
    rating.y = (FlxG::height - rating.height) / 2 - 50;
    if (Settings::changedHit.get()) {
        rating.x = Settings::changedHitX.get();
        rating.y = Settings::changedHitY.get();
    }
    rating.acceleration.y = 550;
    rating.velocity.y -= FlxG::random.int_(140, 175);
    rating.velocity.x -= FlxG::random.int_(0, 10);

    const double msTiming = HelperFunctions::truncateFloat(noteDiff, 3);
    if (currentTimingShown) pool.putBack(*this, currentTimingShown);
    pool.timingContent.assign(shortNumber(msTiming));
    pool.timingContent.append("ms");
    currentTimingShown = pool.takeTimingText(pool.timingContent);
    timeShown = 0;
    if (colored) currentTimingShown->color = timingColor;

    if (msTiming >= 0.03 && offsetTesting) {
        for (int i = 0; i < 3 && !hits.empty(); ++i) hits.erase(hits.begin());
        for (int i = 0; i < 3 && !hits.empty(); ++i) hits.pop_back();
        hits.push_back(msTiming);
        double total = 0;
        for (double h : hits) total += h;
        offsetTest = HelperFunctions::truncateFloat(total / hits.size(), 2);
    }

    currentTimingShown->alpha = 1;
    add(currentTimingShown);

    pool.loadImage(comboSpr, "combo", *uiSkin);
    comboSpr.x = rating.x;
    comboSpr.y = rating.y + 100;
    comboSpr.acceleration.y = 600;
    comboSpr.velocity.y -= 150;
    comboSpr.velocity.x += FlxG::random.int_(1, 10);

    currentTimingShown->x = rating.x + 100;
    currentTimingShown->y = rating.y + 100;
    currentTimingShown->acceleration.y = 600;
    currentTimingShown->velocity.y -= 150;
    currentTimingShown->velocity.x += comboSpr.velocity.x;

    add(judgement.rating);

    if (!pixel) {
        rating.setGraphicSize(static_cast<int>(rating.width * 0.7));
        rating.antialiasing = true;
        comboSpr.setGraphicSize(static_cast<int>(comboSpr.width * 0.7));
        comboSpr.antialiasing = true;
    } else {
        rating.setGraphicSize(static_cast<int>(rating.width * daPixelZoom * 0.7));
        comboSpr.setGraphicSize(static_cast<int>(comboSpr.width * daPixelZoom * 0.7));
    }
    currentTimingShown->updateHitbox();
    comboSpr.updateHitbox();
    rating.updateHitbox();
    // Assigned in place: a reused sprite keeps its list's storage.
    currentTimingShown->cameras = {camHUD};
    comboSpr.cameras = {camHUD};
    rating.cameras = {camHUD};

    char digits[16];
    int count = std::snprintf(digits, sizeof digits, "%d", combo);
    if (count == 2) {
        digits[2] = digits[1];
        digits[1] = digits[0];
        digits[0] = '0';
        count = 3;
    }
    for (int k = 0; k < count; ++k) {
        JudgementPool::Digit& digit = pool.takeDigit();
        FlxSprite& numScore = *digit.sprite;
        const char image[] = {'n', 'u', 'm', digits[k]};
        pool.loadImage(numScore, std::string_view(image, sizeof image), *uiSkin);
        numScore.x = rating.x + 43.0 * k - 50;
        numScore.y = rating.y + 100;
        numScore.cameras = {camHUD};
        if (!pixel) {
            numScore.antialiasing = true;
            numScore.setGraphicSize(static_cast<int>(numScore.width * 0.5));
        } else {
            numScore.setGraphicSize(static_cast<int>(numScore.width * daPixelZoom));
        }
        numScore.updateHitbox();
        numScore.acceleration.y = FlxG::random.int_(200, 300);
        numScore.velocity.y -= FlxG::random.int_(140, 160);
        numScore.velocity.x = FlxG::random.float_(-5, 5);
        if (combo >= 10 || combo == 0) add(digit.sprite);
        JudgementPool::start(digit.fade, Conductor::crochet * 0.002);
    }

    JudgementPool::start(judgement.ratingFade, Conductor::crochet * 0.001);
    JudgementPool::start(judgement.comboFade, Conductor::crochet * 0.001);
}

void PlayState::updateAccuracy() {
    ++totalPlayed;
    accuracy = std::max(0.0, totalNotesHit / totalPlayed * 100);
}

void PlayState::refreshScoreText() {
    ScoreLine line{songScore,
                   songScoreDef,
                   nps,
                   misses,
                   goods,
                   bads,
                   shits,
                   Conductor::safeFrames,
                   accuracy,
                   Settings::npsDisplay.get()};
    if (line == shownScore) return;
    shownScore = line;
    Ratings::CalculateRanking(scoreLine, songScore, songScoreDef, nps, accuracy);
    scoreTxt->setText(scoreLine);
}

// ---------------------------------------------------------------------------------------------
// Step and beat events

void PlayState::stepHit() {
    MusicBeatState::stepHit();

    auto music = FlxG::sound.music;
    if (musicLoaded && music &&
        (musicTimeAtClock() > Conductor::songPosition + 20 || musicTimeAtClock() < Conductor::songPosition - 20))
        resyncVocals();

    if (executeModchart) {
        setVar("curStep", curStep);
        callLua("stepHit", {static_cast<double>(curStep)});
    }

    applyStepEvents();

    if (musicLoaded && music) songLength = music->length();

    publishPlayingPresence(true);
}

void PlayState::applyStepEvents() {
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
        FlxTimer::create()->start(event.settleSeconds, [self, target](FlxTimer&) {
            if (auto state = self.lock()) state->defaultCamZoom = target;
        });
        break;
    }
    case EventAction::CameraShake: FlxG::camera->shake(event.intensity, event.seconds); break;
    case EventAction::HudShake: camHUD->shake(event.intensity, event.seconds); break;
    case EventAction::CameraBounce: camZooming = true; break;
    case EventAction::GirlfriendDances: gf->dance(); break;
    case EventAction::GirlfriendScared: gf->playAnim("scared", true); break;
    case EventAction::PropPlays:
        if (FlxSprite* prop = stageBuilder->propSprite(event.prop)) prop->animation.play(std::string(event.animation));
        break;
    case EventAction::VoicesMuted: vocals->setVolume(0); break;
    }
}

void PlayState::beatHit() {
    MusicBeatState::beatHit();

    if (generatedMusic) sortNotesByY(Settings::downscroll.get());

    if (executeModchart) {
        setVar("curBeat", curBeat);
        callLua("beatHit", {static_cast<double>(curBeat)});
    }

    if (const Section* section = currentSection()) {
        if (section->changeBPM) Conductor::changeBPM(flixel::Std::int_(section->bpm));
        if (dad->curAnimName().starts_with("sing")) dad->dance();
    }

    wiggleShit->update(Conductor::crochet);

    for (const content::SongEvent* event : events)
        if (event->trigger == content::EventTrigger::Beat) applyEvent(*event);
}

void PlayState::sortNotesByY(bool ascending) {
    auto& list = notes->members;
    auto before = [ascending](const std::shared_ptr<Note>& a, const std::shared_ptr<Note>& b) {
        if (!a || !b) return a && !b;
        return ascending ? a->y < b->y : a->y > b->y;
    };
    for (size_t i = 1; i < list.size(); ++i)
        for (size_t j = i; j > 0 && before(list[j], list[j - 1]); --j) std::swap(list[j], list[j - 1]);
}

// ---------------------------------------------------------------------------------------------
// Overlays and re-alignment

void PlayState::openSubState(std::shared_ptr<FlxSubState> sub) {
    if (paused) {
        if (FlxG::sound.music) {
            FlxG::sound.music->pause();
            vocals->pause();
        }
        DiscordClient::changePresence(presenceDetails("PAUSED on "), statsText(false), iconRPC);
        if (startTimer && !startTimer->finished) startTimer->active = false;
    }
    MusicBeatState::openSubState(std::move(sub));
}

void PlayState::closeSubState() {
    if (paused) {
        if (FlxG::sound.music && !startingSong) resyncVocals();
        if (startTimer && !startTimer->finished) startTimer->active = true;
        paused = false;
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

double PlayState::musicTimeAtClock() const {
    auto music = FlxG::sound.music;
    if (!music) return 0;
    // A paused instrumental has not moved since the clock last did.
    return music->playing() ? music->time() - clockLag - outputLatency : music->time();
}

void PlayState::resyncVocals() {
    auto music = FlxG::sound.music;
    vocals->pause();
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
    if (endedSong) return;
    endedSong = true;

    // The score is stored before anything that can fail.
    if (SONG->validScore) Highscore::saveScore(SONG->song, songScore, storyDifficulty);
    if (!loadRep && rep) {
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
        FlxG::switchState(std::make_shared<FreeplayState>());
        return;
    }

    campaignScore += songScore;
    if (!storyPlaylist.empty()) storyPlaylist.erase(storyPlaylist.begin());

    if (!storyPlaylist.empty()) {
        const std::string difficulty(content::difficulty(storyDifficulty).suffix);
        FLX_TRACE("Loading Next Song In [Current Week" + std::to_string(storyWeek) + "]");
        const std::string next = storyPlaylist.front();
        FLX_TRACE(CoolUtil::toLower(next) + difficulty);

        if (setup && setup->lightsOut) {
            auto blackCover = std::make_shared<FlxSprite>(-FlxG::width * FlxG::camera->zoom,
                                                         -FlxG::height * FlxG::camera->zoom);
            blackCover->makeGraphic(FlxG::width * 3, FlxG::height * 3, 0xFF000000);
            blackCover->scrollFactor.set(0, 0);
            add(blackCover);
            camHUD->visible = false;
            FlxG::sound.play(Paths::sound("Lights_Shut_off"));
        }

        FlxTransitionableState::skipNextTransIn = true;
        FlxTransitionableState::skipNextTransOut = true;
        prevCamFollow = camFollow;

        auto nextChart = Song::loadFromJson(CoolUtil::toLower(next) + difficulty, next);
        if (!nextChart) {
            FLX_TRACE("the next song's chart could not be loaded (" + nextChart.error() + "); back to the story menu");
            prevCamFollow = nullptr;
            toStoryMenu();
            return;
        }
        SONG = std::make_shared<Song>(std::move(nextChart.value()));
        if (FlxG::sound.music) FlxG::sound.music->stop();
        // Out of this screen, so that its teardown does not destroy the target handed over.
        remove(camFollow);
        LoadingState::loadAndSwitchState(std::make_shared<PlayState>());
        return;
    }

    toStoryMenu();
    leavePlayState();
    const size_t week = static_cast<size_t>(std::max(0, std::min(storyWeek + 1,
                                                                 static_cast<int>(StoryMenuState::weekUnlocked.size()) - 1)));
    if (week < StoryMenuState::weekUnlocked.size()) StoryMenuState::weekUnlocked[week] = true;
    if (SONG->validScore) {
        NGio::unlockMedal(WEEK_MEDAL);
        Highscore::saveWeekScore(storyWeek, campaignScore, storyDifficulty);
    }
    nlohmann::json unlocked = nlohmann::json::array();
    for (bool open : StoryMenuState::weekUnlocked) unlocked.push_back(open);
    FlxG::save.data["weekUnlocked"] = std::move(unlocked);
    FlxG::save.flush();
}

std::shared_ptr<FlxState> PlayState::recreate() const { return std::make_shared<PlayState>(); }

void PlayState::destroy() {
    // The music outlives the screen; its end must not call back into it.
    if (songStarted && FlxG::sound.music) FlxG::sound.music->onComplete = nullptr;
    onNoteHit = nullptr;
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

std::string PlayState::presenceDetails(const std::string& prefix) const {
    return prefix + (prefix.empty() || prefix.ends_with(' ') ? "" : " ") + SONG->song + " (" + storyDifficultyText +
           ") " + Ratings::GenerateLetterRank(accuracy);
}

std::string PlayState::statsText(bool leadingBreak) const {
    return std::string(leadingBreak ? "\n" : "") + "Acc: " + shortNumber(HelperFunctions::truncateFloat(accuracy, 2)) +
           "% | Score: " + std::to_string(songScore) + " | Misses: " + std::to_string(misses);
}

void PlayState::publishPlayingPresence(bool withTimes) {
    // Sent several times a beat: the strings are built only for a connected client, and only
    // when what it would show has changed (the times count in whole seconds, as sent).
    if (!DiscordClient::connected()) return;
    const double nowMs = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                 std::chrono::system_clock::now().time_since_epoch())
                                                 .count());
    const PresenceKey key{withTimes,
                          songScore,
                          misses,
                          accuracy,
                          withTimes ? static_cast<int64_t>(nowMs / 1000) : 0,
                          withTimes ? static_cast<int64_t>((nowMs + songLength - Conductor::songPosition) / 1000) : 0};
    if (lastPresence && *lastPresence == key) return;
    lastPresence = key;
    if (withTimes) {
        DiscordClient::changePresence(presenceDetails(detailsText), statsText(false), iconRPC, true,
                                      songLength - Conductor::songPosition);
    } else {
        DiscordClient::changePresence(presenceDetails(detailsText), statsText(true), iconRPC);
    }
}
