#pragma once

#include "Path.h"

#include <memory>
#include <string>

namespace assetgen {

// A font file read through FreeType; glyphs come out as vector paths so text shares the shape pipeline.
class FontFace {
public:
    // Loads the face; an unreadable file leaves the face invalid (text then draws nothing).
    explicit FontFace(const std::string& file);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool valid() const { return face != nullptr; }

    // Outline of the text with its baseline at y = 0 and its left at x = 0, at the given pixel size.
    Path textPath(const std::string& text, double size, double letterSpacing = 0) const;
    double textWidth(const std::string& text, double size, double letterSpacing = 0) const;
    double ascender(double size) const;

private:
    struct FtState;
    std::unique_ptr<FtState> ft;
    void* face = nullptr;
};

} // namespace assetgen
