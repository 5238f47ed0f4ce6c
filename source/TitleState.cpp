/*
 * Shows the title screen: a credits intro timed to the music, then the logo and dancer until Enter
 * or a gamepad's start button opens the main menu. create waits a second and calls startIntro,
 * which builds the sprites with a black credits layer on top. beatHit writes and clears the credit
 * lines on fixed beats, and skipIntro takes that layer away on beat 16 or an earlier press. The
 * static initialized outlives the screen, so later visits keep the music and transitions and go
 * straight to the title.
 */
#include "TitleState.h"

#include <ctime>

#include "Alphabet.h"
#include "Conductor.h"
#include "GameStartup.h"
#include "MainMenuState.h"
#include "NGio.h"
#include "Paths.h"
#include "ScreenPrefetch.h"
#include "app/FlxG.h"
#include "app/GraphicTransTileDiamond.h"
#include "app/TransitionData.h"
#include "assets/Assets.h"
#include "display/FlxGraphic.h"
#include "display/FlxSprite.h"
#include "util/FlxTimer.h"

using namespace flixel;

bool TitleState::initialized = false;

namespace {
// Newgrounds medals of the title screen (only ever sent when logged in).
constexpr int TITLE_MEDAL = 60960;
constexpr int FRIDAY_MEDAL = 61034;
} // namespace

// Splits into lines, then each line at "--": "a--b" and "c" on two lines give {a, b} and {c}.
// Empty pieces are kept, so empty text gives one line with one empty part, and a final line break
// adds another such line.
std::vector<std::vector<std::string>> TitleState::splitIntroText(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    size_t lineStart = 0;
    while (true) {
        size_t nl = text.find('\n', lineStart);
        std::string_view line = std::string_view(text).substr(lineStart, nl == std::string::npos ? std::string::npos : nl - lineStart);
        std::vector<std::string> parts;
        size_t pos = 0;
        while (true) {
            size_t sep = line.find("--", pos);
            parts.emplace_back(line.substr(pos, sep == std::string_view::npos ? std::string_view::npos : sep - pos));
            if (sep == std::string_view::npos) break;
            pos = sep + 2;
        }
        out.push_back(std::move(parts));
        if (nl == std::string::npos) break;
        lineStart = nl + 1;
    }
    return out;
}

std::vector<std::vector<std::string>> TitleState::getIntroTextShit() const {
    auto text = Assets::getText(Paths::getPath("data/introText.txt", AssetType::TEXT));
    // A file that cannot be read gives an empty list instead of an error, and create then leaves
    // curWacky as it was when nothing is picked.
    if (!text) return {};
    return splitIntroText(*text);
}

void TitleState::create() {
    GameStartup::run({.beforeSave = [this] {
        auto intro = getIntroTextShit();
        if (auto* pick = FlxG::random.getObject(intro)) curWacky = *pick;
        // The base class's create runs inside this hook, so it has to stay here when the startup
        // steps are changed.
        MusicBeatState::create();
    }});

    // Decoded during the second before the intro shows them.
    ScreenPrefetch::prefetch(ScreenPrefetch::titleImages());
    FlxTimer::create()->start(1, [this](FlxTimer&) { startIntro(); });
}

void TitleState::startIntro() {
    if (!initialized) {
        auto diamond = FlxGraphic::fromBitmapData(GraphicTransTileDiamond::create(), GraphicTransTileDiamond::KEY);
        // The default transitions outlive this screen and share this picture, so it must not be
        // released when the screen closes.
        diamond->persist = true;
        diamond->destroyOnNoUse = false;
        TransitionTileData tile{diamond, 32, 32};
        // Reaches past the screen on every side: at 1280 by 720 it runs from -200 to 1592 across
        // and from -200 to 808 down.
        FlxRect region(-200, -200, FlxG::width * 1.4, FlxG::height * 1.4);
        FlxTransitionableState::defaultTransIn =
            std::make_shared<TransitionData>(TransitionType::FADE, FlxColor::BLACK, 1, FlxPoint(0, -1), tile, region);
        FlxTransitionableState::defaultTransOut =
            std::make_shared<TransitionData>(TransitionType::FADE, FlxColor::BLACK, 0.7, FlxPoint(0, 1), tile, region);
        // This screen was created before the defaults were set, so it takes them over by hand.
        transIn = FlxTransitionableState::defaultTransIn;
        transOut = FlxTransitionableState::defaultTransOut;

        // Starts silent and rises to 0.7 over four seconds. It sits in the first-visit branch, so
        // returning to the title does not restart the track.
        FlxG::sound.playMusic(Paths::music("freakyMenu"), 0);
        FlxG::sound.music->fadeIn(4, 0, 0.7);
    }

    Conductor::changeBPM(INTRO_BPM);
    persistentUpdate = true;

    auto bg = std::make_shared<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    add(bg);

    logoBl = std::make_shared<FlxSprite>(-150, -100);
    logoBl->setFrames(Paths::getSparrowAtlas("logoBumpin"));
    logoBl->antialiasing = true;
    logoBl->animation.addByPrefix("bump", "logo bumpin", 24);
    logoBl->animation.play("bump");
    logoBl->updateHitbox();

    gfDance = std::make_shared<FlxSprite>(FlxG::width * 0.4, FlxG::height * 0.07);
    gfDance->setFrames(Paths::getSparrowAtlas("gfDanceTitle"));
    // Two halves of one dance, frames 0 to 15 and 16 to 30. Neither loops; beatHit starts them in
    // turn.
    gfDance->animation.addByIndices("danceLeft", "gfDance", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, "", 24,
                                    false);
    gfDance->animation.addByIndices("danceRight", "gfDance", {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30},
                                    "", 24, false);
    gfDance->antialiasing = true;
    add(gfDance);
    add(logoBl);

    titleText = std::make_shared<FlxSprite>(100, FlxG::height * 0.8);
    titleText->setFrames(Paths::getSparrowAtlas("titleEnter"));
    titleText->animation.addByPrefix("idle", "Press Enter to Begin", 24);
    titleText->animation.addByPrefix("press", "ENTER PRESSED", 24);
    titleText->antialiasing = true;
    titleText->animation.play("idle");
    titleText->updateHitbox();
    add(titleText);

    credGroup = std::make_shared<FlxGroup>();
    add(credGroup);
    // Not added to the screen. It only keeps track of the credit lines, which are drawn through
    // credGroup.
    textGroup = std::make_shared<FlxTypedGroup<Alphabet>>();

    blackScreen = std::make_shared<FlxSprite>();
    blackScreen->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    credGroup->add(blackScreen);

    auto credit = [this](const std::string& image, double y, double factor) {
        auto spr = std::make_shared<FlxSprite>(0, y, Paths::image(image));
        add(spr);
        spr->visible = false;
        // The order counts: the size sets the scale, updateHitbox takes the new width from it, and
        // screenCenter needs that width.
        spr->setGraphicSize(static_cast<int>(spr->width * factor));
        spr->updateHitbox();
        spr->screenCenter(FlxAxes::X);
        spr->antialiasing = true;
        return spr;
    };
    ngSpr = credit("WimsnPetra", FlxG::height * 0.52, 0.8);
    cgame = credit("Harborwick", FlxG::height * 0.6, 0.6);

    FlxG::mouse.visible = false;

    // Runs last because skipIntro removes the credits layer built above. The first visit only sets
    // the flag, so its intro plays.
    if (initialized) skipIntro();
    else initialized = true;
}

