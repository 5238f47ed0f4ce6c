// The save loader: no file content may crash, hang or leak, and whatever loads must be
// written out as text that loads back to the same record.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "save/FlxSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using flixel::FlxSave;
    auto record = FlxSave::parseRecord({reinterpret_cast<const char*>(data), size});
    if (!record) return 0;
    std::string text = FlxSave::serialize(record.value());
    auto again = FlxSave::parseRecord(text);
    if (!again || FlxSave::serialize(again.value()) != text) std::abort();
    return 0;
}
