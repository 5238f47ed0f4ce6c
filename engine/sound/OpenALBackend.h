#pragma once

#include <condition_variable>
#include <cstdint>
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
    ~OpenALBackend() override;

    bool isSilent() const override { return false; }
    std::string name() const override { return "OpenAL (" + deviceName + ")"; }
    double outputLatencyMs() const override;
    std::unique_ptr<AudioVoice> createVoice(const std::shared_ptr<SoundData>& data) override;
    std::unique_ptr<AudioVoice> createStreamVoice(const std::shared_ptr<SoundData>& data) override;

    // For the voices.
    std::mutex& streamMutex() { return mutex; }
    // How often the mixer reports new source positions.
    double mixPeriodSeconds() const { return mixPeriod; }
    // A source's position in frames inside its buffer or queue: what the mixer has played.
    double sourceFrames(unsigned source) const;
    void addStream(OpenALStreamVoice* voice);
    void removeStream(OpenALStreamVoice* voice);

private:
    OpenALBackend() = default;
    void streamLoop();
    void warnOnce(const std::string& message);

    void* device = nullptr;
    void* context = nullptr;
    std::string deviceName;
    double mixPeriod = 0.025;

    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::vector<OpenALStreamVoice*> streams;
    std::thread streamer;
    bool warned = false;
};

} // namespace flixel
