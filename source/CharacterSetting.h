#pragma once

// Where a week-menu character is drawn: offset, size factor and which way it faces.
struct CharacterSetting {
    int x = 0;
    int y = 0;
    double scale = 1.0;
    bool flipped = false;
};