void TitleState::update(double elapsed) {
    if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
    if (FlxG::keys.justPressed(FlxKey::F)) FlxG::setFullscreen(!FlxG::fullscreen());

    bool pressedEnter = FlxG::keys.justPressed(FlxKey::ENTER);
    if (FlxGamepad* pad = FlxG::gamepads.lastActive(); pad && pad->justPressed(FlxGamepadInputID::START))
        pressedEnter = true;

    // Tested before the skip further down, so one press cannot do both: the first press ends the
    // intro and the next one opens the menu. transitioning keeps more presses from switching
    // again.
    if (pressedEnter && !transitioning && skippedIntro) {
        if (NGio::isLoggedIn) {
            NGio::unlockMedal(TITLE_MEDAL);
            std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            // tm_wday counts from Sunday as 0, so 5 is Friday, by the player's local clock.
            if (local.tm_wday == 5) NGio::unlockMedal(FRIDAY_MEDAL);
        }
        if (titleText) titleText->animation.play("press");
        FlxG::camera->flash(FlxColor::WHITE, 1);
        FlxG::sound.play(Paths::sound("confirmMenu"), 0.7);
        transitioning = true;
        // Decoded while the title fades out.
        ScreenPrefetch::prefetch(ScreenPrefetch::mainMenuImages());
        FlxG::switchState(std::make_shared<MainMenuState>());
    }
    if (pressedEnter && !skippedIntro && initialized) skipIntro();

    MusicBeatState::update(elapsed);
}

void TitleState::beatHit() {
    MusicBeatState::beatHit();
    // Beats may come before the intro is built (the music plays on from the last visit).
    if (!logoBl) return;
    logoBl->animation.play("bump");
    danceLeft = !danceLeft;
    // Flips on each beat, so the dancer changes sides in time with the music.
    gfDance->animation.play(danceLeft ? "danceRight" : "danceLeft");

    // Each step belongs to one exact beat; lines added on one beat stay until a later beat clears
    // them.
    switch (curBeat) {
    case 5:
        addMoreText("PetraLon and Wimsett");
        addMoreText("Present");
        ngSpr->visible = true;
        break;
    case 8:
        deleteCoolText();
        ngSpr->visible = false;
        break;
    case 11:
        addMoreText("Commission by");
        break;
    case 12:
        addMoreText("Harborwick");
        cgame->visible = true;
        break;
    case 13:
        deleteCoolText();
        cgame->visible = false;
        break;
    case 16:
        skipIntro();
        break;
    default:
        break;
    }
}

void TitleState::addMoreText(const std::string& text) {
    if (!credGroup) return;
    auto line = std::make_shared<Alphabet>(0, 0, text, true, false);
    line->screenCenter(FlxAxes::X);
    // The count is taken before the line is added, so lines stand at 200, 260, 320 and so on;
    // clearing the group starts again at 200.
    line->y += static_cast<double>(textGroup->length()) * 60 + 200;
    line->sync();
    credGroup->add(line);
    textGroup->add(line);
}

void TitleState::deleteCoolText() {
    if (!credGroup) return;
    while (textGroup->length() > 0) {
        auto first = textGroup->members[0];
        // The true flag closes the gap in the list. Without it an empty slot would stay, the
        // length would not fall and the loop would not end.
        credGroup->remove(first, true);
        textGroup->remove(first, true);
    }
}

void TitleState::skipIntro() {
    // Reached from a key press, beat 16 or a return visit, so a second call must do nothing, or
    // the white flash would play again.
    if (skippedIntro) return;
    if (ngSpr) remove(ngSpr);
    FlxG::camera->flash(FlxColor::WHITE, 4);
    if (credGroup) remove(credGroup);
    skippedIntro = true;
}
