/*
 * Reads a sound file in two steps: open() takes only the layout and length and lets its stream go,
 * and pcm() opens the path again to decode everything on first request. The frame count begins as
 * the header's claim and becomes the decoded count, so lengthMs() can shrink after pcm().
 */
#include "sound/SoundData.h"

#include <algorithm>

#include "sound/OggStream.h"
#include "util/Log.h"

namespace flixel {

LoadResult<std::shared_ptr<SoundData>> SoundData::open(const std::string& path) {
    auto stream = OggStream::open(path);
    if (!stream) return LoadResult<std::shared_ptr<SoundData>>::failure(stream.error());
    auto data = std::make_shared<SoundData>();
    data->path_ = path;
    data->channels_ = stream.value()->channels();
    data->rate_ = stream.value()->rate();
    data->frames_ = stream.value()->totalFrames();
    return LoadResult<std::shared_ptr<SoundData>>::success(std::move(data));
}

const std::vector<int16_t>& SoundData::pcm() {
    if (decoded_) return pcm_;
    // Set before the work, so a failed decode is not retried. It also stays set after
    // releasePcm(), when pcm() returns an empty vector.
    decoded_ = true;
    auto stream = OggStream::open(path_);
    if (!stream) {
        FLX_TRACE(stream.error());
        frames_ = 0;
        return pcm_;
    }
    OggStream& s = *stream.value();
    // The header's length bounds the read, not the allocation: a broken file of a few bytes
    // may claim hours of sound it does not hold. The buffer grows with what is decoded.
    const size_t channels = static_cast<size_t>(channels_);
    constexpr int64_t CHUNK = 1 << 16;
    constexpr size_t FIRST_SAMPLES = size_t(1) << 22;
    // Reserves at most 4194304 samples up front: for stereo, 2097152 frames times 2.
    pcm_.reserve(static_cast<size_t>(std::min<int64_t>(frames_, static_cast<int64_t>(FIRST_SAMPLES / channels))) *
                 channels);
    int64_t done = 0;
    while (done < frames_) {
        const int want = static_cast<int>(std::min(frames_ - done, CHUNK));
        pcm_.resize(static_cast<size_t>(done + want) * channels);
        const int got = s.read(pcm_.data() + static_cast<size_t>(done) * channels, want);
        if (got <= 0) break;
        done += got;
    }
    pcm_.resize(static_cast<size_t>(done) * channels);
    if (done < frames_) pcm_.shrink_to_fit();
    frames_ = done;
    return pcm_;
}

void SoundData::releasePcm() {
    pcm_.clear();
    pcm_.shrink_to_fit();
}

} // namespace flixel
