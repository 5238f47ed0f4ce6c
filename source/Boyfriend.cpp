/*
 * Times the player's sing poses and ends miss and first-death animations before the shared
 * Character update runs.
 */
#include "Boyfriend.h"

Boyfriend::Boyfriend(double x, double y, const std::string& character) : Character(x, y, character, true) {}

void Boyfriend::update(double elapsed) {
    if (!debugMode) {
        const std::string& name = curAnimName();
        if (name.starts_with("sing"))
            holdTimer += elapsed;
        else
            holdTimer = 0;

        if (name.ends_with("miss") && curAnimFinished()) playAnim("idle", true, false, 10);
        // Reads the name afresh, since the line above may have switched to idle.
        if (curAnimName() == "firstDeath" && curAnimFinished()) playAnim("deathLoop");
    }
    Character::update(elapsed);
}
