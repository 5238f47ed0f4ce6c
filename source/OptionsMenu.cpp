#include "OptionsMenu.h"

#include "Controls.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"

using namespace flixel;

void OptionsMenu::create() {
    auto bg = std::make_shared<FlxSprite>(0, 0, Paths::image("menuDesat"));
    bg->color = 0xFFEA71FD;
    bg->setGraphicSize(static_cast<int>(bg->width * 1.1));
    bg->updateHitbox();
    bg->screenCenter();
    bg->antialiasing = true;
    add(bg);

    auto title = std::make_shared<FlxText>(0, 0, FlxG::width, "Options", 48);
    title->setFormat("VCR OSD Mono", 48, FlxColor::WHITE, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE,
                     FlxColor::BLACK);
    title->screenCenter(FlxAxes::Y);
    title->y -= 40;
    add(title);
    auto note = std::make_shared<FlxText>(0, 0, FlxG::width,
                                          "The options screen is not built yet. Press BACK to return.", 24);
    note->setFormat("VCR OSD Mono", 24, FlxColor::WHITE, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE,
                    FlxColor::BLACK);
    note->screenCenter(FlxAxes::Y);
    note->y += 30;
    add(note);

    MusicBeatState::create();
}

void OptionsMenu::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (!leaving && controls().BACK()) {
        leaving = true;
        FlxG::sound.play(Paths::sound("cancelMenu"));
        FlxG::switchState(std::make_shared<MainMenuState>());
    }
    FlxG::save.flush();
}
