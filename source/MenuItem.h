#pragma once

#include <memory>

#include "display/FlxTypedSpriteGroup.h"

// A week's title image in the week menu: glides to its row and flashes once chosen.
class MenuItem : public flixel::FlxTypedSpriteGroup<flixel::FlxSprite> {
public:
    static constexpr uint32_t FLASH_COLOR = 0xFF33FFFF;

    MenuItem(double x, double y, int weekNum = 0);

    // Row relative to the selected week (0 selected, -1 the one above).
    double targetY = 0;
    std::shared_ptr<flixel::FlxSprite> week;
    // Frames counted since flashing began.
    int flashingInt = 0;
    bool isFlashing = false;
    // Flash period in frames (at least 1).
    int fakeFramerate = 1;

    void startFlashing();
    void update(double elapsed) override;

    // Where the item settles for a row.
    static double restingY(double targetY) { return targetY * 120 + 480; }
};
