/*
 * Runs scripted steps against FlxAnimationController and checks the frame shown, the finished flag
 * and the callbacks. A table covers timing, and separate tests cover callbacks that change the
 * animation, replacing and filtering frame lists, prefix lookups on a growing collection, and an
 * animation that outlives its controller. Two numbers must be kept apart throughout: curFrame is a
 * position in the animation's own list, while frameIndex is an index into the whole collection.
 */
#include <gtest/gtest.h>

#include "display/FlxAnimationController.h"
#include "display/FlxTileFrames.h"

using namespace flixel;

namespace {

// Cuts a one-row image into 2x2 cells: grid(6) is 12 pixels wide and has frames 0 to 5. The pixel
// content plays no part in these tests.
std::shared_ptr<FlxFramesCollection> grid(int cells) {
    auto graphic = FlxGraphic::fromBitmapData(std::make_shared<BitmapData>(cells * 2, 2));
    return FlxTileFrames::fromGraphic(graphic, 2, 2);
}

// One call to make on the controller. The kind decides which fields are read: PLAY takes name,
// force, reversed and frame, UPDATE takes elapsed, and SET_FRAME takes frame.
struct Step {
    enum Kind { PLAY, UPDATE, SET_FRAME } kind;
    std::string name = "a";
    double elapsed = 0;
    bool force = false;
    bool reversed = false;
    int frame = 0;
};

// The values are matched to the fields of Step by position, so reordering those fields means
// changing these three helpers too.
Step play(const std::string& name, bool force = false, bool reversed = false, int frame = 0) {
    return {Step::PLAY, name, 0, force, reversed, frame};
}
// Fields left out of the braces keep the defaults given in Step.
Step update(double elapsed) { return {Step::UPDATE, "", elapsed}; }
Step setFrame(int frame) { return {Step::SET_FRAME, "", 0, false, false, frame}; }

// One case: fps, looped and frames describe the animation "a", the steps run in order, and the
// last three fields say what must hold afterwards.
struct TimingRow {
    const char* what;
    double fps;
    bool looped;
    int frames;
    std::vector<Step> steps;
    // Expected curAnim name ("" for none), position within the animation, finished flag.
    const char* anim;
    int curFrame;
    bool finished;
};

// A one-shot animation finishes only when its last frame has had its full time: three frames at 10
// fps stand unfinished on position 2 at 0.2 s and finish at 0.3 s. Played in reverse, the start
// frame counts from the end, so 1 of 4 frames gives 4 - 1 - 1 = 2. setCurFrame clamps a one-shot
// animation and wraps a loop, where 4 on three frames gives 1.
TEST(FlxAnimationControllerTest, TimingTable) {
    // At 10 fps a frame lasts 0.1 s, so 0.05 + 0.05 + 0.125 = 0.225 s passes two frames and
    // carries 0.025 s. At 24 fps, five updates of 1/120 s add up to exactly one frame time, so
    // rounding must not hold back the step to 1. The huge update passes 1e9 + 1 frames, and since
    // 1e9 divides by 4 the loop ends on 1.
    const TimingRow rows[] = {
        {"advances at the frame rate", 10, true, 4, {play("a"), update(0.1), update(0.1), update(0.1)}, "a", 3, false},
        {"carries the remainder", 10, true, 4, {play("a"), update(0.05), update(0.05), update(0.125)}, "a", 2, false},
        {"one long update passes several frames", 10, false, 5, {play("a"), update(0.35)}, "a", 3, false},
        {"120 Hz updates at 24 fps", 24, true, 4, {play("a"), update(1 / 120.0), update(1 / 120.0), update(1 / 120.0),
                                                    update(1 / 120.0), update(1 / 120.0)}, "a", 1, false},
        {"looping wraps", 10, true, 3, {play("a"), update(0.3)}, "a", 0, false},
        {"a huge update on a loop stays in range", 1, true, 4, {play("a"), update(1e9 + 1)}, "a", 1, false},
        {"last frame is held one frame time", 10, false, 3, {play("a"), update(0.2)}, "a", 2, false},
        {"non-looping stops on its last frame", 10, false, 3, {play("a"), update(0.3), update(5)}, "a", 2, true},
        {"forced restart at a frame", 10, false, 5, {play("a"), update(0.3), play("a", true, false, 1)}, "a", 1, false},
        {"forced frame beyond the end clamps", 10, false, 5, {play("a"), play("a", true, false, 10)}, "a", 4, false},
        {"unforced play does not restart", 10, true, 5, {play("a"), update(0.2), play("a")}, "a", 2, false},
        {"unforced play of a finished animation restarts", 10, false, 2, {play("a"), update(1), play("a")}, "a", 0, false},
        {"another animation starts from its beginning", 10, true, 5,
         {play("a"), update(0.2), play("b"), play("a")}, "a", 0, false},
        {"reversed starts at the end", 10, false, 4, {play("a", false, true), update(0.1)}, "a", 2, false},
        {"reversed frame counts from the end", 10, false, 4, {play("a", true, true, 1)}, "a", 2, false},
        {"reversed finishes on the first frame", 10, false, 4, {play("a", false, true), update(1)}, "a", 0, true},
        {"reversed loop wraps to the end", 10, true, 3, {play("a", false, true), update(0.3)}, "a", 2, false},
        {"fps 0 never advances", 0, false, 3, {play("a"), update(10)}, "a", 0, false},
        {"fps 0 frame set by hand", 0, false, 3, {play("a"), setFrame(1), update(10)}, "a", 1, false},
        {"curFrame clamps when not looped", 0, false, 1, {play("a"), setFrame(1)}, "a", 0, false},
        {"curFrame wraps when looped", 0, true, 3, {play("a"), setFrame(4)}, "a", 1, false},
        {"unknown name plays nothing", 10, true, 3, {play("nope")}, "", 0, true},
        {"unknown name keeps the current one", 10, true, 3, {play("a"), update(0.1), play("nope"), update(0.1)}, "a", 2, false},
    };
    for (const TimingRow& row : rows) {
        SCOPED_TRACE(row.what);
        FlxAnimationController anim;
        anim.setFrames(grid(12));
        // Frames 2.. so positions and collection indices differ.
        std::vector<int> frames;
        // The longest row has five frames, so the indices reach 6 at most and lie inside the 12
        // cells; none is filtered out by add.
        for (int i = 0; i < row.frames; ++i) frames.push_back(2 + i);
        anim.add("a", frames, row.fps, row.looped);
        // Here for the row that switches to another animation and back.
        anim.add("b", {0, 1}, 10, true);
        for (const Step& step : row.steps) {
            switch (step.kind) {
            case Step::PLAY: anim.play(step.name, step.force, step.reversed, step.frame); break;
            case Step::UPDATE: anim.update(step.elapsed); break;
            // This goes straight to the current animation, so a row needs a successful play before
            // its first SET_FRAME step.
            case Step::SET_FRAME: anim.curAnim->setCurFrame(step.frame); break;
            }
        }
        EXPECT_EQ(anim.name(), row.anim);
        // Without a current animation the controller shows frame 0 of the collection and counts as
        // finished. The continue below keeps the null pointer from being used.
        if (!anim.curAnim) {
            EXPECT_EQ(anim.frameIndex(), 0);
            EXPECT_TRUE(anim.finished());
            continue;
        }
        EXPECT_EQ(anim.curAnim->curFrame(), row.curFrame);
        EXPECT_EQ(anim.curAnim->finished, row.finished);
        // Ties the position to the collection: position 3 of "a" is index 5, because its list
        // begins at 2.
        EXPECT_EQ(anim.frameIndex(), anim.curAnim->frames[static_cast<size_t>(row.curFrame)]);
    }
}

// The frame callback gets the position and the collection index, so the list {3, 4, 5} is reported
// as {0, 3}, {1, 4} and {2, 5}.
TEST(FlxAnimationControllerTest, CallbacksFirePerFrameAndFinishOnce) {
    FlxAnimationController anim;
    anim.setFrames(grid(6));
    anim.add("a", {3, 4, 5}, 10, false);
    std::vector<std::pair<int, int>> shown;
    int finishes = 0;
    anim.callback = [&](const std::string& name, int number, int index) {
        EXPECT_EQ(name, "a");
        shown.emplace_back(number, index);
    };
    anim.finishCallback = [&](const std::string& name) {
        EXPECT_EQ(name, "a");
        ++finishes;
    };
    anim.play("a");
    // One second is far more than the 0.3 s the animation needs, yet the frames it skips over are
    // still reported one by one. The second update comes after the end and must add neither a
    // frame nor another finish.
    anim.update(1);
    anim.update(1);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{0, 3}, {1, 4}, {2, 5}}));
    EXPECT_EQ(finishes, 1);
}

