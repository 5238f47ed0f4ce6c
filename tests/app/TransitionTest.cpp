/*
 * Steps a headless game frame by frame to pin down when state transitions start, end and hand over
 * to the next state. The fixture puts default fades into static fields, starts states that share
 * one journal, and reads the running state's transition between steps. Frame counts assume 120
 * frames a second, so a 1 s fade in takes 120 steps and a 0.7 s fade out takes 84. Two further
 * tests check the diamond tile's pixels and the route of a widget event to the current screen.
 */
#include <gtest/gtest.h>

#include "RecordingState.h"
#include "app/FlxG.h"
#include "app/FlxUIState.h"
#include "app/GraphicTransTileDiamond.h"
#include "platform/headless/HeadlessGame.h"

using namespace flixel;

namespace {

// The game's default fades: black, 1 s in going up, 0.7 s out going down.
class Transitions : public ::testing::Test {
protected:
    // The region starts at -200, -200 and measures 1792 x 1008, so it reaches past the left and
    // top edges of the 1280 x 720 game area and ends at 1592, 808. The defaults must be in place
    // before a test starts its first state.
    void SetUp() override {
        FlxRect region(-200, -200, 1280 * 1.4, 720 * 1.4);
        FlxTransitionableState::defaultTransIn = std::make_shared<TransitionData>(
            TransitionType::FADE, FlxColor::BLACK, 1.0, FlxPoint(0, -1), TransitionTileData{}, region);
        FlxTransitionableState::defaultTransOut = std::make_shared<TransitionData>(
            TransitionType::FADE, FlxColor::BLACK, 0.7, FlxPoint(0, 1), TransitionTileData{}, region);
    }
    // These fields are static and outlive the fixture, so without the reset a later test would
    // inherit fades or unspent skip flags.
    void TearDown() override {
        FlxTransitionableState::defaultTransIn = nullptr;
        FlxTransitionableState::defaultTransOut = nullptr;
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
    }
    std::shared_ptr<RecordingTransState> make(const std::string& name) {
        return std::make_shared<RecordingTransState>(name, journal);
    }
    // The cast is unchecked: the running state must derive from FlxTransitionableState. Call this
    // again after a switch, since an earlier reference still names the old state.
    FlxTransitionableState& current() { return *static_cast<FlxTransitionableState*>(FlxG::state()); }

    // Members are destroyed in reverse order, so the journal outlasts the game declared after it.
    std::vector<std::string> journal;
    HeadlessGame headless;
};

TEST_F(Transitions, FadeInTakesOneSecondOfFrames) {
    headless.start([this] { return make("menu"); });
    ASSERT_TRUE(current().transition().running());
    // Fully covered at the start; the cover leaves upwards, so the bottom clears first.
    EXPECT_DOUBLE_EQ(current().transition().coverAt(640, 360, FlxG::width, FlxG::height), 1);
    headless.step(60);
    const auto& t = current().transition();
    EXPECT_LT(t.coverAt(640, 700, FlxG::width, FlxG::height), t.coverAt(640, 20, FlxG::width, FlxG::height));
    // 60 + 59 = 119 frames leave the fade one frame short of its full second; the next step ends
    // it.
    headless.step(59);
    EXPECT_TRUE(current().transition().running());
    headless.step(1);
    EXPECT_FALSE(current().transition().running());
    EXPECT_DOUBLE_EQ(current().transition().coverAt(640, 20, FlxG::width, FlxG::height), 0);
}

TEST_F(Transitions, FadeOutPlaysBeforeTheSwitch) {
    headless.start([this] { return make("a"); });
    // Lets the fade in finish first, so that the frames counted later belong to the fade out
    // alone.
    headless.step(120);
    auto b = make("b");
    FlxG::switchState(b);
    // Requests during the fade out are ignored: the first one wins.
    FlxG::switchState(make("c"));
    ASSERT_TRUE(current().transition().running());
    EXPECT_EQ(current().transition().currentMode(), TransitionEffect::Mode::OUT);

    // 0.7 s at 120 frames a second is 84 frames; the switch comes on the frame after.
    headless.step(83);
    EXPECT_NE(FlxG::state(), b.get());
    EXPECT_TRUE(current().transition().running());
    headless.step(1);
    EXPECT_NE(FlxG::state(), b.get());
    // After frame 84 the fade is done but the old state is still current. The switch is just
    // pending, and the next step carries it out and starts b's own fade in.
    EXPECT_TRUE(headless.game->switchPending());
    // The finished fade out keeps the screen covered until the switch.
    EXPECT_DOUBLE_EQ(current().transition().coverAt(640, 700, FlxG::width, FlxG::height), 1);
    headless.step(1);
    EXPECT_EQ(FlxG::state(), b.get());
    EXPECT_TRUE(b->transition().running());
    // The journal shows that the refused state was never even created.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "c.create"), 0);
}

TEST_F(Transitions, SkipFlagsAreSpentOnce) {
    headless.start([this] { return make("a"); });
    headless.step(120);
    FlxTransitionableState::skipNextTransOut = true;
    FlxTransitionableState::skipNextTransIn = true;
    auto b = make("b");
    FlxG::switchState(b);
    // With the fade out skipped, one step is enough to switch. The same switch spends both flags,
    // although no fade ran.
    headless.step();
    EXPECT_EQ(FlxG::state(), b.get());
    EXPECT_FALSE(b->transition().running());
    EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
    EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);
    // The next screen fades in again.
    FlxG::switchState(make("c"));
    // 84 frames of fade out and one for the switch bring c in, with its fade in under way.
    headless.step(85);
    EXPECT_TRUE(current().transition().running());
}

