#include "sound/OpenALVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "sound/OpenALBackend.h"
#include "sound/SoundData.h"

namespace flixel {

OpenALVoice::OpenALVoice(OpenALBackend& backend, std::shared_ptr<SoundData> data, unsigned source)
    : backend(backend), data(std::move(data)), source(source) {
    frames = this->data->frames();
    rate = this->data->rate();
}

OpenALVoice::~OpenALVoice() {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
}

int OpenALVoice::state() const {
    ALint s = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &s);
    return s;
}

int OpenALVoice::rawOffset() const {
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

void OpenALVoice::play() {
    int s = state();
    if (s == AL_PLAYING) {
        wantPlaying = true;
        return;
    }
    // A paused source resumes where it stands; a stopped one starts from the sought frame.
    if (s != AL_PAUSED) alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(restFrame));
    alSourcePlay(source);
    wantPlaying = true;
    lastOffset = rawOffset();
    smoother.reset();
}

void OpenALVoice::pause() {
    if (state() == AL_PLAYING) alSourcePause(source);
    wantPlaying = false;
    smoother.reset();
}

double OpenALVoice::time() const {
    // The offset first: a source still playing after it was read had a valid offset (a source
    // that has just stopped reads 0).
    double offset = backend.sourceFrames(source);
    int s = state();
    double position;
    if (s == AL_PLAYING) {
        position = smoother.estimate(offset, backend.mixPeriodSeconds() * rate, rate, backend.now());
        position = looping ? std::fmod(position, static_cast<double>(frames)) : std::min(position, double(frames));
    } else if (s == AL_PAUSED) {
        position = offset;
    } else if (wantPlaying) {
        // Ran to its end; update() has not seen it yet.
        position = static_cast<double>(frames);
    } else {
        position = static_cast<double>(restFrame);
    }
    return position * 1000.0 / rate;
}

void OpenALVoice::seek(double ms) {
    if (!std::isfinite(ms)) ms = 0;
    int64_t frame = std::llround(ms * rate / 1000.0);
    // The last frame, not past it: OpenAL refuses an offset at the end.
    restFrame = std::clamp<int64_t>(frame, 0, std::max<int64_t>(0, frames - 1));
    int s = state();
    if (s == AL_PLAYING || s == AL_PAUSED) {
        alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(restFrame));
    } else if (wantPlaying) {
        // Sought after running out but before update() saw it: play on from there.
        alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(restFrame));
        alSourcePlay(source);
    }
    lastOffset = static_cast<int>(restFrame);
    smoother.reset();
}

void OpenALVoice::setGain(float gain) { alSourcef(source, AL_GAIN, gain); }

void OpenALVoice::setLooping(bool on) {
    looping = on;
    alSourcei(source, AL_LOOPING, on ? AL_TRUE : AL_FALSE);
}

int OpenALVoice::update(double) {
    if (!wantPlaying) return 0;
    int s = state();
    if (s == AL_STOPPED) {
        wantPlaying = false;
        restFrame = frames;
        return 1;
    }
    if (!looping || s != AL_PLAYING) return 0;
    // The source wraps by itself: a position that jumped back by half the sound is a new pass.
    int offset = rawOffset();
    int passes = offset + frames / 2 < lastOffset ? 1 : 0;
    lastOffset = offset;
    return passes;
}

} // namespace flixel
