#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "util/LoadResult.h"

namespace flixel {

// One sound file: its layout and length from the header, and its whole PCM, decoded only when a
// back-end that plays it asks (the silent mixer never does). Shared by every sound made from it.
class SoundData {
public:
    // Reads the header; the reason names the file on failure.
    static LoadResult<std::shared_ptr<SoundData>> open(const std::string& path);

    const std::string& path() const { return path_; }
    int channels() const { return channels_; }
    int rate() const { return rate_; }
    int64_t frames() const { return frames_; }
    double lengthMs() const { return rate_ > 0 ? static_cast<double>(frames_) * 1000.0 / rate_ : 0.0; }

    // Interleaved 16-bit PCM of the whole file, decoded once; empty when the file cannot be decoded.
    // A file shorter than its header said shortens frames() to what was decoded.
    const std::vector<int16_t>& pcm();
    bool decoded() const { return decoded_; }
    // Frees the PCM once a device holds its own copy.
    void releasePcm();

    // The back-end's copy of the PCM (an OpenAL buffer), freed with the last holder.
    std::shared_ptr<void> deviceBuffer;

private:
    std::string path_;
    int channels_ = 0;
    int rate_ = 0;
    int64_t frames_ = 0;
    std::vector<int16_t> pcm_;
    bool decoded_ = false;
};

} // namespace flixel
