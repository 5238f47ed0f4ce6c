#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace flixel {

class FontFace;

// The fonts text objects can name: by family ("VCR OSD Mono") or by path
// ("assets/fonts/vcr.ttf", also with a "<library>:" prefix or the asset root in front).
// The faces compiled into the executable are registered on first use.
class FontRegistry {
public:
    // The framework's default text font.
    static constexpr std::string_view DEFAULT_FONT = "Nokia Cellphone FC Small";

    // Registers the embedded fonts in their fixed order; later calls do nothing.
    static void registerEmbeddedFonts();
    // Adds a font under a family and paths; the bytes must outlive the run. False when the
    // bytes are not a font FreeType reads (logged). glyphScale: see FontFace.
    static bool registerFont(const std::string& family, const std::vector<std::string>& paths,
                             const uint8_t* data, size_t size, double glyphScale = 1.0);
    // Another name for a registered family.
    static void registerAlias(const std::string& alias, const std::string& family);

    // The face a font name selects; an unknown name gives the default face and one log line
    // (per name). An empty name is the default face.
    static FontFace& find(std::string_view name);
    // Whether the name selects a registered face (no fallback, no log).
    static bool has(std::string_view name);
    static FontFace& defaultFace();
    // Families in registration order.
    static std::vector<std::string> families();
};

} // namespace flixel