TEST_F(Transitions, NoTransitionsSwitchAtOnce) {
    // Clears the fades that SetUp() installed; this has to come before start(), or the first state
    // would fade in.
    FlxTransitionableState::defaultTransIn = nullptr;
    FlxTransitionableState::defaultTransOut = nullptr;
    headless.start([this] { return make("a"); });
    EXPECT_FALSE(current().transition().covering());
    auto b = make("b");
    FlxG::switchState(b);
    headless.step();
    EXPECT_EQ(FlxG::state(), b.get());
}

TEST_F(Transitions, TheCoverIsDrawnOverTheGame) {
    headless.start([this] { return make("a"); });
    headless.platform.nullRenderer.recordVertices = true;
    // Stops halfway through the fade in, while there is still a cover to draw.
    headless.step(60);
    const auto& calls = headless.platform.nullRenderer.calls();
    ASSERT_FALSE(calls.empty());
    // The last call is the cover: plain colour, clipped to the game area.
    const auto& cover = calls.back();
    EXPECT_EQ(cover.state.texture, 0u);
    EXPECT_EQ(cover.state.scissorWidth, FlxG::width);
    EXPECT_GE(cover.quadCount, 1u);
}

TEST(DiamondTile, IsA32PixelDiamond) {
    auto tile = GraphicTransTileDiamond::create();
    ASSERT_EQ(tile->width(), 32);
    ASSERT_EQ(tile->height(), 32);
    EXPECT_EQ(tile->getPixel32(16, 16), 0xFFFFFFFFu);
    // Shifting by 24 leaves the alpha: the corners are transparent, while the middle column is
    // opaque almost to the top edge.
    EXPECT_EQ(tile->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(tile->getPixel32(31, 31) >> 24, 0u);
    EXPECT_EQ(tile->getPixel32(16, 1) >> 24, 255u);
}

class WidgetScreen : public FlxUIState {
public:
    // Keeps the latest event for the test to inspect. The sender is a plain pointer and is not
    // owned.
    void getEvent(const std::string& id, FlxBasic* sender, const std::any&, const std::vector<std::any>&) override {
        lastId = id;
        lastSender = sender;
    }
    std::string lastId;
    FlxBasic* lastSender = nullptr;
};

TEST(UIState, WidgetEventsReachTheScreen) {
    HeadlessGame headless;
    headless.start([] { return std::make_shared<WidgetScreen>(); });
    FlxBasic widget;
    // sendEvent() is static and is given no screen, so it has to find the running state by itself;
    // true means that the event was delivered.
    EXPECT_TRUE(FlxUIState::sendEvent("change_numeric_stepper", &widget));
    auto* screen = static_cast<WidgetScreen*>(FlxG::state());
    EXPECT_EQ(screen->lastId, "change_numeric_stepper");
    EXPECT_EQ(screen->lastSender, &widget);
}

} // namespace
