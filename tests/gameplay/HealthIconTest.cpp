/*
 * Checks which cell of the icon sheet HealthIcon shows for an id, and how setFace switches between
 * the normal cell (0) and the losing one (1). It also covers mirroring for the player, ids without
 * an icon, and an icon that places itself beside another sprite on update().
 */
#include <gtest/gtest.h>

#include <memory>

#include "GameplayTestSupport.h"
#include "HealthIcon.h"

namespace {

class HealthIconTest : public ::testing::Test {
protected:
    void SetUp() override { gameplaytest::resetWorld(); }
};

TEST_F(HealthIconTest, IdsPickTheirCellsAndThePlayersFacesAreMirrored) {
    struct Case {
        const char* id;
        int normal;
        int losing;
        bool antialiasing;
    };
    // Ids whose two numbers are equal have a single cell, so setFace changes nothing visible: "gf"
    // stays on 16, while "dad" goes 12, 13 and back to 12.
    const Case cases[] = {
        {"bf", 0, 1, true},           {"shadow", 0, 1, true},       {"spooky", 2, 3, true},
        {"dad", 12, 13, true},        {"bf-old", 14, 15, true},     {"gf", 16, 16, true},
        {"gf-pixel", 16, 16, false},  {"parents-christmas", 17, 18, true},
        {"bf-pixel", 21, 21, false},  {"senpai-angry", 22, 22, false}, {"spirit", 23, 23, false},
        {"tavishe-dark", 30, 31, true}, {"ulvo", 32, 33, true},     {"tavishe-lucifer", 34, 35, true},
        {"bonus", 36, 37, true},
    };
    for (const Case& c : cases) {
        for (bool player : {false, true}) {
            HealthIcon icon(c.id, player);
            ASSERT_NE(icon.animation.curAnim, nullptr) << c.id;
            EXPECT_EQ(icon.animation.curAnim->flipX, player) << c.id;
            EXPECT_EQ(icon.antialiasing, c.antialiasing) << c.id;
            EXPECT_EQ(icon.animation.frameIndex(), c.normal) << c.id;
            icon.setFace(1);
            EXPECT_EQ(icon.animation.frameIndex(), c.losing) << c.id;
            // Faces never advance by themselves.
            icon.update(1);
            EXPECT_EQ(icon.animation.frameIndex(), c.losing) << c.id;
            icon.setFace(0);
            EXPECT_EQ(icon.animation.frameIndex(), c.normal) << c.id;
        }
    }

    // Every icon carries every id, so users can switch later.
    HealthIcon icon;
    EXPECT_EQ(icon.animation.name(), "bf");
    EXPECT_FALSE(icon.animation.curAnim->flipX);
    // The default icon can play another id's animation directly, and then shows that id's normal
    // cell.
    icon.animation.play("bf-old");
    EXPECT_EQ(icon.animation.frameIndex(), 14);
}

// A known id at the start of the name is not enough: "dad-but-not" does not fall back to "dad".
// With no current animation, setFace and update must leave the icon on cell 0.
TEST_F(HealthIconTest, AnUnknownIdHasNoAnimationAndShowsCellZero) {
    HealthIcon icon("dad-but-not", true);
    EXPECT_EQ(icon.animation.curAnim, nullptr);
    EXPECT_EQ(icon.animation.frameIndex(), 0);
    EXPECT_TRUE(icon.antialiasing);
    icon.setFace(1);
    icon.update(0.1);
    EXPECT_EQ(icon.animation.frameIndex(), 0);
}

TEST_F(HealthIconTest, FollowsItsTracker) {
    HealthIcon icon("ulvo");
    auto text = std::make_shared<flixel::FlxSprite>(100, 200);
    // The width is set by hand because the sprite has no image. The icon then sits 10 px right of
    // its right edge and 30 px higher: 100 + 300 + 10 = 410 and 200 - 30 = 170.
    text->width = 300;
    icon.sprTracker = text;
    icon.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(icon.x, 410);
    EXPECT_DOUBLE_EQ(icon.y, 170);
    EXPECT_EQ(icon.scrollFactor, flixel::FlxPoint(0, 0));
}

} // namespace
