#pragma once

#include <memory>

#include "MusicBeatState.h"
#include "display/FlxTypedGroup.h"

namespace flixel {
class FlxCamera;
class FlxSprite;
} // namespace flixel
class Boyfriend;
class Character;

// The layout customiser: a mock play scene on which the player drags the "sick" rating
// image to where the play screen should pop its ratings up. A release over the image stores
// its place; BACK returns to the options screen.
class GameplayCustomizeState : public MusicBeatState {
public:
    GameplayCustomizeState();

    // Where the image stands before the player has placed it.
    double defaultX;
    double defaultY;

    std::shared_ptr<flixel::FlxSprite> background;
    std::shared_ptr<flixel::FlxSprite> curt;
    std::shared_ptr<flixel::FlxSprite> front;
    std::shared_ptr<flixel::FlxSprite> sick;
    std::shared_ptr<Boyfriend> bf;
    std::shared_ptr<Character> dad;
    std::shared_ptr<flixel::FlxSprite> strumLine;
    std::shared_ptr<flixel::FlxTypedGroup<flixel::FlxSprite>> strumLineNotes;
    std::shared_ptr<flixel::FlxTypedGroup<flixel::FlxSprite>> playerStrums;
    std::shared_ptr<flixel::FlxCamera> camHUD;

    void create() override;
    void update(double elapsed) override;
    void beatHit() override;
    void generateStaticArrows(int player);

private:
    bool leaving = false;
};