TEST(FlxAnimationControllerTest, CallbackThatPlaysAnotherAnimationStopsTheOldOne) {
    FlxAnimationController anim;
    anim.setFrames(grid(6));
    anim.add("a", {0, 1, 2}, 10, false);
    anim.add("b", {4, 5}, 10, true);
    // This runs inside the update of "a", so the current animation changes while that update is
    // still under way.
    anim.finishCallback = [&](const std::string& name) {
        if (name == "a") anim.play("b");
    };
    anim.play("a");
    // 0.3 s finishes "a" (after its last frame's time), then "b" has been started fresh.
    anim.update(0.35);
    EXPECT_EQ(anim.name(), "b");
    EXPECT_EQ(anim.curAnim->curFrame(), 0);
    EXPECT_EQ(anim.frameIndex(), 4);
    // Replacing the current animation from a callback is safe too.
    anim.callback = [&](const std::string&, int, int) { anim.add("b", {1}, 10, true); };
    // 0.1 s is one frame at 10 fps, so "b" moves on and the callback replaces it in the middle of
    // its own update.
    anim.update(0.1);
    EXPECT_EQ(anim.getByName("b")->frames, std::vector<int>{1});
}

TEST(FlxAnimationControllerTest, AnimationsAreReplacedSwappedAndFiltered) {
    FlxAnimationController anim;
    anim.setFrames(grid(8));
    EXPECT_EQ(anim.frameIndex(), 0);
    EXPECT_EQ(anim.curAnim, nullptr);

    // Indices outside the collection are left out; nothing left means nothing added.
    anim.add("left", {1, 99, -1, 2}, 24, false, true);
    anim.add("empty", {50});
    // Of {1, 99, -1, 2} only 1 and 2 lie within the eight cells, and they keep their order.
    EXPECT_EQ(anim.getByName("left")->frames, (std::vector<int>{1, 2}));
    EXPECT_FALSE(anim.exists("empty"));

    anim.add("right", {5, 6}, 24, false);
    anim.play("left");
    EXPECT_TRUE(anim.flipX());
    // Exchanging frame lists (the player's mirrored singers): the name now shows the other frames.
    std::swap(anim.getByName("left")->frames, anim.getByName("right")->frames);
    // Force is needed because "left" is already current and an unforced play would let it run on.
    // The swapped list starts with 5.
    anim.play("left", true);
    EXPECT_EQ(anim.frameIndex(), 5);

    // Adding an existing name replaces it; the old one plays on until something is played.
    anim.add("left", {7}, 24, false);
    EXPECT_EQ(anim.getByName("left")->frames, std::vector<int>{7});
    EXPECT_EQ(anim.frameIndex(), 5);
    // An unforced play is enough although the name is the same, since the animation still running
    // is the replaced one. The new one was added without a flip, so flipX changes with it.
    anim.play("left");
    EXPECT_EQ(anim.frameIndex(), 7);
    EXPECT_FALSE(anim.flipX());

    anim.appendByIndices("left", "", {0, 3}, "");
    // The empty prefix and postfix leave the bare numbers to match, and cells 0 and 3 go behind
    // the existing 7.
    EXPECT_EQ(anim.getByName("left")->frames, (std::vector<int>{7, 0, 3}));
    // Appending to an unknown name does nothing; it does not create the animation.
    anim.append("nope", {1});
    EXPECT_FALSE(anim.exists("nope"));
    EXPECT_EQ(anim.getNameList(), (std::vector<std::string>{"left", "right"}));

    // New frames drop every animation and show frame 0; no frames at all show nothing.
    anim.setFrames(grid(3));
    EXPECT_EQ(anim.curAnim, nullptr);
    EXPECT_TRUE(anim.getNameList().empty());
    EXPECT_EQ(anim.frameIndex(), 0);
    anim.setFrameIndex(10);
    // Clamped, not wrapped: 10 on three frames gives the last index 2, where wrapping would give
    // 1.
    EXPECT_EQ(anim.frameIndex(), 2);
    anim.setFrames(nullptr);
    // -1 stands for no frame at all, and the update that follows has to cope with that.
    EXPECT_EQ(anim.frameIndex(), -1);
    anim.update(1);
}

