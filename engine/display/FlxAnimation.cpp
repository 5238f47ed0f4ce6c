/*
 * Steps one animation through its frame list by time. update() gathers elapsed time and calls
 * advance() once per full frame time; advance() picks the next position or ends the run, and
 * showFrame() stores the position and tells the parent controller, which may run user callbacks.
 * State is therefore settled before the parent is called.
 */
#include "display/FlxAnimation.h"

#include <algorithm>
#include <cmath>

#include "display/FlxAnimationController.h"

namespace flixel {

namespace {
// Float sums of frame times land a hair short of the frame boundary (5 x 1/120 vs 1/24).
constexpr double TIME_EPSILON = 1e-9;
} // namespace

FlxAnimation::FlxAnimation(FlxAnimationController* parent, std::string name, std::vector<int> frames,
                           double frameRate, bool looped, bool flipX, bool flipY)
    : name(std::move(name)), frames(std::move(frames)), frameRate(frameRate), looped(looped),
      flipX(flipX), flipY(flipY), parent(parent) {}

int FlxAnimation::frameIndex() const {
    if (frames.empty()) return -1;
    // frames may have been swapped for a shorter list: position 5 in a list now 3 long reads entry
    // 2.
    return frames[static_cast<size_t>(std::clamp(curFrameValue, 0, numFrames() - 1))];
}

void FlxAnimation::setCurFrame(int frame) {
    const int n = numFrames();
    if (n == 0) return;
    // % keeps the sign in C++, hence the second step: with 4 frames, -1 gives -1, then 3, then 3.
    frame = looped ? ((frame % n) + n) % n : std::clamp(frame, 0, n - 1);
    showFrame(frame);
}

void FlxAnimation::play(bool force, bool reverse, int frame) {
    if (!force && !finished && reversed == reverse) {
        paused = false;
        return;
    }
    reversed = reverse;
    paused = false;
    finished = false;
    frameTimer = 0;
    const int n = numFrames();
    if (n == 0) {
        finished = true;
        return;
    }
    frame = std::clamp(frame, 0, n - 1);
    // Reversed, frame 1 of 5 starts at position 3.
    showFrame(reversed ? n - 1 - frame : frame);
}

void FlxAnimation::stop() {
    finished = true;
    paused = true;
}

void FlxAnimation::finish() {
    stop();
    if (!frames.empty()) showFrame(reversed ? 0 : numFrames() - 1);
}

void FlxAnimation::reset() {
    stop();
    frameTimer = 0;
    if (!frames.empty()) showFrame(reversed ? numFrames() - 1 : 0);
}

void FlxAnimation::update(double elapsed) {
    if (paused || finished || !(frameRate > 0) || !(elapsed > 0) || frames.empty()) return;
    const double frameTime = 1.0 / frameRate;
    // An infinite rate gives a frame time of 0, which would keep the loop below from ending.
    if (!std::isfinite(frameTime) || frameTime <= 0) return;
    frameTimer += elapsed;
    // Whole loops change nothing shown; dropping them bounds the work of a huge elapsed.
    const double loopTime = frameTime * numFrames();
    // At 10 fps with 4 frames, a timer of 1.0 becomes 0.2 + 0.4 = 0.6: six steps instead of ten,
    // ending on the same frame.
    if (looped && frameTimer > 2 * loopTime) frameTimer = std::fmod(frameTimer, loopTime) + loopTime;
    while (frameTimer + TIME_EPSILON >= frameTime) {
        frameTimer -= frameTime;
        if (!advance()) break;
    }
    // A step taken within the epsilon can leave the timer just below 0.
    if (frameTimer < 0) frameTimer = 0;
}

bool FlxAnimation::advance() {
    const int last = numFrames() - 1;
    if (last < 0) return false;
    const bool atEnd = reversed ? curFrameValue <= 0 : curFrameValue >= last;
    if (atEnd && !looped) {
        // Set before the parent is told, so a finish callback that plays this animation again is
        // not overruled.
        finished = true;
        frameTimer = 0;
        if (parent) parent->animationFinished(*this);
        return false;
    }
    int next = atEnd ? (reversed ? last : 0) : curFrameValue + (reversed ? -1 : 1);
    showFrame(next);
    // A callback may have played something else or paused this one.
    return !paused && !finished && parent && parent->curAnim.get() == this;
}

void FlxAnimation::showFrame(int frame) {
    curFrameValue = frame;
    if (parent) parent->frameChanged(*this);
}

} // namespace flixel
