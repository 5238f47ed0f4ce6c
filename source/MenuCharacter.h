#pragma once

#include <map>
#include <string>

#include "CharacterSetting.h"
#include "display/FlxSprite.h"

// One of the three characters on the week menu's band; switches character by id.
class MenuCharacter : public flixel::FlxSprite {
public:
    static const std::map<std::string, CharacterSetting> settings;

    MenuCharacter(int x, int y, double scale, bool flipped);

    // The slot's own mirroring, combined with the character's.
    bool flipped = false;

    // "" hides the slot and leaves the rest as it was; an id without settings hides it too.
    void setCharacter(const std::string& character);
};