// Prefix answers are kept per collection: they must follow frames added later and never be
// changed through an animation made from them.
TEST(FlxAnimationControllerTest, PrefixAnswersFollowTheCollection) {
    // A null graphic will do, since these lookups work on frame names.
    auto frames = std::make_shared<FlxFramesCollection>(nullptr, FlxFrameCollectionType::ATLAS);
    auto frame = [](const std::string& name) {
        FlxFrame f;
        f.name = name;
        return f;
    };
    // Added in the wrong order on purpose: idle0000 sits at index 1 and must come out first.
    frames->addFrame(frame("idle0001"));
    frames->addFrame(frame("idle0000"));
    FlxAnimationController anim;
    anim.setFrames(frames);
    anim.addByPrefix("idle", "idle");
    EXPECT_EQ(anim.getByName("idle")->frames, (std::vector<int>{1, 0}));
    // Changes the list owned by the animation. The next lookup must still answer {1, 0}, so the
    // two may not share storage.
    anim.getByName("idle")->frames.push_back(1);
    EXPECT_EQ(anim.findByPrefix("idle"), (std::vector<int>{1, 0}));

    frames->addFrame(frame("idle0002"));
    EXPECT_EQ(anim.findByPrefix("idle"), (std::vector<int>{1, 0, 2}));
    // Also when the list is filled by hand.
    frames->frames.push_back(frame("idle0003"));
    anim.appendByPrefix("idle", "idle000");
    // The list was {1, 0, 1} after the push above. The prefix matches all four names, so {1, 0, 2,
    // 3} is added behind it, repeats included.
    EXPECT_EQ(anim.getByName("idle")->frames, (std::vector<int>{1, 0, 1, 1, 0, 2, 3}));
}

TEST(FlxAnimationControllerTest, AnimationOutlivingItsControllerIsHarmless) {
    std::shared_ptr<FlxAnimation> kept;
    {
        FlxAnimationController anim;
        anim.setFrames(grid(3));
        anim.add("a", {0, 1, 2}, 10, true);
        anim.play("a");
        kept = anim.curAnim;
    }
    // The controller is gone by now, so neither this call nor setCurFrame may reach back to it.
    kept->update(0.1);
    kept->setCurFrame(2);
    EXPECT_EQ(kept->curFrame(), 2);
}

} // namespace
