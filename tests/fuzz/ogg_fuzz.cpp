// Ogg Vorbis bytes through the sound decoder (SoundData and OggStream, from a file as the game
// opens them): no input may crash or hang it; a sound it opens has a usable layout, decodes to
// at most the length its header gave, and reads the same samples whatever the chunk size.
// Page checksums are mended before the test, so mutations reach the decoder rather than stop
// at the first page's checksum.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "sound/OggStream.h"
#include "sound/SoundData.h"
#include "support/OggPages.h"

using namespace flixel;

namespace {

// The decoded samples, read in chunks of the given size.
std::vector<int16_t> readAll(OggStream& stream, int chunk) {
    std::vector<int16_t> out;
    std::vector<int16_t> buffer(static_cast<size_t>(chunk) * stream.channels());
    while (true) {
        const int got = stream.read(buffer.data(), chunk);
        if (got <= 0) break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(got) * stream.channels());
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    support::mendOggChecksums(bytes);
    // A file in memory, opened by path as the game opens its sounds.
    const int fd = memfd_create("fuzz.ogg", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0, "memfd");
    FUZZ_CHECK(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write");
    const std::string path = "/proc/self/fd/" + std::to_string(fd);

    auto sound = SoundData::open(path);
    if (!sound) {
        FUZZ_CHECK(sound.error().find(path) != std::string::npos, "the reason names the file: %s",
                   sound.error().c_str());
        close(fd);
        return 0;
    }
    SoundData& s = *sound.value();
    FUZZ_CHECK(s.channels() >= 1 && s.rate() >= 1 && s.frames() >= 0, "%d channels at %d Hz, %lld frames",
               s.channels(), s.rate(), static_cast<long long>(s.frames()));
    FUZZ_CHECK(std::isfinite(s.lengthMs()) && s.lengthMs() >= 0, "length %g ms", s.lengthMs());
    const int64_t headerFrames = s.frames();
    const std::vector<int16_t>& pcm = s.pcm();
    FUZZ_CHECK(s.frames() <= headerFrames, "decoded %lld frames of %lld", static_cast<long long>(s.frames()),
               static_cast<long long>(headerFrames));
    FUZZ_CHECK(pcm.size() == static_cast<size_t>(s.frames()) * static_cast<size_t>(s.channels()),
               "%zu samples for %lld frames", pcm.size(), static_cast<long long>(s.frames()));

    // The streaming reader, in small odd chunks, gives the same samples (up to the header's length).
    auto stream = OggStream::open(path);
    FUZZ_CHECK(stream, "opens once, not twice: %s", stream.error().c_str());
    std::vector<int16_t> streamed = readAll(*stream.value(), 997);
    streamed.resize(std::min(streamed.size(), static_cast<size_t>(headerFrames) * static_cast<size_t>(s.channels())));
    FUZZ_CHECK(streamed == pcm, "%zu samples streamed, %zu decoded", streamed.size(), pcm.size());
    close(fd);
    return 0;
}
