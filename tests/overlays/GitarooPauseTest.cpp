/*
 * Checks the alternate pause screen: it stops the song, starts with replay selected, swaps between
 * its two buttons and leaves for the main menu on cancel. Each test starts the screen directly as
 * the game's state and reads the selection from replaySelect and from the frame each button shows,
 * 1 for selected and 0 for not.
 */
#include "OverlayFixture.h"

#include "GitarooPause.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "display/FlxSprite.h"
#include "sound/FlxSound.h"

using flixel::FlxG;
using flixel::FlxKey;

namespace {

class AlternatePause : public OverlayTest {
protected:
    int frameOf(const std::shared_ptr<flixel::FlxSprite>& button) const {
        // -1 stands for a button with no current animation, so it matches neither the selected nor
        // the unselected frame.
        return button->animation.curAnim ? button->animation.curAnim->curFrame() : -1;
    }
};

} // namespace

TEST_F(AlternatePause, StopsTheSongAndSelectsReplay) {
    FlxG::sound.playMusic(Paths::music("breakfast"));
    start<GitarooPause>();
    auto* screen = current<GitarooPause>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(FlxG::sound.music->playing());
    // A time of 0 tells a stop from a pause, which would keep the position.
    EXPECT_DOUBLE_EQ(FlxG::sound.music->time(), 0);
    EXPECT_TRUE(screen->replaySelect);
    ASSERT_EQ(screen->replayButton->animation.curAnim->numFrames(), 2);
    EXPECT_EQ(frameOf(screen->replayButton), 1);
    EXPECT_EQ(frameOf(screen->cancelButton), 0);
    // Frame rate 0: the buttons never move on by themselves.
    step(60);
    EXPECT_EQ(frameOf(screen->replayButton), 1);
}

TEST_F(AlternatePause, LeftAndRightSwapOncePerFrame) {
    using Keys = std::vector<FlxKey>;
    struct Case {
        const char* name;
        std::vector<Keys> frames;
        bool replay;
    };
    // The screen starts with replay selected. Left and right in one frame must count as one swap,
    // giving false; two swaps would lead back to true, as "left twice" does over two presses.
    const Case cases[] = {
        {"left", {{FlxKey::LEFT}}, false},
        {"right", {{FlxKey::RIGHT}}, false},
        {"both in one frame", {{FlxKey::LEFT, FlxKey::RIGHT}}, false},
        {"left twice", {{FlxKey::LEFT}, {FlxKey::LEFT}}, true},
    };
    for (const Case& c : cases) {
        start<GitarooPause>();
        auto* screen = current<GitarooPause>();
        for (const Keys& keys : c.frames) press(keys);
        EXPECT_EQ(screen->replaySelect, c.replay) << c.name;
        EXPECT_EQ(frameOf(screen->replayButton), c.replay ? 1 : 0) << c.name;
        EXPECT_EQ(frameOf(screen->cancelButton), c.replay ? 0 : 1) << c.name;
    }
}

TEST_F(AlternatePause, CancelGoesToTheMainMenu) {
    PlayState::loadRep = true;
    start<GitarooPause>();
    // One swap moves the selection from replay to cancel, which SPACE then accepts.
    press({FlxKey::RIGHT});
    press({FlxKey::SPACE});
    EXPECT_NE(current<MainMenuState>(), nullptr);
    // The replay flag is left as it was.
    EXPECT_TRUE(PlayState::loadRep);
}
