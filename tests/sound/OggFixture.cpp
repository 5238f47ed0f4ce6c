/*
 * Makes the Ogg files the sound tests play. writeOggTone encodes a sine wave with libvorbis and
 * packs the packets into Ogg pages; tone calls it only when the named file is not yet in the
 * fixture folder. That folder belongs to a function-local static, so it is made on first request
 * and the tests of one process share its files.
 */
#include "sound/OggFixture.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <unistd.h>

namespace soundtest {

bool writeOggTone(const std::string& path, double seconds, int rate, int channels, double hz) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        std::fclose(out);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state os;
    ogg_stream_init(&os, 1234);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page page;
    // Flush, unlike pageout, does not wait for a full page, so the headers are written out here
    // and the audio starts on a page of its own, as Vorbis requires.
    while (ogg_stream_flush(&os, &page) != 0) {
        std::fwrite(page.header, 1, page.header_len, out);
        std::fwrite(page.body, 1, page.body_len, out);
    }

    const long total = std::lround(seconds * rate);
    long written = 0;
    bool eos = false;
    while (!eos) {
        long n = std::min<long>(1024, total - written);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                // The phase counts from the start of the file, not of the block, so the wave runs
                // on without a click at block edges.
                float v = 0.3f * static_cast<float>(std::sin(2 * M_PI * hz * double(written + i) / rate));
                for (int c = 0; c < channels; ++c) buffer[c][i] = v;
            }
            written += n;
        }
        // A count of 0 tells the encoder that the input has ended. It then marks the last packet,
        // and the page carrying that mark sets eos. For 0.25 s at 44100 that is ten blocks of 1024
        // frames, one of 785, then the 0.
        vorbis_analysis_wrote(&dsp, n > 0 ? static_cast<int>(n) : 0);
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    std::fwrite(page.header, 1, page.header_len, out);
                    std::fwrite(page.body, 1, page.body_len, out);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return std::fclose(out) == 0;
}

namespace {
struct TempDir {
    std::string path;
    TempDir() {
        path = (std::filesystem::temp_directory_path() / ("marrowtune-sound-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
} // namespace

const std::string& fixtureDir() {
    static TempDir dir;
    return dir.path;
}

std::string tone(const std::string& name, double seconds, int rate, int channels) {
    std::string path = fixtureDir() + "/" + name;
    // The name alone decides whether a file is reused, so each length, rate or channel count needs
    // its own name.
    if (!std::filesystem::exists(path)) writeOggTone(path, seconds, rate, channels);
    return path;
}

} // namespace soundtest
