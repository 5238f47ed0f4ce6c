#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/FlxAnimation.h"
#include "display/FlxFramesCollection.h"

namespace flixel {

// A sprite's animations over its frame collection. The sprite calls update(elapsed) in its
// own update and shows frames->frames[frameIndex()].
class FlxAnimationController {
public:
    using Callback = std::function<void(const std::string& name, int frameNumber, int frameIndex)>;
    using FinishCallback = std::function<void(const std::string& name)>;

    FlxAnimationController() = default;
    ~FlxAnimationController();
    FlxAnimationController(const FlxAnimationController&) = delete;
    FlxAnimationController& operator=(const FlxAnimationController&) = delete;

    // The animation playing (or last played); null until a known name was played. Change it
    // with play().
    std::shared_ptr<FlxAnimation> curAnim;
    // Fired on every frame the current animation shows (frame number within the animation,
    // index into the collection).
    Callback callback;
    // Fired once when a non-looping animation finishes.
    FinishCallback finishCallback;

    // New frames for the sprite: every animation is dropped and frame 0 is shown.
    void setFrames(std::shared_ptr<FlxFramesCollection> frames);
    const std::shared_ptr<FlxFramesCollection>& getFrames() const { return frames; }
    // Frames in the collection (not in the current animation).
    int numFrames() const { return frames ? static_cast<int>(frames->numFrames()) : 0; }

    // Indices into the collection; ones outside it are left out, and an animation with no
    // frame left is not added. A name that exists is replaced.
    void add(const std::string& name, const std::vector<int>& frameIndices, double frameRate = 30,
             bool looped = true, bool flipX = false, bool flipY = false);
    // Every frame whose name starts with prefix, ordered by the number at the end of the name
    // (stable: equal numbers keep the atlas order).
    void addByPrefix(const std::string& name, const std::string& prefix, double frameRate = 30,
                     bool looped = true, bool flipX = false, bool flipY = false);
    // For each index, the frame named prefix + number + postfix whose middle is all digits
    // and equals the index (zero padding allowed); indices with no such frame are skipped.
    void addByIndices(const std::string& name, const std::string& prefix,
                      const std::vector<int>& indices, const std::string& postfix,
                      double frameRate = 30, bool looped = true, bool flipX = false,
                      bool flipY = false);
    // Frames by exact name, in the given order; unknown names are skipped.
    void addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                    double frameRate = 30, bool looped = true, bool flipX = false,
                    bool flipY = false);
    // Extend an existing animation (nothing happens when it does not exist).
    void append(const std::string& name, const std::vector<int>& frameIndices);
    void appendByPrefix(const std::string& name, const std::string& prefix);
    void appendByIndices(const std::string& name, const std::string& prefix,
                         const std::vector<int>& indices, const std::string& postfix);

    // Null when there is none. Valid until the name is replaced or removed (curAnim keeps the
    // current one alive).
    FlxAnimation* getByName(const std::string& name) const;
    bool exists(const std::string& name) const { return getByName(name) != nullptr; }
    void remove(const std::string& name);
    // Drops every animation; curAnim becomes null and the shown frame stays.
    void clear();
    // Names in the order they were first added.
    std::vector<std::string> getNameList() const;

    // An unknown name plays nothing (the current animation goes on). Playing another
    // animation always starts it; an unforced play of the current one that is still running
    // does not restart it; a forced play restarts at frame.
    void play(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
    void update(double elapsed);
    void pause();
    void resume();
    void stop();
    void reset();
    void finish();

    // The collection index to show: -1 when there are no frames.
    int frameIndex() const;
    // Shows a collection frame by hand (clamped to the collection); the current animation
    // takes over again on its next frame change.
    void setFrameIndex(int index);
    // Whether the current animation mirrors the sprite.
    bool flipX() const { return curAnim && curAnim->flipX; }
    bool flipY() const { return curAnim && curAnim->flipY; }
    // The current animation's name, or "" when there is none.
    const std::string& name() const;
    // True with no current animation.
    bool finished() const { return !curAnim || curAnim->finished; }

    // The frame lookups behind addByPrefix and addByIndices.
    std::vector<int> findByPrefix(const std::string& prefix) const;
    std::vector<int> findByIndices(const std::string& prefix, const std::vector<int>& indices,
                                   const std::string& postfix) const;

private:
    friend class FlxAnimation;

    // The collection's answer for prefix, shared rather than copied.
    const std::vector<int>& framesByPrefix(const std::string& prefix) const;

    void store(std::shared_ptr<FlxAnimation> animation);
    std::shared_ptr<FlxAnimation> find(const std::string& name) const;
    void frameChanged(FlxAnimation& animation);
    void animationFinished(FlxAnimation& animation);

    std::shared_ptr<FlxFramesCollection> frames;
    std::vector<std::shared_ptr<FlxAnimation>> animations;
    int shownIndex = -1;
};

} // namespace flixel
