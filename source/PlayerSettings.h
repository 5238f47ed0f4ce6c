#pragma once

#include <memory>

#include "Controls.h"

// A player's number and action set; player1's set is the input of every screen.
class PlayerSettings {
public:
    PlayerSettings(int id, KeyboardScheme scheme);

    int id;
    Controls controls;

    static std::unique_ptr<PlayerSettings> player1;
    static std::unique_ptr<PlayerSettings> player2;

    static void init();
};
