#include "MenuItem.h"

#include <algorithm>
#include <cmath>

#include "Paths.h"
#include "Settings.h"
#include "app/FlxG.h"

using flixel::FlxG;

MenuItem::MenuItem(double x, double y, int weekNum) : FlxTypedSpriteGroup(x, y) {
    // A frame longer than 0.2 s would give 0 and a modulo by zero.
    double rate = FlxG::elapsed > 0 ? 1.0 / FlxG::elapsed : 0;
    fakeFramerate = std::max(1, static_cast<int>(std::round(rate / 10)));
    week = std::make_shared<flixel::FlxSprite>(0, 0, Paths::image("storymenu/week" + std::to_string(weekNum)));
    add(week);
}

void MenuItem::startFlashing() { isFlashing = true; }

void MenuItem::update(double elapsed) {
    FlxTypedSpriteGroup::update(elapsed);
    // Only a corrupt save holds a cap below 1.
    double cap = std::max(1.0, Settings::fpsCap.get());
    y += (restingY(targetY) - y) * (0.17 * 60 / cap);
    if (isFlashing) flashingInt += 1;
    week->color = isFlashing && flashingInt % fakeFramerate >= fakeFramerate / 2 ? FLASH_COLOR : flixel::FlxColor::WHITE;
}
