// The chart loader: no text may crash or hang it, and whatever loads must write out as a
// chart that loads back to the same record and writes the same text again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "Song.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto song = Song::parseJSONshit(std::string(reinterpret_cast<const char*>(data), size));
    if (!song) return 0;
    const std::string text = song->toText();
    auto again = Song::parseJSONshit(text);
    if (!again || again->toText() != text) std::abort();
    return 0;
}
