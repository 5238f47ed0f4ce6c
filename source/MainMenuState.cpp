/*
 * Runs the main menu: create builds the backgrounds, the entries and the camera target, and update
 * reads the keys. changeItem moves the selection and the camera target with it. Accepting an entry
 * sets selectedSomethin, which shuts off further input, and carryOut switches the screen when the
 * entry's flicker ends; "donate" instead opens a page and leaves the menu usable. The strings in
 * optionShit serve as labels for logic and artwork alike, and a sprite's ID is its index there.
 */
#include "MainMenuState.h"

#include <algorithm>
#include <cstdlib>

#include "Controls.h"
#include "DiscordClient.h"
#include "FreeplayState.h"
#include "Main.h"
#include "OptionsMenu.h"
#include "Paths.h"
#include "PlayerSettings.h"
#include "ScreenPrefetch.h"
#include "Settings.h"
#include "StoryMenuState.h"
#include "TitleState.h"
#include "app/FlxG.h"
#include "display/FlxObject.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"
#include "tween/FlxTween.h"
#include "util/FlxFlicker.h"
#include "util/Log.h"

using namespace flixel;

std::optional<std::string> MainMenuState::tipPageOverride;

std::string MainMenuState::tipPageUrl() {
    // An override wins even when it is empty, which turns the entry off whatever the environment
    // holds.
    if (tipPageOverride) return *tipPageOverride;
    const char* value = std::getenv("MARROWTUNE_TIP_URL");
    return value ? value : "";
}

std::string MainMenuState::browserAddress(const std::string& url) {
    if (url.starts_with("http://") || url.starts_with("https://")) return url;
    return "http://" + url;
}

void MainMenuState::create() {
    DiscordClient::changePresence("In the Menus", std::nullopt);
    // Music that is already playing carries on, so entering the menu does not restart the song.
    if (!FlxG::sound.music || !FlxG::sound.music->playing()) FlxG::sound.playMusic(Paths::music("freakyMenu"));
    persistentUpdate = persistentDraw = true;
    // Decoded side by side on the workers while this builds (cached ones are skipped).
    ScreenPrefetch::prefetch(ScreenPrefetch::mainMenuImages());

    auto bg = std::make_shared<FlxSprite>(-80, 0, Paths::image("menuBG"));
    // The backdrop moves 15 pixels for a camera move of 100, while the magenta copy below moves
    // 18.
    bg->scrollFactor.set(0, 0.15);
    // The extra tenth leaves a margin for that movement; an image 1280 wide becomes 1408. The
    // hitbox must be refreshed before centring, which works from the width, and centring replaces
    // the -80 given above.
    bg->setGraphicSize(static_cast<int>(bg->width * 1.1));
    bg->updateHitbox();
    bg->screenCenter();
    bg->antialiasing = true;
    add(bg);

    camFollow = std::make_shared<FlxObject>(0, 0, 1, 1);
    add(camFollow);

    magenta = std::make_shared<FlxSprite>(-80, 0, Paths::image("menuDesat"));
    magenta->scrollFactor.set(0, 0.18);
    magenta->setGraphicSize(static_cast<int>(magenta->width * 1.1));
    magenta->updateHitbox();
    magenta->screenCenter();
    // Stays hidden until an accepted entry makes it flicker.
    magenta->visible = false;
    magenta->antialiasing = true;
    magenta->color = 0xFFFD719B;
    add(magenta);

    menuItems = std::make_shared<FlxTypedGroup<FlxSprite>>();
    add(menuItems);
    auto tex = Paths::getSparrowAtlas("MRT_main_menu_assets");
    for (size_t i = 0; i < optionShit.size(); ++i) {
        // Rows are 160 apart: the four entries sit at 60, 220, 380 and 540.
        auto item = std::make_shared<FlxSprite>(0, 60 + static_cast<double>(i) * 160);
        item->setFrames(tex);
        // Each option string must match the start of its frame names in the atlas, so renaming an
        // option also breaks its animations unless the atlas follows.
        item->animation.addByPrefix("idle", optionShit[i] + " basic", 24);
        item->animation.addByPrefix("selected", optionShit[i] + " white", 24);
        item->animation.play("idle");
        item->ID = static_cast<int>(i);
        item->screenCenter(FlxAxes::X);
        menuItems->add(item);
        // The entries stay fixed on the screen, so following the selected one moves just the
        // backgrounds.
        item->scrollFactor.set(0, 0);
        item->antialiasing = true;
    }

    // Only a corrupt save holds a cap below 1.
    double cap = std::max(1.0, Settings::fpsCap.get());
    // The follow strength shrinks as the cap grows, to keep the camera's pace similar: 0.6 at a
    // cap of 60, 0.3 at 120.
    FlxG::camera->follow(camFollow, FlxCameraFollowStyle::LOCKON, (60 / cap) * 0.6);

    versionShit = std::make_shared<FlxText>(5, FlxG::height - 18, 0,
                                            Main::watermarks ? gameVer + " MRT - 1.4.2 Vell Engine" : gameVer, 12);
    versionShit->scrollFactor.set(0, 0);
    versionShit->setFormat("VCR OSD Mono", 16, FlxColor::WHITE, FlxTextAlign::LEFT, FlxTextBorderStyle::OUTLINE,
                           FlxColor::BLACK);
    add(versionShit);

    if (Settings::dfjk.get()) controls().setKeyboardScheme(KeyboardScheme::Solo(), true);
    else controls().setKeyboardScheme(KeyboardScheme::Duo(true), true);

    // A change of 0 keeps the selection but sets the animations and the camera target, so it needs
    // menuItems and camFollow to exist.
    changeItem();
    MusicBeatState::create();
}

