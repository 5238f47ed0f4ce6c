// The offset marker's file name: no name may crash the reader, whatever it reads is a finite
// offset, and the marker the pause menu writes for that offset reads back as the same offset
// once written.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "OffsetMarker.h"
#include "PauseSubState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::optional<double> offset = OffsetMarker::parseName(name);
    if (!offset) return 0;
    FUZZ_CHECK(std::isfinite(*offset), "offset %g", *offset);
    // Written with 15 digits: the first write may round, later ones keep the value.
    const std::optional<double> written = OffsetMarker::parseName(PauseSubState::markerName(*offset));
    FUZZ_CHECK(written && std::isfinite(*written), "marker %s", PauseSubState::markerName(*offset).c_str());
    const std::optional<double> again = OffsetMarker::parseName(PauseSubState::markerName(*written));
    FUZZ_CHECK(again && *again == *written, "marker %s reads %g, then %g", PauseSubState::markerName(*written).c_str(),
               *written, again ? *again : NAN);
    return 0;
}
