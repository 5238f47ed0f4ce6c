/*
 * Encodes an AudioBuffer as a complete Ogg Vorbis stream in memory. Three header packets go out
 * first; then samples are fed to libvorbis in chunks, and after each chunk the finished blocks
 * become packets, the packets pages, and the pages bytes of the result.
 */
#include "OggEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace assetgen {

namespace {
// The page only points into libogg's own buffers, so its bytes are copied before the next call on
// the stream.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
} // namespace

std::vector<uint8_t> OggEncoder::encode(const AudioBuffer& audio, float quality) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Only vi has been set up at this point, so it is all that needs clearing before the throw.
    if (vorbis_encode_init_vbr(&vi, audio.channels(), AudioBuffer::RATE, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("vorbis encoder set-up failed");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x4D415257);

    std::vector<uint8_t> out;
    ogg_packet header, headerComm, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    // Flushing forces out even a part-filled page, because Vorbis audio must begin on a fresh page
    // after the headers.
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);

    const size_t total = audio.frames();
    const size_t chunk = 2048;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // 5000 frames give chunks of 2048, 2048, 904 and then 0; empty audio gives 0 at once. The
        // zero-length write tells libvorbis that the input has ended.
        const size_t n = std::min(chunk, total - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (int c = 0; c < audio.channels(); ++c) {
                const float* src = audio.channel(c) + pos;
                for (size_t i = 0; i < n; ++i) buffer[c][i] = std::clamp(src[i], -1.0f, 1.0f);
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        // A chunk may complete no block or several, so this drains whatever is ready.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) != 0) {
                ogg_stream_packetin(&os, &packet);
                while (!eos && ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page) != 0) eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            while (ogg_stream_flush(&os, &page) != 0) appendPage(out, page);
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

} // namespace assetgen