void MainMenuState::update(double elapsed) {
    // Fades quiet music in by 0.5 a second, so from silence it takes about 1.6 s to reach 0.8.
    if (FlxG::sound.music && FlxG::sound.music->volume() < 0.8)
        FlxG::sound.music->setVolume(FlxG::sound.music->volume() + 0.5 * FlxG::elapsed);

    if (!selectedSomethin) {
        Controls& c = controls();
        if (c.UP_P()) {
            FlxG::sound.play(Paths::sound("scrollMenu"));
            changeItem(-1);
        }
        if (c.DOWN_P()) {
            FlxG::sound.play(Paths::sound("scrollMenu"));
            changeItem(1);
        }
        if (c.BACK()) FlxG::switchState(std::make_shared<TitleState>());
        if (c.ACCEPT()) {
            // Leaves selectedSomethin false, so the menu goes on taking input after the page
            // opens.
            if (optionShit[static_cast<size_t>(curSelected)] == "donate") {
                std::string url = tipPageUrl();
                if (url.empty()) FLX_TRACE("no tipping page address is set (MARROWTUNE_TIP_URL)");
                else FlxG::openURL(browserAddress(url), "_blank");
            } else {
                selectedSomethin = true;
                FlxG::sound.play(Paths::sound("confirmMenu"));
                FlxFlicker::flicker(magenta, 1.1, 0.15, false);
                for (auto& spr : menuItems->members) {
                    if (!spr) continue;
                    if (spr->ID == curSelected) {
                        std::string name = optionShit[static_cast<size_t>(curSelected)];
                        // The next menu's images are decoded while the choice flickers.
                        if (name == "story mode") ScreenPrefetch::prefetch(ScreenPrefetch::storyMenuImages());
                        else if (name == "freeplay") ScreenPrefetch::prefetch(ScreenPrefetch::freeplayImages());
                        // The screen changes when this 1 s flicker ends, before the 1.3 s fades of
                        // the other entries are over. The name is captured by copy because the
                        // local is gone by then.
                        FlxFlicker::flicker(spr, 1, 0.06, false, false, [this, name](FlxFlicker&) { carryOut(name); });
                    } else {
                        // Held weakly, so the tween's callback does not keep the sprite alive.
                        std::weak_ptr<FlxSprite> weak = spr;
                        FlxTween::tween(spr, {{"alpha", 0}}, 1.3,
                                        {.ease = FlxEase::quadOut, .onComplete = [weak](FlxTween&) {
                                             if (auto s = weak.lock()) s->kill();
                                         }});
                    }
                }
            }
        }
    }

    MusicBeatState::update(elapsed);

    // changeItem refreshes the hitboxes after switching animations, which can change an entry's
    // width, so the entries are centred again each frame.
    for (auto& spr : menuItems->members)
        if (spr) spr->screenCenter(FlxAxes::X);
}

// A name that matches no branch does nothing; "donate" is dealt with in update and does not come
// here.
void MainMenuState::carryOut(const std::string& name) {
    if (name == "story mode") {
        FlxG::switchState(std::make_shared<StoryMenuState>());
        FLX_TRACE("Story Menu Selected");
    } else if (name == "freeplay") {
        FlxG::switchState(std::make_shared<FreeplayState>());
        FLX_TRACE("Freeplay Menu Selected");
    } else if (name == "options") {
        FlxG::switchState(std::make_shared<OptionsMenu>());
    }
}

void MainMenuState::changeItem(int change) {
    int count = static_cast<int>(menuItems->members.size());
    // Wraps at both ends: with four entries, 3 + 1 becomes 0 and 0 - 1 becomes 3.
    curSelected += change;
    if (curSelected >= count) curSelected = 0;
    if (curSelected < 0) curSelected = count - 1;
    for (auto& spr : menuItems->members) {
        if (!spr) continue;
        // Every entry goes back to idle first, so the one left behind loses its highlight.
        spr->animation.play("idle");
        if (spr->ID == curSelected) {
            spr->animation.play("selected");
            FlxPoint mid = spr->getGraphicMidpoint();
            camFollow->setPosition(mid.x, mid.y);
        }
        spr->updateHitbox();
    }
}
