#pragma once

#include <string>
#include <vector>

namespace flixel {

class FlxAnimationController;

// One named animation: a list of frame indices into the controller's frame collection,
// played at a frame rate. Made by FlxAnimationController::add*; read through curAnim.
class FlxAnimation {
public:
    FlxAnimation(FlxAnimationController* parent, std::string name, std::vector<int> frames,
                 double frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);

    std::string name;
    // Indices into the frame collection, in play order; may be replaced at any time (the
    // player's left and right frames are exchanged this way).
    std::vector<int> frames;
    // Frames per second; 0 (or anything not above 0) never advances: the frame is set by hand.
    double frameRate = 30;
    bool looped = true;
    // Whether the sprite is mirrored while this animation shows.
    bool flipX = false;
    bool flipY = false;
    // Plays from the last frame towards the first.
    bool reversed = false;
    bool paused = true;
    // A non-looping animation that has shown its last frame for one frame time. Also true for
    // an animation that was never played or was stopped.
    bool finished = true;

    int numFrames() const { return static_cast<int>(frames.size()); }
    // Position in frames (not the collection index).
    int curFrame() const { return curFrameValue; }
    // Clamped to 0..last on a non-looping animation, wrapped on a looping one.
    void setCurFrame(int frame);
    // The collection index shown at curFrame; -1 with no frames.
    int frameIndex() const;
    // Seconds per frame; 0 when the animation never advances.
    double delay() const { return frameRate > 0 ? 1.0 / frameRate : 0.0; }

    // An unforced play of an animation that is running in the same direction only resumes it;
    // otherwise it restarts at frame (counted from the end when reversed, clamped to the list).
    void play(bool force = false, bool reversed = false, int frame = 0);
    void restart() { play(true, reversed, 0); }
    // Halts where it is and counts as finished.
    void stop();
    // Jumps to the end (the last frame, or the first when reversed) and counts as finished.
    void finish();
    void pause() { paused = true; }
    void resume() { paused = false; }
    // Stops and goes back to the first frame.
    void reset();

    // Advances by the frame rate; the remainder carries, so one long update may pass several
    // frames. Looping wraps; a non-looping animation stops on its end frame and finishes.
    void update(double elapsed);

private:
    friend class FlxAnimationController;

    // Moves one frame on; false once the animation should stop advancing this update.
    bool advance();
    void showFrame(int frame);

    FlxAnimationController* parent = nullptr;
    int curFrameValue = 0;
    double frameTimer = 0;
};

} // namespace flixel
