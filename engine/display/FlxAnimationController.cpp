/*
 * Holds a sprite's named animations and the one collection index to show, shownIndex. The add and
 * append methods turn names, prefixes or numbers into collection indices; play() makes one
 * animation current, and update() drives it. That animation reports back through frameChanged()
 * and animationFinished(), which ignore reports from an animation that is not curAnim, and then
 * pass them on to the user's callbacks.
 */
#include "display/FlxAnimationController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace flixel {

namespace {

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Decimal value of digits, saturating instead of overflowing.
int64_t parseDigits(const char* begin, const char* end) {
    int64_t value = 0;
    for (const char* p = begin; p < end; ++p) {
        // The limit leaves room for one more digit: a value that passes, times 10 plus 9, still
        // fits. A saturated result is far above the int range, so no requested index matches it.
        if (value > (std::numeric_limits<int64_t>::max() - 9) / 10) return std::numeric_limits<int64_t>::max();
        value = value * 10 + (*p - '0');
    }
    return value;
}

// Something for framesByPrefix() to refer to when there is no collection; a local vector would be
// gone on return.
const std::vector<int> NO_FRAMES;

const std::string EMPTY_NAME;

} // namespace

FlxAnimationController::~FlxAnimationController() {
    // Someone may still hold an animation; it must not reach back into a dead controller.
    for (auto& animation : animations) animation->parent = nullptr;
    // curAnim may be missing from the list, because store() can replace its entry while it plays
    // on.
    if (curAnim) curAnim->parent = nullptr;
}

void FlxAnimationController::setFrames(std::shared_ptr<FlxFramesCollection> newFrames) {
    // The stored animations hold indices into the old collection, so they go before the new one
    // comes in. The callbacks stay set.
    clear();
    frames = std::move(newFrames);
    shownIndex = numFrames() > 0 ? 0 : -1;
}

std::shared_ptr<FlxAnimation> FlxAnimationController::find(const std::string& name) const {
    for (const auto& animation : animations)
        if (animation->name == name) return animation;
    return nullptr;
}

FlxAnimation* FlxAnimationController::getByName(const std::string& name) const { return find(name).get(); }

void FlxAnimationController::store(std::shared_ptr<FlxAnimation> animation) {
    for (auto& existing : animations) {
        if (existing->name == animation->name) {
            // The replaced one may still be curAnim; it plays on until something else is played.
            existing = std::move(animation);
            return;
        }
    }
    // Most sprites carry a handful: one block instead of a growth step per animation.
    if (animations.empty()) animations.reserve(4);
    animations.push_back(std::move(animation));
}

void FlxAnimationController::add(const std::string& name, const std::vector<int>& frameIndices,
                                 double frameRate, bool looped, bool flipX, bool flipY) {
    const int n = numFrames();
    std::vector<int> kept;
    kept.reserve(frameIndices.size());
    // Filtering changes positions as well: with 4 frames, {0, 9, 2} is stored as {0, 2}, so
    // position 1 shows frame 2.
    for (int index : frameIndices)
        if (index >= 0 && index < n) kept.push_back(index);
    if (kept.empty()) return;
    store(std::make_shared<FlxAnimation>(this, name, std::move(kept), frameRate, looped, flipX, flipY));
}

void FlxAnimationController::addByPrefix(const std::string& name, const std::string& prefix,
                                         double frameRate, bool looped, bool flipX, bool flipY) {
    const std::vector<int>& found = framesByPrefix(prefix);
    if (found.empty()) return;
    // The constructor takes its frame list by value, so the animation gets its own copy and later
    // appends leave the collection's shared answer alone.
    store(std::make_shared<FlxAnimation>(this, name, found, frameRate, looped, flipX, flipY));
}

void FlxAnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                          const std::vector<int>& indices, const std::string& postfix,
                                          double frameRate, bool looped, bool flipX, bool flipY) {
    std::vector<int> found = findByIndices(prefix, indices, postfix);
    if (found.empty()) return;
    store(std::make_shared<FlxAnimation>(this, name, std::move(found), frameRate, looped, flipX, flipY));
}

void FlxAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                                        double frameRate, bool looped, bool flipX, bool flipY) {
    if (!frames) return;
    std::vector<int> found;
    for (const auto& frameName : frameNames) {
        // A negative index is taken as an unknown name.
        int index = frames->getIndexByName(frameName);
        if (index >= 0) found.push_back(index);
    }
    if (found.empty()) return;
    store(std::make_shared<FlxAnimation>(this, name, std::move(found), frameRate, looped, flipX, flipY));
}

void FlxAnimationController::append(const std::string& name, const std::vector<int>& frameIndices) {
    FlxAnimation* animation = getByName(name);
    if (!animation) return;
    const int n = numFrames();
    for (int index : frameIndices)
        if (index >= 0 && index < n) animation->frames.push_back(index);
}

void FlxAnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
    if (FlxAnimation* animation = getByName(name)) {
        const std::vector<int>& found = framesByPrefix(prefix);
        animation->frames.insert(animation->frames.end(), found.begin(), found.end());
    }
}

void FlxAnimationController::appendByIndices(const std::string& name, const std::string& prefix,
                                             const std::vector<int>& indices, const std::string& postfix) {
    if (FlxAnimation* animation = getByName(name)) {
        std::vector<int> found = findByIndices(prefix, indices, postfix);
        animation->frames.insert(animation->frames.end(), found.begin(), found.end());
    }
}

