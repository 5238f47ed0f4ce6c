#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace assetgen {

class OutputTree;

// Untrimmed frames packed in index order, written as PNG + "name = x y w h" lines.
class PackerAtlas {
public:
    void addFrame(const std::string& name, const Image& frame) { frames.push_back({name, frame}); }
    void write(OutputTree& out, const std::string& folder, const std::string& key) const;
    size_t frameCount() const { return frames.size(); }

private:
    struct Frame {
        std::string name;
        Image image;
    };
    std::vector<Frame> frames;
};

} // namespace assetgen
