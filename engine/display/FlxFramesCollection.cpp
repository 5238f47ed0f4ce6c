#include "display/FlxFramesCollection.h"

namespace flixel {

int FlxFramesCollection::getIndexByName(const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? -1 : it->second;
}

const FlxFrame* FlxFramesCollection::getByName(const std::string& name) const {
    int i = getIndexByName(name);
    return i < 0 ? nullptr : &frames[static_cast<size_t>(i)];
}

FlxFrame& FlxFramesCollection::addFrame(FlxFrame frame) {
    // The first frame of a name keeps the name lookup; later duplicates stay reachable by index.
    byName.emplace(frame.name, static_cast<int>(frames.size()));
    frames.push_back(std::move(frame));
    return frames.back();
}

} // namespace flixel
