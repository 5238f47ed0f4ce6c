/*
 * Shows two buttons in place of the song and switches to a fresh PlayState or to the main menu.
 * The whole selection is the one flag replaySelect: changeThing flips it and redraws both buttons
 * from it, and update reads it on ACCEPT.
 */
#include "GitarooPause.h"

#include "Controls.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayState.h"
#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "sound/FlxSound.h"

using namespace flixel;

namespace {

// A button whose one animation holds its unselected frame, then its selected one.
std::shared_ptr<FlxSprite> makeButton(double x, double y, const std::string& unselected, const std::string& selected) {
    auto button = std::make_shared<FlxSprite>(x, y);
    button->setFrames(Paths::getSparrowAtlas("pauseAlt/pauseUI"));
    // A frame rate of 0 keeps the animation still, so the frame changes only when showFrame sets
    // it.
    button->animation.addByPrefix("selected", unselected, 0, false);
    button->animation.appendByPrefix("selected", selected);
    button->animation.play("selected");
    return button;
}

void showFrame(FlxSprite& button, int frame) {
    if (button.animation.curAnim) button.animation.curAnim->setCurFrame(frame);
}

} // namespace

GitarooPause::GitarooPause() : MusicBeatState() {}

void GitarooPause::create() {
    if (FlxG::sound.music) FlxG::sound.music->stop();
    // The song is left for good here, so its script goes too.
    PlayState::leavePlayState();

    auto bg = std::make_shared<FlxSprite>();
    bg->loadGraphic(Paths::image("pauseAlt/pauseBG"));
    add(bg);

    auto bf = std::make_shared<FlxSprite>(0, 30);
    bf->setFrames(Paths::getSparrowAtlas("pauseAlt/bfLol"));
    bf->animation.addByPrefix("lol", "funnyThing", 13);
    bf->animation.play("lol");
    add(bf);
    // Centring needs the sprite's width, so it waits until the frames are loaded.
    bf->screenCenter(FlxAxes::X);

    replayButton = makeButton(FlxG::width * 0.28, FlxG::height * 0.7, "bluereplay", "yellowreplay");
    add(replayButton);

    cancelButton = makeButton(FlxG::width * 0.58, replayButton->y, "bluecancel", "cancelyellow");
    add(cancelButton);

    // Flips replaySelect from false to true, so the screen opens with replay highlighted. Both
    // buttons must exist by now, as changeThing dereferences them.
    changeThing();

    MusicBeatState::create();
}

void GitarooPause::update(double elapsed) {
    const Controls& input = controls();
    // With two buttons, either direction is the same flip; the else makes both keys in one frame
    // count once.
    if (input.LEFT_P()) changeThing();
    else if (input.RIGHT_P()) changeThing();

    if (input.ACCEPT()) {
        if (replaySelect) FlxG::switchState(std::make_shared<PlayState>());
        else FlxG::switchState(std::make_shared<MainMenuState>());
    }

    MusicBeatState::update(elapsed);
}

void GitarooPause::changeThing() {
    replaySelect = !replaySelect;
    showFrame(*cancelButton, replaySelect ? 0 : 1);
    showFrame(*replayButton, replaySelect ? 1 : 0);
}
