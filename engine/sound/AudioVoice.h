#pragma once

namespace flixel {

// One playing instance of a sound on an audio back-end: a position, a play/pause state and a gain.
// A seek works in any state; a paused or stopped voice starts from the sought position.
class AudioVoice {
public:
    virtual ~AudioVoice() = default;

    // Starts or continues from the current position.
    virtual void play() = 0;
    // Holds the position.
    virtual void pause() = 0;
    virtual bool isPlaying() const = 0;

    // Position in ms, following the back-end's clock.
    virtual double time() const = 0;
    virtual void seek(double ms) = 0;

    virtual void setGain(float gain) = 0;
    virtual void setLooping(bool looping) = 0;

    // Called once a frame on the main thread; returns how many passes through the sound ended
    // since the last call (a non-looping voice that ended is no longer playing).
    virtual int update(double elapsed) = 0;
};

} // namespace flixel
