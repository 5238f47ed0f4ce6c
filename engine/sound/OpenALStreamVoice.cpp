#include "sound/OpenALStreamVoice.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "sound/OggStream.h"
#include "sound/OpenALBackend.h"
#include "sound/SoundData.h"

namespace flixel {

OpenALStreamVoice::OpenALStreamVoice(OpenALBackend& backend, std::shared_ptr<SoundData> data,
                                     std::unique_ptr<OggStream> stream, unsigned source,
                                     const unsigned (&ids)[BUFFER_COUNT])
    : backend(backend), data(std::move(data)), stream(std::move(stream)), source(source) {
    channels = this->stream->channels();
    rate = this->stream->rate();
    frames = this->stream->totalFrames();
    for (int i = 0; i < BUFFER_COUNT; ++i) buffers[i] = ids[i];
    scratch.resize(static_cast<size_t>(BUFFER_FRAMES) * static_cast<size_t>(channels));
    // The streamer does not know this voice yet: no lock needed for the first fill.
    restartAt(0);
    backend.addStream(this);
}

OpenALStreamVoice::~OpenALStreamVoice() {
    // After this the streamer never touches the voice again.
    backend.removeStream(this);
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(BUFFER_COUNT, buffers);
}

int OpenALStreamVoice::state() const {
    ALint s = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &s);
    return s;
}

void OpenALStreamVoice::restartAt(int64_t frame) {
    alSourceRewind(source);
    alSourcei(source, AL_BUFFER, 0);
    head = 0;
    count = 0;
    for (int i = 0; i < BUFFER_COUNT; ++i) freeBuffers[i] = buffers[i];
    freeCount = BUFFER_COUNT;
    stream->seek(std::clamp<int64_t>(frame, 0, frames));
    restFrame = stream->position();
    lastPosition = static_cast<double>(restFrame);
    eof = false;
    ended = false;
    smoother.reset();
    fill();
}

void OpenALStreamVoice::unqueueProcessed() {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && count > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        const Queued& done = queue[head];
        restFrame = done.start + done.frames;
        head = (head + 1) % BUFFER_COUNT;
        --count;
        freeBuffers[freeCount++] = buffer;
    }
}

bool OpenALStreamVoice::queueOne() {
    if (freeCount == 0 || eof) return false;
    int64_t start = stream->position();
    int n = start < frames ? stream->read(scratch.data(), BUFFER_FRAMES) : 0;
    if (n == 0) {
        if (!looping || start == 0 || !stream->seek(0)) {
            eof = true;
            return false;
        }
        start = 0;
        n = stream->read(scratch.data(), BUFFER_FRAMES);
        if (n == 0) {
            eof = true;
            return false;
        }
    }
    unsigned buffer = freeBuffers[--freeCount];
    ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, scratch.data(), n * channels * static_cast<int>(sizeof(int16_t)),
                 static_cast<ALsizei>(rate));
    alSourceQueueBuffers(source, 1, &buffer);
    queue[(head + count) % BUFFER_COUNT] = {buffer, start, n};
    ++count;
    return true;
}

void OpenALStreamVoice::fill() {
    while (queueOne()) {
    }
}

double OpenALStreamVoice::positionFrames(int* stateOut) const {
    // The offset first: a source still playing after it was read had a valid offset (a source
    // that has just stopped reads 0).
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    int s = state();
    if (stateOut) *stateOut = s;
    if (count == 0) return static_cast<double>(restFrame);
    if (s == AL_PLAYING || s == AL_PAUSED) {
        double rel = offset;
        // The offset counts from the first buffer still queued.
        int i = 0;
        while (i < count - 1 && rel >= queue[(head + i) % BUFFER_COUNT].frames) {
            rel -= queue[(head + i) % BUFFER_COUNT].frames;
            ++i;
        }
        const Queued& q = queue[(head + i) % BUFFER_COUNT];
        return std::max(0.0, static_cast<double>(q.start) + std::min(rel, static_cast<double>(q.frames)));
    }
    if (s == AL_INITIAL) return static_cast<double>(queue[head].start);
    // Stopped with buffers queued: all of them have played (the end, or a starved queue).
    const Queued& last = queue[(head + count - 1) % BUFFER_COUNT];
    return static_cast<double>(last.start + last.frames);
}

