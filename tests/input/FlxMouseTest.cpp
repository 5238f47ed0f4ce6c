/*
 * Checks where the pointer lands in the world seen through a camera, what it overlaps there, and
 * how buttons and wheel are counted per frame. Each position test installs its own camera as
 * FlxG's current one before sending the mouse event, since the world position is worked out from
 * that camera.
 */
#include <gtest/gtest.h>

#include <memory>

#include "InputTestSupport.h"
#include "display/FlxCamera.h"
#include "display/FlxObject.h"

using namespace flixel;
using namespace inputtest;

namespace {

class Mouse : public InputTest {};

TEST_F(Mouse, WorldPositionUnderZoomAndScroll) {
    struct Row {
        double camX, camY, zoom, scrollX, scrollY;
        double windowX, windowY;
        double worldX, worldY;
    };
    // The expected world point is (window - camera position - half the view) / zoom + half the
    // view + scroll. For window 0 at zoom 2 and scroll 100, x is (0 - 640) / 2 + 640 + 100 = 420.
    const Row rows[] = {
        {0, 0, 1, 0, 0, 100, 50, 100, 50},
        {0, 0, 1, 30, -20, 100, 50, 130, 30},
        // Zoom 2 around the centre of a 1280 x 720 view: the centre stays, corners move in.
        {0, 0, 2, 0, 0, 640, 360, 640, 360},
        {0, 0, 2, 0, 0, 0, 0, 320, 180},
        {0, 0, 2, 100, 50, 0, 0, 420, 230},
        {0, 0, 0.5, 0, 0, 0, 0, -640, -360},
        // A camera placed at (100, 0) in the game area.
        {100, 0, 1, 0, 0, 150, 10, 50, 10},
    };
    for (const Row& r : rows) {
        auto camera = std::make_shared<FlxCamera>(r.camX, r.camY, 1280, 720, r.zoom);
        camera->scroll.set(r.scrollX, r.scrollY);
        FlxG::camera = camera;
        frame({mouseEvent(InputEventType::MouseMove, r.windowX, r.windowY)});
        EXPECT_DOUBLE_EQ(FlxG::mouse.x(), r.worldX) << "zoom " << r.zoom << " at " << r.windowX;
        EXPECT_DOUBLE_EQ(FlxG::mouse.y(), r.worldY) << "zoom " << r.zoom << " at " << r.windowY;
        EXPECT_DOUBLE_EQ(FlxG::mouse.screenX(), r.windowX);
        FlxPoint screen = FlxG::mouse.getScreenPosition(camera.get());
        // The screen position takes in the zoom and the camera's place but not its scroll; adding
        // the scroll gives the world point.
        EXPECT_DOUBLE_EQ(screen.x + r.scrollX, r.worldX);
    }
}

TEST_F(Mouse, OverlapsInTheCameraWorld) {
    auto camera = std::make_shared<FlxCamera>(0, 0, 1280, 720, 2);
    camera->scroll.set(100, 50);
    FlxG::camera = camera;
    // Window (0, 0) is world (420, 230) on this camera.
    frame({mouseEvent(InputEventType::MouseMove, 0, 0)});
    auto sprite = std::make_shared<FlxObject>(400, 200, 50, 50);
    // The object covers 400 to 450 by 200 to 250, which holds (420, 230).
    EXPECT_TRUE(FlxG::mouse.overlaps(*sprite));
    // With no scrolling the object sits at (400, 200) of the view, the pointer at (320, 180).
    sprite->scrollFactor.set(0, 0);
    EXPECT_FALSE(FlxG::mouse.overlaps(*sprite));
    // Now it covers 300 to 350 by 160 to 210 of the view, around the pointer at (320, 180).
    sprite->setPosition(300, 160);
    EXPECT_TRUE(FlxG::mouse.overlaps(*sprite));

    FlxTypedGroup<FlxObject> group;
    auto far = std::make_shared<FlxObject>(0, 0, 10, 10);
    group.add(far);
    EXPECT_FALSE(FlxG::mouse.overlaps(group));
    // Covers 410 to 430 by 220 to 240. One member under the pointer is enough for the group.
    auto near = std::make_shared<FlxObject>(410, 220, 20, 20);
    group.add(near);
    EXPECT_TRUE(FlxG::mouse.overlaps(group));
    // A member that no longer exists is passed over, though it is still in the group.
    near->exists = false;
    EXPECT_FALSE(FlxG::mouse.overlaps(group));
}

TEST_F(Mouse, ButtonsAndWheelPerFrame) {
    frame({mouseEvent(InputEventType::MouseDown, 0, 0, FlxMouse::LEFT), mouseEvent(InputEventType::MouseWheel, 0, 1),
           mouseEvent(InputEventType::MouseWheel, 0, 2), mouseEvent(InputEventType::MouseDown, 0, 0, FlxMouse::RIGHT)});
    EXPECT_TRUE(FlxG::mouse.justPressed());
    EXPECT_TRUE(FlxG::mouse.button(FlxMouse::RIGHT).justPressed());
    // Wheel steps within a frame add up, 1 + 2 = 3, and the count starts again at zero in the next
    // frame.
    EXPECT_EQ(FlxG::mouse.wheel(), 3);
    frame({mouseEvent(InputEventType::MouseWheel, 0, -1)});
    EXPECT_TRUE(FlxG::mouse.pressed());
    EXPECT_FALSE(FlxG::mouse.justPressed());
    EXPECT_EQ(FlxG::mouse.wheel(), -1);
    frame({mouseEvent(InputEventType::MouseUp, 0, 0, FlxMouse::LEFT)});
    EXPECT_TRUE(FlxG::mouse.justReleased());
    EXPECT_EQ(FlxG::mouse.wheel(), 0);
    // A button the mouse does not have is ignored.
    frame({mouseEvent(InputEventType::MouseDown, 0, 0, 7)});
}

} // namespace
