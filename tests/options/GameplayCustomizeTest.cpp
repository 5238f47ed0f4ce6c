#include "OptionsTestSupport.h"

#include "Settings.h"

#include "Boyfriend.h"
#include "Character.h"
#include "GameplayCustomizeState.h"
#include "LoadingState.h"
#include "Paths.h"
#include "app/FlxGame.h"
#include "display/FlxCamera.h"
#include "display/FlxSprite.h"
#include "play/PlaySupport.h"

using namespace options_test;

namespace {

class Customizer : public OptionsTest {
protected:
    GameplayCustomizeState& screen() { return current<GameplayCustomizeState>(); }
    // The pointer in the game area, on the frame after the event.
    void moveTo(double x, double y) {
        platform().pushMouseMove(x, y);
        frames();
    }
    // The pointer moves there and the button changes, in one frame.
    void button(bool isDown, double x, double y) {
        platform().pushMouseMove(x, y);
        platform().pushMouseButton(flixel::FlxMouse::LEFT, isDown, x, y);
        frames();
    }
    // Moves in steps of at most 20 pixels, a frame each, as a hand does.
    void glideTo(double x, double y) {
        const double fromX = FlxG::mouse.screenX(), fromY = FlxG::mouse.screenY();
        const int steps = static_cast<int>(std::ceil(std::max(std::abs(x - fromX), std::abs(y - fromY)) / 20)) + 1;
        for (int i = 1; i <= steps; ++i) moveTo(fromX + (x - fromX) * i / steps, fromY + (y - fromY) * i / steps);
    }
    // Where the image's centre is drawn, in game-area pixels: camHUD stays at zoom 1 here
    // (no music plays, so no beat zooms it).
    flixel::FlxPoint sickCentre() {
        const auto& sick = *screen().sick;
        return {sick.x + sick.width / 2, sick.y + sick.height / 2};
    }
};

TEST_F(Customizer, AFirstVisitPlacesTheImageAtItsDefault) {
    auto& s = open<GameplayCustomizeState>();
    EXPECT_EQ(saved("changedHitX"), s.defaultX);
    EXPECT_EQ(saved("changedHitY"), s.defaultY);
    EXPECT_DOUBLE_EQ(s.defaultX, 569);
    EXPECT_DOUBLE_EQ(s.defaultY, 310);
    EXPECT_EQ(saved("changedHit"), false);
    EXPECT_DOUBLE_EQ(s.sick->x, 569);
    EXPECT_DOUBLE_EQ(s.sick->y, 310);
    EXPECT_EQ(s.sick->cameras, std::vector{s.camHUD});
    frames();
    EXPECT_TRUE(platform().cursorVisible);

    // The stage draws once, on the main camera; the HUD camera is listed but draws only its own.
    ASSERT_EQ(FlxG::cameras.list.size(), 2u);
    EXPECT_EQ(flixel::FlxCamera::defaultCameras, std::vector{FlxG::camera});
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 0.9);
    EXPECT_EQ(s.camHUD->bgColor.alpha(), 0);
    // "dad" has no character art: nothing of it is drawn.
    EXPECT_EQ(s.dad->frameWidth(), 0);

