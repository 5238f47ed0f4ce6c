/*
 * Drives cameras directly through update() with chosen elapsed times and checks scroll, zoom,
 * effects and the camera list. Flash, fade and shake each run on a timer that update() advances,
 * and each takes a callback for its end. The later tests go through FlxG: a state switch cancels
 * running effects, and the front end keeps its list, FlxG::camera and the default draw targets in
 * step.
 */
#include "SpriteTestSupport.h"
#include "display/CameraFrontEnd.h"
#include "display/FlxCamera.h"
#include "display/FlxObject.h"
#include "display/FlxSprite.h"

namespace flixel::test {
namespace {

using CameraTest = SpriteTest;

TEST_F(CameraTest, DefaultsToTheGameAreaAndZoomZeroMeansOne) {
    // The width is set before the camera is built, because the constructor takes its default size
    // from the game area.
    FlxG::width = 1281;
    FlxCamera cam;
    EXPECT_EQ(cam.width, 1281);
    EXPECT_EQ(cam.height, 720);
    EXPECT_DOUBLE_EQ(cam.zoom, 1);
    cam.zoom = 0.9;
    EXPECT_DOUBLE_EQ(cam.zoom, 0.9);
    // Zero is turned into 1 on plain assignment, by name and in the constructor. The += further
    // down therefore starts from 1 and gives 1.015.
    cam.zoom = 0;
    EXPECT_DOUBLE_EQ(cam.zoom, 1);
    EXPECT_TRUE(cam.setProperty("zoom", 0));
    double z = 0;
    EXPECT_TRUE(cam.getProperty("zoom", z));
    EXPECT_DOUBLE_EQ(z, 1);
    cam.zoom += 0.015;
    EXPECT_DOUBLE_EQ(cam.zoom, 1.015);
    FlxCamera zoomed(0, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(zoomed.zoom, 1);
}

TEST_F(CameraTest, TweenablePropertiesByName) {
    FlxCamera cam;
    for (const char* n : {"x", "y", "zoom", "angle", "alpha"}) {
        SCOPED_TRACE(n);
        // 0.5 is valid for all five properties and, being non-zero, is not replaced when it is
        // given to zoom.
        EXPECT_TRUE(cam.setProperty(n, 0.5));
        double out = 0;
        EXPECT_TRUE(cam.getProperty(n, out));
        EXPECT_DOUBLE_EQ(out, 0.5);
    }
}

// Follow lerp is a fraction of the remaining distance per update, whatever the elapsed time.
TEST_F(CameraTest, FollowLerpIsAPerUpdateFractionOfTheRemainingDistance) {
    FlxCamera cam;
    auto target = std::make_shared<FlxObject>(1000, 500, 1, 1);
    cam.follow(target, FlxCameraFollowStyle::LOCKON, 0.5);
    // LOCKON puts the 1 x 1 target in the middle of the view.
    const double goalX = 1000 - (1280 - 1) / 2.0, goalY = 500 - (720 - 1) / 2.0;
    // The goal is (360.5, 140.5), so half the way from 0 is (180.25, 70.25). The next two updates
    // halve what remains, to x = 270.375 and 315.4375, although one has 0.5 s elapsed and the
    // other 0.
    cam.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(cam.scroll.x, goalX * 0.5);
    EXPECT_DOUBLE_EQ(cam.scroll.y, goalY * 0.5);
    cam.update(0.5);
    EXPECT_DOUBLE_EQ(cam.scroll.x, goalX * 0.75);
    cam.update(0);
    EXPECT_DOUBLE_EQ(cam.scroll.x, goalX * 0.875);

    // A null target stops following; the scroll stays put.
    cam.target = nullptr;
    // The old target is moved so that a camera still following it would be caught by the unchanged
    // scroll.
    target->x = 0;
    cam.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(cam.scroll.x, goalX * 0.875);

    // Lerp 1 (and the default) snaps.
    cam.follow(target);
    cam.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(cam.scroll.x, 0 - (1280 - 1) / 2.0);
}

TEST_F(CameraTest, FocusOnCentresThePoint) {
    FlxCamera cam;
    // The point lands in the middle of the 1280 x 720 view, which makes the scroll (-240, -60).
    cam.focusOn({400, 300});
    EXPECT_EQ(cam.scroll, FlxPoint(400 - 640, 300 - 360));
}

TEST_F(CameraTest, UnforcedFlashIsIgnoredWhileOneIsFading) {
    FlxCamera cam;
    int done = 0;
    cam.flash(FlxColor::WHITE, 1, [&] { ++done; });
    cam.update(0.5);
    EXPECT_NEAR(cam.flashOpacity(), 0.5, 1e-9);
    int other = 0;
    // Without the force flag the whole call is dropped, its callback included: the opacity stays
    // at 0.5 and other is still 0 at the end.
    cam.flash(FlxColor::RED, 1, [&] { ++other; });
    EXPECT_NEAR(cam.flashOpacity(), 0.5, 1e-9);
    // 0.5 + 0.6 s passes the 1 s length, so the flash ends and its callback runs once.
    cam.update(0.6);
    EXPECT_FALSE(cam.flashActive());
    EXPECT_EQ(done, 1);
    EXPECT_EQ(other, 0);

    // Forced: restarts at full strength, and the old callback is replaced.
    cam.flash(FlxColor::WHITE, 1, [&] { ++done; });
    cam.update(0.5);
    cam.flash(FlxColor::RED, 2, [&] { ++other; }, true);
    EXPECT_DOUBLE_EQ(cam.flashOpacity(), 1);
    // done stays at 1, because the forced flash took over before the replaced one could finish.
    cam.update(2.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(other, 1);
}

TEST_F(CameraTest, FadeOutHoldsTheColourAndFadeInClearsIt) {
    FlxCamera cam;
    int done = 0;
    // With false the colour's opacity climbs from 0 to 1 and is held there after the end; with
    // true, further down, it falls back to 0.
    cam.fade(FlxColor::BLACK, 0.5, false, [&] { ++done; });
    cam.update(0.25);
    EXPECT_NEAR(cam.fadeOpacity(), 0.5, 1e-5);
    cam.fade(FlxColor::WHITE, 0.1);  // ignored: one is running
    // 0.25 + 0.3 s passes the 0.5 s length. The first fade's callback running once shows that the
    // white fade did not replace it.
    cam.update(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(cam.fadeOpacity(), 1);
    cam.fade(FlxColor::BLACK, 0.5, true);
    cam.update(0.6);
    EXPECT_DOUBLE_EQ(cam.fadeOpacity(), 0);
}

TEST_F(CameraTest, ShakeOffsetsWithinTheIntensityThenStops) {
    FlxCamera cam;
    int done = 0;
    cam.shake(0.05, 0.1, [&] { ++done; });
    // Five steps of 0.01 s stay inside the 0.1 s shake. The bound is the intensity times the view
    // size: 64 pixels across and 36 down.
    for (int i = 0; i < 5; ++i) {
        cam.update(0.01);
        EXPECT_LE(std::abs(cam.shakeOffset().x), 0.05 * 1280);
        EXPECT_LE(std::abs(cam.shakeOffset().y), 0.05 * 720);
    }
    cam.update(0.1);
    EXPECT_FALSE(cam.shakeActive());
    EXPECT_EQ(cam.shakeOffset(), FlxPoint(0, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(CameraTest, StateSwitchCancelsEffectsAndTheirCallbacks) {
    auto cam = FlxG::camera;
    int called = 0;
    cam->fade(FlxColor::BLACK, 1, false, [&] { ++called; });
    cam->flash(FlxColor::WHITE, 1, [&] { ++called; });
    cam->shake(0.1, 1, [&] { ++called; });
    FlxG::preStateSwitch.dispatch();
    EXPECT_FALSE(cam->fadeActive());
    EXPECT_FALSE(cam->flashActive());
    EXPECT_FALSE(cam->shakeActive());
    // Two seconds outlast all three effects, so a callback that had survived the switch would run
    // here.
    cam->update(2);
    EXPECT_EQ(called, 0);
}

TEST_F(CameraTest, FrontEndResetAddRemove) {
    auto game = std::make_shared<FlxCamera>();
    auto hud = std::make_shared<FlxCamera>();
    FlxG::cameras.reset(game);
    EXPECT_EQ(FlxG::camera, game);
    ASSERT_EQ(FlxCamera::defaultCameras.size(), 1u);
    FlxG::cameras.add(hud);
    ASSERT_EQ(FlxG::cameras.list.size(), 2u);
    EXPECT_EQ(FlxG::cameras.list.back(), hud);
    // Added with the default flag: objects with no cameras draw on it too.
    EXPECT_EQ(FlxCamera::defaultCameras.size(), 2u);
    FlxCamera::defaultCameras = {game};

    FlxG::cameras.setBgColor(0xFF112233);
    EXPECT_EQ(game->bgColor.value, 0xFF112233u);
    EXPECT_EQ(FlxG::cameras.bgColor().value, 0xFF112233u);

    // Removing a camera that is not in the list changes nothing.
    FlxG::cameras.remove(std::make_shared<FlxCamera>());
    EXPECT_EQ(FlxG::cameras.list.size(), 2u);
    // Removing the main camera destroys it and moves FlxG::camera on to the one left in the list.
    // The default targets held just the removed camera and end up empty; the HUD is not put in its
    // place.
    FlxG::cameras.remove(game);
    EXPECT_EQ(FlxG::camera, hud);
    EXPECT_TRUE(FlxCamera::defaultCameras.empty());
    EXPECT_TRUE(game->isDestroyed());

    auto fresh = FlxG::cameras.reset();
    EXPECT_TRUE(hud->isDestroyed());
    EXPECT_EQ(FlxG::cameras.list.size(), 1u);
    EXPECT_EQ(FlxG::camera, fresh);
}

} // namespace
} // namespace flixel::test