void FlxAnimationController::remove(const std::string& name) {
    auto it = std::find_if(animations.begin(), animations.end(),
                           [&](const auto& animation) { return animation->name == name; });
    if (it == animations.end()) return;
    // This compares objects, not names: a replaced animation that is still playing under the same
    // name stays current. shownIndex is left as it was, so the sprite keeps its picture.
    if (curAnim == *it) curAnim.reset();
    animations.erase(it);
}

void FlxAnimationController::clear() {
    curAnim.reset();
    animations.clear();
}

std::vector<std::string> FlxAnimationController::getNameList() const {
    std::vector<std::string> names;
    names.reserve(animations.size());
    for (const auto& animation : animations) names.push_back(animation->name);
    return names;
}

void FlxAnimationController::play(const std::string& name, bool force, bool reversed, int frame) {
    std::shared_ptr<FlxAnimation> next = find(name);
    if (!next) return;
    // Objects are compared here, so after a name was replaced, playing it again counts as another
    // animation and starts the new one even unforced.
    const bool same = curAnim == next;
    // stop() does not lead to animationFinished(), so switching away does not fire finishCallback
    // for the old animation.
    if (curAnim && !same) curAnim->stop();
    // Must come before next->play(): frameChanged() drops reports from an animation that is not
    // current, and the first frame would never reach shownIndex.
    curAnim = next;
    // Another animation starts from its beginning whatever state it was left in.
    next->play(same ? force : true, reversed, frame);
}

void FlxAnimationController::update(double elapsed) {
    // Held here so a callback that replaces or removes it cannot free it mid-update.
    if (std::shared_ptr<FlxAnimation> animation = curAnim) animation->update(elapsed);
}

void FlxAnimationController::pause() {
    if (curAnim) curAnim->pause();
}

void FlxAnimationController::resume() {
    if (curAnim) curAnim->resume();
}

void FlxAnimationController::stop() {
    if (curAnim) curAnim->stop();
}

void FlxAnimationController::reset() {
    if (curAnim) curAnim->reset();
}

void FlxAnimationController::finish() {
    if (curAnim) curAnim->finish();
}

int FlxAnimationController::frameIndex() const {
    const int n = numFrames();
    if (n == 0) return -1;
    // The collection is shared and may have changed size since shownIndex was set. A stored -1
    // also becomes 0 once there are frames.
    return std::clamp(shownIndex, 0, n - 1);
}

void FlxAnimationController::setFrameIndex(int index) {
    const int n = numFrames();
    // Neither the current animation's position nor callback is touched.
    shownIndex = n == 0 ? -1 : std::clamp(index, 0, n - 1);
}

// The result refers into the current animation, so it must not be kept beyond that animation's
// life.
const std::string& FlxAnimationController::name() const { return curAnim ? curAnim->name : EMPTY_NAME; }

std::vector<int> FlxAnimationController::findByPrefix(const std::string& prefix) const {
    return framesByPrefix(prefix);
}

const std::vector<int>& FlxAnimationController::framesByPrefix(const std::string& prefix) const {
    return frames ? frames->framesByPrefix(prefix) : NO_FRAMES;
}

// Works in two passes: collect the number in each matching name, then look up the requested
// indices. With prefix "hit" and postfix "x", "hit0012x" yields 12, while "hit1b2x" is passed
// over.
std::vector<int> FlxAnimationController::findByIndices(const std::string& prefix, const std::vector<int>& indices,
                                                       const std::string& postfix) const {
    // Frames of the form prefix + digits + postfix, with their number, in atlas order.
    std::vector<std::pair<int64_t, int>> numbered;
    if (frames) {
        const auto& list = frames->frames;
        const size_t fixed = prefix.size() + postfix.size();
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string& n = list[i].name;
            // The name must be longer than both ends together, which leaves at least one digit and
            // keeps the ends from overlapping: "aaa" starts and ends with "aa", but has no middle
            // between them.
            if (n.size() <= fixed || !startsWith(n, prefix)) continue;
            if (n.compare(n.size() - postfix.size(), postfix.size(), postfix) != 0) continue;
            const char* begin = n.data() + prefix.size();
            const char* end = n.data() + n.size() - postfix.size();
            // A sign is not a digit, so a negative index finds nothing.
            if (!std::all_of(begin, end, isDigit)) continue;
            numbered.emplace_back(parseDigits(begin, end), static_cast<int>(i));
        }
    }
    std::vector<int> result;
    result.reserve(indices.size());
    for (int index : indices) {
        // The result follows the order of indices, repeats included. If "hit1" and "hit01" both
        // exist, index 1 takes the one that comes first in the atlas.
        auto it = std::find_if(numbered.begin(), numbered.end(),
                               [&](const auto& entry) { return entry.first == index; });
        if (it != numbered.end()) result.push_back(it->second);
    }
    return result;
}

void FlxAnimationController::frameChanged(FlxAnimation& animation) {
    if (curAnim.get() != &animation) return;
    int index = animation.frameIndex();
    // An animation's frames can be edited by hand, so the index is checked again; one outside the
    // collection leaves the shown frame as it was, though callback still receives it.
    if (index >= 0 && index < numFrames()) shownIndex = index;
    // Runs after shownIndex is updated, so a callback that calls setFrameIndex() has the last word
    // on this frame.
    if (callback) callback(animation.name, animation.curFrame(), index);
}

void FlxAnimationController::animationFinished(FlxAnimation& animation) {
    // Reached only from a step past the end frame without looping; stop(), finish() and reset() do
    // not come through here.
    if (curAnim.get() != &animation) return;
    if (finishCallback) finishCallback(animation.name);
}

} // namespace flixel
