#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace flixel {

// The bytes of one font file compiled into the executable.
struct EmbeddedFontBlob {
    std::string_view name;
    const uint8_t* data;
    size_t size;
};

// The font files compiled in at build time (EmbeddedFonts.cmake writes the definition).
class EmbeddedFonts {
public:
    static std::span<const EmbeddedFontBlob> list();
};

} // namespace flixel
