// The Sparrow XML atlas reader: no text may crash it, and every frame it keeps lies inside
// the image.
#include <cstdint>
#include <string_view>

#include "AtlasInvariant.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto atlas = flixel::FlxAtlasFrames::parseSparrow(
        fuzz::atlasGraphic(), std::string_view(reinterpret_cast<const char*>(data), size), error, "fuzz.xml");
    fuzz::checkAtlas(atlas, error);
    return 0;
}
