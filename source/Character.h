#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "display/FlxSprite.h"

// An animated singer on the stage: its atlas, animations and per-animation offsets come from
// the roster by id; an id outside the roster has no frames and no animations.
class Character : public flixel::FlxSprite {
public:
    Character(double x, double y, const std::string& character = "bf", bool isPlayer = false);

    // Sprite offset [x, y] applied when the named animation starts.
    std::unordered_map<std::string, std::array<double, 2>> animOffsets;
    // dance() does nothing and Boyfriend skips its own rules while set.
    bool debugMode = false;
    bool isPlayer = false;
    std::string curCharacter = "bf";
    // Seconds spent in sing animations since the last return to idle.
    double holdTimer = 0;
    // Which half of a two-step dance comes next (false: "danceRight").
    bool danced = false;

    void addOffset(const std::string& name, double x = 0, double y = 0);
    // A name the character does not have plays nothing; the offset still follows the name.
    void playAnim(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
    void dance();
    void update(double elapsed) override;

    // The current animation as every rule reads it: with none (a frameless character) the
    // name is "" and it is not finished.
    const std::string& curAnimName() const;
    bool curAnimFinished() const;

private:
    void applyRosterEntry();
    void mirrorForPlayer();
};