void OpenALStreamVoice::refill() {
    if (ended) return;
    int s = state();
    if (s != AL_PLAYING && !(s == AL_STOPPED && wantPlaying)) return;
    unqueueProcessed();
    fill();
    if (wantPlaying && state() != AL_PLAYING) {
        // A starved queue starts again where it ran dry; an empty one at the end of the file is done.
        if (count > 0) alSourcePlay(source);
        else if (eof) ended = true;
    }
}

void OpenALStreamVoice::play() {
    std::lock_guard lock(backend.streamMutex());
    if (ended) restartAt(restFrame);
    wantPlaying = true;
    int s = state();
    if (s == AL_PLAYING) return;
    if (s == AL_STOPPED && count > 0) restartAt(static_cast<int64_t>(positionFrames(nullptr)));
    else if (count == 0) fill();
    if (count > 0) alSourcePlay(source);
    smoother.reset();
}

void OpenALStreamVoice::pause() {
    std::lock_guard lock(backend.streamMutex());
    wantPlaying = false;
    int s = state();
    if (s == AL_PLAYING) alSourcePause(source);
    // A stopped queue counts as played through: build it again so the streamer leaves it alone.
    else if (s == AL_STOPPED && count > 0) restartAt(static_cast<int64_t>(positionFrames(nullptr)));
    smoother.reset();
}

bool OpenALStreamVoice::isPlaying() const {
    std::lock_guard lock(backend.streamMutex());
    return wantPlaying;
}

double OpenALStreamVoice::time() const {
    std::lock_guard lock(backend.streamMutex());
    int s = AL_INITIAL;
    double position = positionFrames(&s);
    if (wantPlaying && !ended && s == AL_PLAYING) {
        position = smoother.estimate(position, backend.mixPeriodSeconds() * rate, rate, backend.now());
        position = looping && frames > 0 ? std::fmod(position, static_cast<double>(frames))
                                         : std::min(position, static_cast<double>(frames));
    }
    return position * 1000.0 / rate;
}

void OpenALStreamVoice::seek(double ms) {
    std::lock_guard lock(backend.streamMutex());
    if (!std::isfinite(ms)) ms = 0;
    int64_t frame = std::clamp<int64_t>(std::llround(ms * rate / 1000.0), 0, frames);
    // Already queued from there and not started (a play from the start after a load or a stop).
    if (count > 0 && queue[head].start == frame && !wantPlaying && state() == AL_INITIAL) return;
    restartAt(frame);
    if (wantPlaying && count > 0) alSourcePlay(source);
}

void OpenALStreamVoice::setGain(float gain) { alSourcef(source, AL_GAIN, gain); }

void OpenALStreamVoice::setLooping(bool on) {
    std::lock_guard lock(backend.streamMutex());
    if (on == looping) return;
    looping = on;
    if (on) {
        // The decoder stopped at the end; it may go round now.
        eof = false;
    } else if (count > 0 && stream->position() < queue[head].start) {
        // The decoder already went round into the next pass: drop what it queued from there.
        bool resume = wantPlaying;
        restartAt(static_cast<int64_t>(positionFrames(nullptr)));
        if (resume && count > 0) alSourcePlay(source);
    }
}

int OpenALStreamVoice::update(double) {
    std::lock_guard lock(backend.streamMutex());
    if (!wantPlaying) return 0;
    if (ended) {
        wantPlaying = false;
        ended = false;
        restFrame = frames;
        return 1;
    }
    if (!looping) return 0;
    double position = positionFrames(nullptr);
    int passes = position + frames / 2.0 < lastPosition ? 1 : 0;
    lastPosition = position;
    return passes;
}

} // namespace flixel
