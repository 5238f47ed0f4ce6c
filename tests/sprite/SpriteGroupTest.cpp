/*
 * Checks how a group passes its position, tint, alpha, cameras and kill on to its members. Setters
 * reach members at once, while plain field writes wait for the next update or draw, so the tests
 * check the two routes separately. Members hold absolute coordinates: adding applies the group's
 * offset and removing takes it off.
 */
#include "SpriteTestSupport.h"
#include "display/FlxSpriteGroup.h"

namespace flixel::test {
namespace {

using SpriteGroupTest = SpriteTest;

// Makes a sprite with a graphic of the given size, so that it has bounds to measure and a quad to
// draw.
std::shared_ptr<FlxSprite> box(double x, double y, int w = 10, int h = 10) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h);
    return s;
}

TEST_F(SpriteGroupTest, AddOffsetsByTheGroupAndMovingTheGroupMovesMembers) {
    FlxSpriteGroup group(100, 50);
    auto a = group.add(box(10, 5));
    EXPECT_DOUBLE_EQ(a->x, 110);
    EXPECT_DOUBLE_EQ(a->y, 55);

    // The member keeps its offset of 10 from the group: 200 + 10 = 210, with no update in between.
    group.setX(200);
    EXPECT_DOUBLE_EQ(a->x, 210);
    group.setPosition(0, 0);
    EXPECT_DOUBLE_EQ(a->x, 10);
    EXPECT_DOUBLE_EQ(a->y, 5);

    // Direct writes (motion, tweens, screenCenter) reach the members at the next update.
    group.x = 300;
    group.y += 1;
    group.update(0);
    EXPECT_DOUBLE_EQ(a->x, 310);
    EXPECT_DOUBLE_EQ(a->y, 6);
    // Setting by name acts like the setter: the member is back at 10 before another update runs.
    EXPECT_TRUE(group.setProperty("x", 0));
    EXPECT_DOUBLE_EQ(a->x, 10);

    group.velocity.x = 100;
    // The group moves 100 * 0.5 = 50 and the member follows within the same update, from 10 to 60.
    group.update(0.5);
    EXPECT_DOUBLE_EQ(a->x, 60);
}

TEST_F(SpriteGroupTest, SizeIsTheMembersBoundingBox) {
    FlxSpriteGroup group(0, 0);
    EXPECT_DOUBLE_EQ(group.width, 0);
    group.add(box(0, 0, 10, 10));
    auto b = group.add(box(40, 20, 30, 5));
    // The second box sets the far edges: 40 + 30 = 70 across and 20 + 5 = 25 down.
    EXPECT_DOUBLE_EQ(group.width, 70);
    EXPECT_DOUBLE_EQ(group.height, 25);
    group.remove(b, true);
    EXPECT_DOUBLE_EQ(group.width, 10);
}

TEST_F(SpriteGroupTest, ColourAndAlphaApplyToMembers) {
    FlxSpriteGroup group;
    auto a = group.add(box(0, 0));
    group.setColor(0xFFEA71FD);
    EXPECT_EQ(a->color.value, 0xFFEA71FDu);
    group.setAlpha(0.6);
    EXPECT_DOUBLE_EQ(a->alpha, 0.6);
    group.setAlpha(1);
    EXPECT_DOUBLE_EQ(a->alpha, 1);
    // Down to 0 and back up does not leave the members invisible.
    group.setAlpha(0);
    // Scaling members by new over old alpha has no usable ratio when the old value is 0, hence
    // this case.
    group.setAlpha(1);
    EXPECT_DOUBLE_EQ(a->alpha, 1);
    group.alpha = 0.5;
    // No update runs here, so the draw itself must carry the written alpha to the member.
    group.draw();
    EXPECT_DOUBLE_EQ(a->alpha, 0.5);
    // A member added to a faded group takes the group's alpha.
    auto b = group.add(box(0, 0));
    EXPECT_DOUBLE_EQ(b->alpha, 0.5);
}

TEST_F(SpriteGroupTest, RemoveOfANonMemberIsANoOpAndRemoveRestoresCoordinates) {
    FlxSpriteGroup group(100, 100);
    auto outsider = box(5, 5);
    group.remove(outsider);
    // Taking the group's offset off a sprite that never received it would give 5 - 100 = -95.
    EXPECT_DOUBLE_EQ(outsider->x, 5);
    auto a = group.add(box(5, 5));
    group.remove(a);
    EXPECT_DOUBLE_EQ(a->x, 5);
    // Without the second argument, remove leaves a null slot and the length stays 1; the assert
    // also guards the index below.
    ASSERT_EQ(group.length(), 1u);
    EXPECT_EQ(group.members[0], nullptr);
    // The hole is filled by the next add.
    auto b = group.add(box(0, 0));
    EXPECT_EQ(group.members[0], b);
}

TEST_F(SpriteGroupTest, KillUpdateAndDrawInMemberOrderSkippingDestroyed) {
    FlxSpriteGroup group;
    auto a = group.add(box(0, 0));
    auto b = group.add(box(20, 0));
    auto c = group.add(box(40, 0));
    // The destroyed sprite stays in the group, so update, draw and kill must each step over it.
    b->destroy();
    drawFrame({&group});
    ASSERT_EQ(renderer().lastFrameQuads, 2u);
    // Member order is draw order: a's quad comes first.
    EXPECT_FLOAT_EQ(renderer().vertices()[0].x, 0);
    // A quad has four vertices, so index 4 starts the second quad, which is c's at 40 and not b's
    // at 20.
    EXPECT_FLOAT_EQ(renderer().vertices()[4].x, 40);

    a->velocity.x = 10;
    group.update(1);
    EXPECT_DOUBLE_EQ(a->x, 10);

    group.kill();
    EXPECT_FALSE(a->alive);
    EXPECT_FALSE(c->exists);
    drawFrame({&group});
    EXPECT_EQ(renderer().lastFrameQuads, 0u);
}

TEST_F(SpriteGroupTest, CamerasPassToMembers) {
    auto hud = FlxG::cameras.add(std::make_shared<FlxCamera>(), false);
    FlxSpriteGroup group;
    // Set before the add, so the new member has to pick the cameras up on joining.
    group.setCameras({hud});
    auto a = group.add(box(0, 0));
    ASSERT_EQ(a->cameras.size(), 1u);
    EXPECT_EQ(a->cameras[0], hud);
}

} // namespace
} // namespace flixel::test
