#pragma once

#include <cstdint>
#include <memory>

#include "sound/AudioClockSmoother.h"
#include "sound/AudioVoice.h"

namespace flixel {

class OpenALBackend;
class SoundData;

// A whole decoded sound on one OpenAL source; looping is the source's own.
class OpenALVoice : public AudioVoice {
public:
    OpenALVoice(OpenALBackend& backend, std::shared_ptr<SoundData> data, unsigned source);
    ~OpenALVoice() override;

    void play() override;
    void pause() override;
    bool isPlaying() const override { return wantPlaying; }
    double time() const override;
    void seek(double ms) override;
    void setGain(float gain) override;
    void setLooping(bool looping) override;
    int update(double elapsed) override;

private:
    int state() const;
    int rawOffset() const;

    OpenALBackend& backend;
    std::shared_ptr<SoundData> data;
    unsigned source;
    int64_t frames;
    double rate;
    bool looping = false;
    // Playback asked for and not yet seen to end.
    bool wantPlaying = false;
    // Where a stopped source starts; OpenAL reports 0 for a stopped source.
    int64_t restFrame = 0;
    int lastOffset = 0;
    mutable AudioClockSmoother smoother;
};

} // namespace flixel
