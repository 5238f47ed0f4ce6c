#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "sound/AudioClockSmoother.h"
#include "sound/AudioVoice.h"

namespace flixel {

class OggStream;
class OpenALBackend;
class SoundData;

// A file decoded a chunk at a time into a few queued OpenAL buffers, topped up by the back-end's
// streaming thread. Each queued buffer remembers the file frame it starts at, so the position is
// that start plus the source's offset into it. Looping is done by the decoder.
class OpenALStreamVoice : public AudioVoice {
public:
    static constexpr int BUFFER_COUNT = 4;
    static constexpr int BUFFER_FRAMES = 4096;

    OpenALStreamVoice(OpenALBackend& backend, std::shared_ptr<SoundData> data, std::unique_ptr<OggStream> stream,
                      unsigned source, const unsigned (&buffers)[BUFFER_COUNT]);
    ~OpenALStreamVoice() override;

    void play() override;
    void pause() override;
    bool isPlaying() const override;
    double time() const override;
    void seek(double ms) override;
    void setGain(float gain) override;
    void setLooping(bool looping) override;
    int update(double elapsed) override;

    // Streaming thread, with the back-end's stream mutex held.
    void refill();

private:
    struct Queued {
        unsigned buffer;
        int64_t start;
        int frames;
    };

    // All below with the stream mutex held.
    int state() const;
    // Empties the queue and decodes afresh from frame; the source is left in its initial state.
    void restartAt(int64_t frame);
    void unqueueProcessed();
    void fill();
    bool queueOne();
    // In file frames; the source's state at the read goes to stateOut.
    double positionFrames(int* stateOut) const;

    OpenALBackend& backend;
    std::shared_ptr<SoundData> data;
    std::unique_ptr<OggStream> stream;
    unsigned source;
    int channels;
    double rate;
    int64_t frames;

    unsigned buffers[BUFFER_COUNT] = {};
    Queued queue[BUFFER_COUNT] = {};
    int head = 0;
    int count = 0;
    unsigned freeBuffers[BUFFER_COUNT] = {};
    int freeCount = 0;
    std::vector<int16_t> scratch;

    bool looping = false;
    bool wantPlaying = false;
    // The decoder reached the end of a non-looping file.
    bool eof = false;
    // Everything queued has played out; update() reports it once.
    bool ended = false;
    // The position while nothing is queued: the end of the last buffer played, or a sought frame.
    int64_t restFrame = 0;
    double lastPosition = 0;
    mutable AudioClockSmoother smoother;
};

} // namespace flixel
