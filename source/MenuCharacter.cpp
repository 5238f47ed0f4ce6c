/*
 * Shows one week-menu character from an atlas shared by them all. The constructor loads every
 * animation and fixes the slot's base width; setCharacter then picks an animation by id and
 * applies that character's offset, scale and mirroring from the settings table.
 */
#include "MenuCharacter.h"

#include <cmath>

#include "Paths.h"
#include "util/Log.h"

const std::map<std::string, CharacterSetting> MenuCharacter::settings = {
    {"bf", {0, -20, 1.0, true}},
    {"gf", {50, 80, 1.5, true}},
    {"dad", {-15, 130, 1.0, false}},
    {"spooky", {20, 30, 1.0, false}},
    {"pico", {0, 0, 1.0, true}},
    {"mom", {-30, 140, 0.85, false}},
    {"parents-christmas", {100, 130, 1.8, false}},
    {"senpai", {-40, -45, 1.4, false}},
    {"quorl", {0, 70, 1.4, false}},
};

MenuCharacter::MenuCharacter(int x, int y, double scale, bool flip) : FlxSprite(x, y) {
    flipped = flip;
    antialiasing = true;
    setFrames(Paths::getSparrowAtlas("campaign_menu_UI_characters"));
    // Animation names double as ids, so each key in settings needs an animation of the same name
    // here. "bfConfirm" has no settings entry, so setCharacter would hide the slot for it.
    animation.addByPrefix("bf", "BF idle dance white", 24);
    animation.addByPrefix("bfConfirm", "BF HEY!!", 24, false);
    animation.addByPrefix("gf", "GF Dancing Beat WHITE", 24);
    animation.addByPrefix("dad", "Dad idle dance BLACK LINE", 24);
    animation.addByPrefix("spooky", "spooky dance idle BLACK LINES", 24);
    animation.addByPrefix("pico", "Pico Idle Dance", 24);
    animation.addByPrefix("mom", "Mom Idle BLACK LINES", 24);
    animation.addByPrefix("parents-christmas", "Parent Christmas Idle Black Lines", 24);
    animation.addByPrefix("senpai", "SENPAI idle Black Lines", 24);
    animation.addByPrefix("quorl", "Cross and Sickle", 24);
    setGraphicSize(std::trunc(width * scale));
    // Makes width the scaled width, the base for later scaling in setCharacter.
    updateHitbox();
}

void MenuCharacter::setCharacter(const std::string& character) {
    if (character.empty()) {
        visible = false;
        return;
    }
    auto it = settings.find(character);
    if (it == settings.end()) {
        FLX_TRACE("no week-menu character \"" + character + "\"; slot hidden");
        visible = false;
        return;
    }
    visible = true;
    animation.play(character);
    const CharacterSetting& s = it->second;
    // Repeated switches do not compound the scale: with a base width of 300, "mom" at 0.85 gives
    // 255 whichever character came before.
    offset.set(s.x, s.y);
    // The hitbox is not refreshed, so the width is still the constructor's.
    setGraphicSize(std::trunc(width * s.scale));
    // Two mirrorings cancel out: "bf" in a flipped slot is drawn unflipped, "dad" there is
    // flipped.
    flipX = s.flipped != flipped;
}
