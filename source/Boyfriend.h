#pragma once

#include <string>

#include "Character.h"

// The player's character: returns to idle after a miss and loops its death.
class Boyfriend : public Character {
public:
    Boyfriend(double x, double y, const std::string& character = "bf");

    // Set by the play screen at game over; Boyfriend itself never reads it.
    bool stunned = false;

    void update(double elapsed) override;
};
