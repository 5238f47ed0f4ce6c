#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace assetgen {

class OutputTree;

// Collects named frames, trims and packs them into one sheet, and writes PNG + Sparrow XML.
class SparrowAtlas {
public:
    explicit SparrowAtlas(std::string imageName) : imageName(std::move(imageName)) {}

    // Appends frames named prefix0000, prefix0001, ... in the order given.
    void addSequence(const std::string& prefix, const std::vector<Image>& frames);
    void addFrame(const std::string& name, const Image& frame);
    // A frame of frameW x frameH whose visible part is the picture, placed at (x, y) in it.
    void addPicture(const std::string& name, const Image& picture, int x, int y, int frameW, int frameH);
    // Another frame showing exactly what an earlier frame shows.
    void addRepeat(const std::string& name, const std::string& sameAs);

    // key is the path under images/ without extension, e.g. "vigilroom/ulvo_sheet".
    void write(OutputTree& out, const std::string& folder, const std::string& key) const;

    size_t frameCount() const { return frames.size(); }

    static std::string frameName(const std::string& prefix, int index);

private:
    // Frames are trimmed and kept as 8-bit pixels as soon as they arrive, to bound memory.
    struct Frame {
        std::string name;
        int frameW, frameH;
        IntRect bounds;
        size_t unique;
    };
    struct Picture {
        int w, h;
        std::vector<uint8_t> rgba;
        uint64_t hash;
    };
    std::string imageName;
    std::vector<Frame> frames;
    std::vector<Picture> pictures;
};

} // namespace assetgen
