#pragma once

#include "sound/AudioVoice.h"

namespace flixel {

// A voice with no output: a clock over the sound's length that advances only with the frames'
// elapsed time, so headless runs are deterministic and sounds still end on time.
class SilentVoice : public AudioVoice {
public:
    explicit SilentVoice(double lengthMs) : length(lengthMs > 0 ? lengthMs : 0) {}

    void play() override { playing = true; }
    void pause() override { playing = false; }
    bool isPlaying() const override { return playing; }
    double time() const override { return position; }
    void seek(double ms) override;
    void setGain(float) override {}
    void setLooping(bool on) override { looping = on; }
    int update(double elapsed) override;

private:
    double length;
    double position = 0;
    bool playing = false;
    bool looping = false;
};

} // namespace flixel
