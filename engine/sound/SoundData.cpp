#include "sound/SoundData.h"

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
    decoded_ = true;
    auto stream = OggStream::open(path_);
    if (!stream) {
        FLX_TRACE(stream.error());
        frames_ = 0;
        return pcm_;
    }
    OggStream& s = *stream.value();
    pcm_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_));
    int64_t done = 0;
    while (done < frames_) {
        int want = static_cast<int>(std::min<int64_t>(frames_ - done, 1 << 16));
        int got = s.read(pcm_.data() + done * channels_, want);
        if (got <= 0) break;
        done += got;
    }
    if (done < frames_) {
        frames_ = done;
        pcm_.resize(static_cast<size_t>(done) * static_cast<size_t>(channels_));
    }
    return pcm_;
}

void SoundData::releasePcm() {
    pcm_.clear();
    pcm_.shrink_to_fit();
}

} // namespace flixel