    // Eight arrows: the opponent's from x 50, the player's from 690, 112 apart, at y 25.
    ASSERT_EQ(s.strumLineNotes->length(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const auto& arrow = *s.strumLineNotes->members[i];
        EXPECT_DOUBLE_EQ(arrow.x, 50 + 112 * (i % 4) + (i >= 4 ? 640 : 0)) << i;
        EXPECT_DOUBLE_EQ(arrow.y, 25) << i;
    }
    EXPECT_EQ(s.playerStrums->length(), 4u);
}

TEST_F(Customizer, DownscrollPutsTheArrowsAtTheBottom) {
    prepareStart();
    Settings::downscroll.set(true);
    game->start([] { return std::make_shared<GameplayCustomizeState>(); });
    for (const auto& arrow : screen().strumLineNotes->members) EXPECT_DOUBLE_EQ(arrow->y, 555);
}

// The image is caught where it is drawn and its centre follows the pointer, whatever the
// main camera's zoom and scroll; only a release over it stores the place.
TEST_F(Customizer, TheImageFollowsThePointerAndAReleaseOverItIsStored) {
    auto& s = open<GameplayCustomizeState>();
    frames();
    ASSERT_DOUBLE_EQ(s.camHUD->zoom, 1);
    const flixel::FlxPoint start = sickCentre();
    moveTo(start.x, start.y);
    // In the main camera's world the pointer is far from where the image is drawn.
    const flixel::FlxPoint world = FlxG::mouse.getWorldPosition();
    EXPECT_GT(std::abs(world.x - start.x) + std::abs(world.y - start.y), 100);

    button(true, start.x, start.y);
    glideTo(start.x + 120, start.y - 80);
    EXPECT_NEAR(sickCentre().x, start.x + 120, 1e-9);
    EXPECT_NEAR(sickCentre().y, start.y - 80, 1e-9);
    EXPECT_EQ(saved("changedHit"), false);
    button(false, start.x + 120, start.y - 80);
    EXPECT_EQ(saved("changedHit"), true);
    EXPECT_EQ(saved("changedHitX"), s.sick->x);
    EXPECT_EQ(saved("changedHitY"), s.sick->y);
    const double placedX = s.sick->x, placedY = s.sick->y;

    // Grabbed, then moved off and released in one frame: nothing moves, nothing is stored.
    button(true, start.x + 120, start.y - 80);
    button(false, 40, 40);
    EXPECT_DOUBLE_EQ(s.sick->x, placedX);
    EXPECT_DOUBLE_EQ(s.sick->y, placedY);
    EXPECT_EQ(saved("changedHitX"), placedX);

    // Pressed outside, then moved onto it while held: it follows from there.
    button(true, 40, 40);
    moveTo(60, 60);
    EXPECT_DOUBLE_EQ(s.sick->x, placedX);
    moveTo(start.x + 125, start.y - 75);
    EXPECT_NEAR(sickCentre().x, start.x + 125, 1e-9);
    glideTo(start.x + 200, start.y);
    EXPECT_NEAR(sickCentre().x, start.x + 200, 1e-9);
    button(false, start.x + 200, start.y);
    EXPECT_EQ(saved("changedHitX"), s.sick->x);
}

// A placement left by BACK reaches the disk on the options screen's first frame; the
// customiser itself writes nothing.
TEST_F(Customizer, BackLeavesThePlacementForTheOptionsScreenToWrite) {
    auto& s = open<GameplayCustomizeState>();
    frames();
    const flixel::FlxPoint c = sickCentre();
    button(true, c.x, c.y);
    glideTo(c.x + 30, c.y + 30);
    button(false, c.x + 30, c.y + 30);
    const double x = s.sick->x;
    // Nothing flushed it yet.
    EXPECT_FALSE(fs::exists(FlxG::save.filePath()));
    down(FlxKey::ESCAPE);
    frames();
    EXPECT_EQ(sounds("cancelMenu"), 1);
    up(FlxKey::ESCAPE);
    frames();
    EXPECT_FALSE(platform().cursorVisible);
    ASSERT_TRUE(waitFor<OptionsMenu>(2));
    frames();
    EXPECT_EQ(saveFile()["changedHitX"], x);
    EXPECT_EQ(saveFile()["changedHit"], true);
}

// Closing the window writes what the customiser set.
TEST_F(Customizer, ANormalExitWritesThePlacement) {
    openUnderMain<GameplayCustomizeState>();
    frames();
    const flixel::FlxPoint c = sickCentre();
    button(true, c.x, c.y);
    glideTo(c.x - 50, c.y);
    button(false, c.x - 50, c.y);
    const double x = screen().sick->x;
    platform().pushQuit();
    EXPECT_EQ(app->exec(), 0);
    EXPECT_EQ(saveFile()["changedHitX"], x);
    EXPECT_EQ(saveFile()["changedHit"], true);
}

// The next song pops its ratings up where the image was left.
TEST_F(Customizer, TheNextSongShowsItsRatingsAtThePlacedSpot) {
    auto& s = open<GameplayCustomizeState>();
    frames();
    const flixel::FlxPoint c = sickCentre();
    button(true, c.x, c.y);
    glideTo(c.x + 200, c.y + 100);
    button(false, c.x + 200, c.y + 100);
    const double x = s.sick->x, y = s.sick->y;

    PlayState::SONG = playtest::ChartBuilder("Placed").section(true, {{1500, 0}}).build();
    PlayState::songOffset = 0;
    FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
    ASSERT_TRUE(waitFor<PlayState>(1));
    auto& play = current<PlayState>();
    PlayRunner keys;
    keys.setPresses(PlayRunner::perfectPresses(*PlayState::SONG));
    for (int i = 0; i < 2000 && PlayState::sicks == 0; ++i) {
        keys.deliverKeys(platform(), play, FRAME);
        frames();
    }
    ASSERT_EQ(PlayState::sicks, 1);
    const flixel::FlxSprite* rating = nullptr;
    for (const auto& member : play.members) {
        auto sprite = std::dynamic_pointer_cast<flixel::FlxSprite>(member);
        if (sprite && sprite->graphic() && sprite->graphic()->key.ends_with("/sick.png")) rating = sprite.get();
    }
    ASSERT_NE(rating, nullptr);
    // Placed there in the frame of the hit, before it starts to fall.
    EXPECT_DOUBLE_EQ(rating->x, x);
    EXPECT_DOUBLE_EQ(rating->y, y);
}

} // namespace

namespace {

// The characters bop and the cameras pulse on the beats of whatever music the menus left
// playing (102 a minute); the screen never writes the save.
TEST_F(Customizer, BeatsOfTheMenuMusicPulseTheCameras) {
    open<GameplayCustomizeState>();
    FlxG::sound.playMusic(Paths::music("freakyMenu"));
    frames();
    EXPECT_EQ(Conductor::bpm, 102);
    const uint64_t writes = FlxG::save.writeCount();
    LogCapture log;
    int beats = 0;
    for (int i = 0; i < 240 && beats == 0; ++i) {
        frames();
        beats = log.count(": beat");
    }
    ASSERT_EQ(beats, 1);
    // Raised on the beat, then eased once in the same frame.
    EXPECT_NEAR(FlxG::camera->zoom, 0.9 + 0.015 * 0.95, 1e-9);
    EXPECT_NEAR(screen().camHUD->zoom, 1 + 0.01 * 0.95, 1e-9);
    EXPECT_EQ(screen().bf->animation.name(), "idle");
    frames(600);
    EXPECT_GE(log.count(": beat"), 8);
    EXPECT_EQ(FlxG::save.writeCount(), writes);
}

} // namespace
