#pragma once

#include "Image.h"

#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

class FontFace;
class OutputTree;

// A labelled overview of the art (first frame of every character animation, every stage), for review.
class ContactSheet {
public:
    static constexpr int CELL = 180;
    void add(const std::string& group, const std::string& label, const Image& image);
    void write(OutputTree& out, const FontFace& font, const std::string& path) const;

private:
    struct Tile {
        std::string group, label;
        Image image;
        size_t order;
    };
    mutable std::mutex lock;
    std::vector<Tile> tiles;
};

} // namespace assetgen
