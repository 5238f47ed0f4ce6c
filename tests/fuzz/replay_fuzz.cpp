// The replay reader: no file, however deep, may crash it, and a replay it reads is written as
// text that reads back to the same text.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "ReplayData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ReplayData defaults;
    auto replay = ReplayData::parse(std::string_view(reinterpret_cast<const char*>(data), size), defaults);
    if (!replay) {
        FUZZ_CHECK(!replay.error().empty(), "a refused replay says why");
        return 0;
    }
    const std::string text = replay->toJson().dump();
    auto again = ReplayData::parse(text, defaults);
    FUZZ_CHECK(again, "its own text is refused: %s", again.error().c_str());
    const std::string second = again->toJson().dump();
    FUZZ_CHECK(second == text, "written again as %s", second.c_str());
    return 0;
}
