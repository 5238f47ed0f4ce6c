#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "display/FlxFrame.h"
#include "display/FlxGraphic.h"

namespace flixel {

enum class FlxFrameCollectionType { IMAGE, TILES, ATLAS };

// The frames cut from one graphic, in the order the atlas lists them.
class FlxFramesCollection {
public:
    FlxFramesCollection(std::shared_ptr<FlxGraphic> parent, FlxFrameCollectionType type)
        : parent(std::move(parent)), type(type) {}
    virtual ~FlxFramesCollection() = default;

    std::shared_ptr<FlxGraphic> parent;
    FlxFrameCollectionType type;
    std::vector<FlxFrame> frames;

    size_t numFrames() const { return frames.size(); }
    bool empty() const { return frames.empty(); }
    // -1 when no frame has that name.
    int getIndexByName(const std::string& name) const;
    const FlxFrame* getByName(const std::string& name) const;
    FlxFrame& addFrame(FlxFrame frame);
    // Whether this collection stands in for a missing or broken image or description.
    bool isPlaceholder() const { return parent && parent->isPlaceholder; }

    // Indices of the frames whose name starts with prefix, ordered by the number each name
    // ends with (stable: equal numbers keep the atlas order). Worked out once per prefix: the
    // sprites sharing an atlas ask for the same prefixes again and again.
    const std::vector<int>& framesByPrefix(const std::string& prefix) const;

private:
    std::unordered_map<std::string, int> byName;
    mutable std::unordered_map<std::string, std::vector<int>> byPrefix;
    // The frame count the prefix answers were worked out for.
    mutable size_t byPrefixFrames = 0;
};

} // namespace flixel
