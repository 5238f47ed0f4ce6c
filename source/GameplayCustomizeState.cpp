/*
 * Builds a mock stage on the main camera and lays the draggable rating image over it on a separate
 * HUD camera. The constructor loads the sprites that need no scene, and create adds the cameras,
 * the arrows and the stored position. From then on update moves the image with the mouse and saves
 * its place, while beatHit pushes both zooms up and update eases them down again. The result
 * reaches the play screen through the changedHit settings, which JudgementPopups reads.
 */
#include "GameplayCustomizeState.h"

#include "Boyfriend.h"
#include "Character.h"
#include "Conductor.h"
#include "Controls.h"
#include "DiscordClient.h"
#include "Note.h"
#include "OptionsMenu.h"
#include "Paths.h"
#include "Settings.h"
#include "app/FlxG.h"
#include "display/FlxCamera.h"
#include "display/FlxObject.h"
#include "display/FlxSprite.h"
#include "sound/FlxSound.h"
#include "util/Log.h"

using namespace flixel;

namespace {
// The main camera's resting zoom: beats push above it and update decays back to it.
constexpr double GAME_ZOOM = 0.9;

std::shared_ptr<FlxSprite> sharedImage(double x, double y, const std::string& key) {
    auto sprite = std::make_shared<FlxSprite>(x, y);
    sprite->loadGraphic(Paths::image(key, "shared"));
    return sprite;
}
} // namespace

GameplayCustomizeState::GameplayCustomizeState()
    : defaultX(FlxG::width * 0.55 - 135), defaultY(FlxG::height * 0.5 - 50),
      background(sharedImage(-600, -200, "stageback")), curt(sharedImage(-500, -300, "stagecurtains")),
      front(sharedImage(-650, 600, "stagefront")), sick(sharedImage(0, 0, "sick")),
      bf(std::make_shared<Boyfriend>(770, 450, "bf")) {}

void GameplayCustomizeState::create() {
    DiscordClient::changePresence("Customizing Gameplay", std::nullopt, std::nullopt, false, 0);
    Conductor::changeBPM(102);
    persistentUpdate = true;
    MusicBeatState::create();

    // The transparent background lets the stage on the main camera show through the HUD.
    camHUD = std::make_shared<FlxCamera>();
    camHUD->bgColor.setAlpha(0);
    // Not a default draw target: the stage and characters draw once, on the main camera.
    FlxG::cameras.add(camHUD, false);

    for (auto* layer : {&background, &curt, &front}) (*layer)->scrollFactor.set(0.9, 0.9);
    add(background);
    add(front);
    add(curt);

    auto camFollow = std::make_shared<FlxObject>(0, 0, 1, 1);
    // "dad" has no roster entry: a frameless, invisible stand-in that still marks the place.
    dad = std::make_shared<Character>(100, 100, "dad");
    FlxPoint mid = dad->getGraphicMidpoint();
    camFollow->setPosition(mid.x + 400, mid.y);

    add(bf);
    add(dad);
    add(sick);
    add(camFollow);

    FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, 0.01);
    FlxG::camera->zoom = GAME_ZOOM;
    // Centres the view at once; with a follow lerp of 0.01 alone it would drift in slowly from
    // elsewhere.
    FlxG::camera->focusOn(camFollow->getPosition());

    // The line is not added to the scene here. It lends its y to the arrows, so the downscroll
    // shift has to come before generateStaticArrows; on a 720-high screen that shift gives 555.
    strumLine = std::make_shared<FlxSprite>(0, 25);
    strumLine->makeGraphic(FlxG::width, 10);
    strumLine->scrollFactor.set(0, 0);
    if (Settings::downscroll.get()) strumLine->y = FlxG::height - 165;

    strumLineNotes = std::make_shared<FlxTypedGroup<FlxSprite>>();
    add(strumLineNotes);
    playerStrums = std::make_shared<FlxTypedGroup<FlxSprite>>();

    sick->cameras = {camHUD};
    strumLine->cameras = {camHUD};
    playerStrums->setCameras({camHUD});

    generateStaticArrows(0);
    generateStaticArrows(1);

    // The default place is stored without raising changedHit, so it is worked out afresh on each
    // visit until the player has released the image somewhere.
    if (!Settings::changedHit.get()) {
        Settings::changedHitX.set(defaultX);
        Settings::changedHitY.set(defaultY);
    }
    sick->x = Settings::changedHitX.get();
    sick->y = Settings::changedHitY.get();
    sick->updateHitbox();

    FlxG::mouse.visible = true;
}

