#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "util/LoadResult.h"

struct OggVorbis_File;

namespace flixel {

// An open Ogg Vorbis file read as interleaved signed 16-bit PCM, a chunk at a time.
class OggStream {
public:
    // The reason names the file on failure.
    static LoadResult<std::unique_ptr<OggStream>> open(const std::string& path);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int channels() const { return channels_; }
    int rate() const { return rate_; }
    int64_t totalFrames() const { return totalFrames_; }
    // The frame the next read starts at.
    int64_t position() const { return position_; }

    // Reads up to `frames` frames into out (frames x channels values); fewer only at the end of
    // the file or where it is broken, 0 after that.
    int read(int16_t* out, int frames);
    // Sample-exact; false (and the position is unchanged) when the file cannot seek there.
    bool seek(int64_t frame);

private:
    OggStream() = default;

    std::string path_;
    std::unique_ptr<OggVorbis_File> file_;
    int channels_ = 0;
    int rate_ = 0;
    int64_t totalFrames_ = 0;
    int64_t position_ = 0;
    bool broken_ = false;
};

} // namespace flixel
