#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace flixel {

// One FreeType face read from bytes in memory, with its glyph bitmaps cached per pixel size.
class FontFace {
public:
    // An 8-bit coverage bitmap of one glyph at one size, placed relative to the pen.
    struct Glyph {
        uint32_t index = 0;
        int width = 0;
        int height = 0;
        // From the pen position to the bitmap's left edge, and from the baseline up to its top.
        int left = 0;
        int top = 0;
        // In 1/64 pixel.
        int32_t advance = 0;
        // Start of the rows in Sized::coverage.
        size_t offset = 0;
    };

    // The face at one pixel size: line metrics and the glyphs rasterised so far.
    class Sized {
    public:
        int pixelSize() const { return px; }
        int ascent() const { return ascentPx; }
        int descent() const { return descentPx; }
        int lineHeight() const { return ascentPx + descentPx; }
        // Rasterised on first use; the reference stays valid for the face's life.
        const Glyph& glyph(char32_t codepoint);
        // Pair adjustment in 1/64 pixel (0 when the face has no kerning table).
        int32_t kerning(uint32_t leftIndex, uint32_t rightIndex) const;
        const uint8_t* coverage(const Glyph& g) const { return pixels.data() + g.offset; }

    private:
        friend class FontFace;
        Sized(FontFace& owner, int pixelSize);
        const Glyph& load(char32_t codepoint);

        FontFace& face;
        int px;
        int ascentPx = 0;
        int descentPx = 0;
        std::deque<Glyph> glyphs;
        int32_t ascii[128];
        std::unordered_map<char32_t, const Glyph*> others;
        std::vector<uint8_t> pixels;
    };

    // The bytes must outlive the face (embedded data does). glyphScale draws every glyph, and
    // lays every line out, that much smaller or larger than the nominal pixel size, so a
    // stand-in face can take the advance and line height of the family it stands for.
    FontFace(FT_Library library, std::string family, const uint8_t* data, size_t size, double glyphScale = 1.0);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool valid() const { return face != nullptr; }
    const std::string& family() const { return familyName; }
    bool hasKerning() const { return kerningTable; }
    double glyphScale() const { return scale; }
    // Sizes below 1 are taken as 1.
    Sized& atSize(int pixelSize);

private:
    void selectSize(int pixelSize);

    std::string familyName;
    FT_Face face = nullptr;
    bool kerningTable = false;
    int unitsPerEm = 1000;
    double scale = 1.0;
    int currentPx = 0;
    std::map<int, std::unique_ptr<Sized>> sizes;
};

} // namespace flixel