// Builds four arrows for one side: player 0 gets the left half of the screen, player 1 the right.
// On a 1280-wide screen, lane 2 of player 1 lands at two swagWidths + 50 + 640. Player 1's arrows
// also go into playerStrums.
void GameplayCustomizeState::generateStaticArrows(int player) {
    static const char* const LANE_WORDS[] = {"LEFT", "DOWN", "UP", "RIGHT"};
    static const char* const PRESS_WORDS[] = {"left", "down", "up", "right"};
    for (int i = 0; i < 4; ++i) {
        auto babyArrow = std::make_shared<FlxSprite>(0, strumLine->y);
        babyArrow->setFrames(Paths::getSparrowAtlas("NOTE_assets", "shared"));
        babyArrow->animation.addByPrefix("green", "arrowUP");
        babyArrow->animation.addByPrefix("blue", "arrowDOWN");
        babyArrow->animation.addByPrefix("purple", "arrowLEFT");
        babyArrow->animation.addByPrefix("red", "arrowRIGHT");
        babyArrow->antialiasing = true;
        babyArrow->setGraphicSize(static_cast<int>(babyArrow->width * 0.7));
        babyArrow->x += Note::swagWidth * i;
        babyArrow->animation.addByPrefix("static", std::string("arrow") + LANE_WORDS[i]);
        babyArrow->animation.addByPrefix("pressed", std::string(PRESS_WORDS[i]) + " press", 24, false);
        babyArrow->animation.addByPrefix("confirm", std::string(PRESS_WORDS[i]) + " confirm", 24, false);
        // Must follow setGraphicSize, so that the hitbox matches the scaled arrow.
        babyArrow->updateHitbox();
        babyArrow->scrollFactor.set(0, 0);
        babyArrow->ID = i;
        if (player == 1) playerStrums->add(babyArrow);
        babyArrow->animation.play("static");
        babyArrow->x += 50;
        babyArrow->x += FlxG::width / 2.0 * player;
        strumLineNotes->add(babyArrow);
    }
}

void GameplayCustomizeState::update(double elapsed) {
    // Set ahead of the base update, so that the base runs with this frame's song position.
    if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
    MusicBeatState::update(elapsed);

    // Each update keeps 95% of the distance to rest: after a beat from rest, 0.915 becomes
    // 0.91425.
    FlxG::camera->zoom = GAME_ZOOM + (FlxG::camera->zoom - GAME_ZOOM) * 0.95;
    camHUD->zoom = 1 + (camHUD->zoom - 1) * 0.95;

    // The image draws on camHUD, so it is hit and moved in camHUD's world.
    const bool overSick = FlxG::mouse.overlaps(*sick, camHUD.get());
    // While held, the image is centred on the pointer. The overlap was tested before this move,
    // against the place the image had on entry.
    if (overSick && FlxG::mouse.pressed()) {
        FlxPoint at = FlxG::mouse.getWorldPosition(camHUD.get());
        sick->x = at.x - sick->width * 0.5;
        sick->y = at.y - sick->height * 0.5;
    }
    if (overSick && FlxG::mouse.justReleased()) {
        Settings::changedHitX.set(sick->x);
        Settings::changedHitY.set(sick->y);
        Settings::changedHit.set(true);
    }

    // The flag keeps a further BACK from requesting a second switch and replaying the sound.
    if (!leaving && controls().BACK()) {
        leaving = true;
        FlxG::mouse.visible = false;
        FlxG::sound.play(Paths::sound("cancelMenu"));
        FlxG::switchState(std::make_shared<OptionsMenu>());
    }
}

void GameplayCustomizeState::beatHit() {
    MusicBeatState::beatHit();
    bf->playAnim("idle");
    dad->dance();
    FlxG::camera->zoom += 0.015;
    camHUD->zoom += 0.01;
    FLX_TRACE("beat");
}
