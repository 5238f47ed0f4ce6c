#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound/AudioBackend.h"
#include "util/LoadResult.h"

namespace flixel {

class OpenALStreamVoice;

// Plays through OpenAL Soft's default device. Streamed voices are refilled by one small thread;
// everything a streamed voice shares with it is guarded by streamMutex().
class OpenALBackend : public AudioBackend {
public:
    // Opens the default device; the reason when there is none.
    static LoadResult<std::unique_ptr<OpenALBackend>> open();
    // A loopback device (ALC_SOFT_loopback) mixing stereo 16-bit at `rate` only when render() is
    // called, a period of periodFrames at a time, on the given clock (seconds): the device's
    // timing is the caller's. Its streams are topped up by render(), not by a thread.
    static LoadResult<std::unique_ptr<OpenALBackend>> openLoopback(int rate, int periodFrames,
                                                                   std::function<double()> clock);
    ~OpenALBackend() override;

    bool isSilent() const override { return false; }
    std::string name() const override { return "OpenAL (" + deviceName + ")"; }
    double outputLatencyMs() const override;
    std::unique_ptr<AudioVoice> createVoice(const std::shared_ptr<SoundData>& data) override;
    std::unique_ptr<AudioVoice> createStreamVoice(const std::shared_ptr<SoundData>& data) override;

    // For the voices.
    std::mutex& streamMutex() { return mutex; }
    // Loopback only: mixes `frames` stereo frames into out, then tops up the streams.
    void render(int16_t* out, int frames);
    // The clock the voices carry their positions on between mixer reports, in seconds.
    double now() const { return clock ? clock() : steadySeconds(); }
    // How often the mixer reports new source positions.
    double mixPeriodSeconds() const { return mixPeriod; }
    // A source's position in frames inside its buffer or queue: what the mixer has played.
    double sourceFrames(unsigned source) const;
    void addStream(OpenALStreamVoice* voice);
    void removeStream(OpenALStreamVoice* voice);

private:
    OpenALBackend() = default;
    static double steadySeconds();
    // Makes a context current on the opened device and fills in what the voices read of it.
    static LoadResult<std::unique_ptr<OpenALBackend>> adopt(void* device, const int* attributes);
    void streamLoop();
    void warnOnce(const std::string& message);

    void* device = nullptr;
    void* context = nullptr;
    std::string deviceName;
    double mixPeriod = 0.025;
    std::function<double()> clock;
    void* renderSamples = nullptr;

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::vector<OpenALStreamVoice*> streams;
    std::thread streamer;
    bool warned = false;
};

} // namespace flixel
