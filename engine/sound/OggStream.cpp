#include "sound/OggStream.h"

#include <vorbis/vorbisfile.h>

#include <climits>

#include "util/Log.h"

namespace flixel {

LoadResult<std::unique_ptr<OggStream>> OggStream::open(const std::string& path) {
    std::unique_ptr<OggStream> stream(new OggStream());
    stream->path_ = path;
    stream->file_ = std::make_unique<OggVorbis_File>();
    // ov_fopen clears the struct and closes the file itself when it fails.
    int err = ov_fopen(path.c_str(), stream->file_.get());
    if (err != 0) {
        stream->file_.reset();
        const char* why = err == OV_ENOTVORBIS ? "not an Ogg Vorbis file"
                          : err == OV_EREAD   ? "cannot be read"
                                              : "broken Ogg Vorbis header";
        return LoadResult<std::unique_ptr<OggStream>>::failure(path + ": " + why);
    }
    vorbis_info* info = ov_info(stream->file_.get(), -1);
    ogg_int64_t total = ov_pcm_total(stream->file_.get(), -1);
    // The header's rate is 32 bits unsigned: one past the int range would turn negative here.
    if (!info || info->channels < 1 || info->rate < 1 || info->rate > INT_MAX || total < 0) {
        return LoadResult<std::unique_ptr<OggStream>>::failure(path + ": no usable audio stream");
    }
    stream->channels_ = info->channels;
    stream->rate_ = static_cast<int>(info->rate);
    stream->totalFrames_ = total;
    return LoadResult<std::unique_ptr<OggStream>>::success(std::move(stream));
}

OggStream::~OggStream() {
    if (file_) ov_clear(file_.get());
}

int OggStream::read(int16_t* out, int frames) {
    if (!file_ || broken_ || frames <= 0) return 0;
    const int frameBytes = channels_ * 2;
    int done = 0;
    while (done < frames) {
        int section = 0;
        long got = ov_read(file_.get(), reinterpret_cast<char*>(out + done * channels_), (frames - done) * frameBytes,
                           0, 2, 1, &section);
        // A hole is a recoverable gap in the data: keep reading after it.
        if (got == OV_HOLE) continue;
        if (got < 0) {
            FLX_TRACE(path_ + ": broken Ogg Vorbis data, played up to " + std::to_string(position_) + " frames");
            broken_ = true;
            break;
        }
        if (got == 0) break;
        // A chained file whose later part changes layout cannot go into the same buffers.
        vorbis_info* info = ov_info(file_.get(), section);
        if (info && info->channels != channels_) {
            FLX_TRACE(path_ + ": channel count changes inside the file; stopped there");
            broken_ = true;
            break;
        }
        int n = static_cast<int>(got / frameBytes);
        done += n;
        position_ += n;
    }
    return done;
}

bool OggStream::seek(int64_t frame) {
    if (!file_) return false;
    if (frame < 0) frame = 0;
    if (frame > totalFrames_) frame = totalFrames_;
    if (ov_pcm_seek(file_.get(), frame) != 0) return false;
    position_ = frame;
    broken_ = false;
    return true;
}

} // namespace flixel
