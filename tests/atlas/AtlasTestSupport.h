/*
 * Gives the atlas tests their fixture folder, a log recorder and a reset of the static asset
 * state.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/FlxG.h"
#include "assets/Assets.h"
#include "display/FlxAtlasFrames.h"
#include "util/Log.h"

namespace atlastest {

inline const std::string FIXTURES = std::string(TEST_FIXTURES) + "/atlas/";

// Collects log lines while alive.
class LogCapture {
public:
    // The sink holds this object's address, so the destructor must restore the old sink. Nested
    // captures have to end in reverse order.
    LogCapture() {
        old = flixel::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { flixel::Log::setSink(std::move(old)); }
    size_t countContaining(std::string_view text) const {
        size_t n = 0;
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }
    std::vector<std::string> lines;

private:
    flixel::Log::Sink old;
};

// Fresh libraries and caches, ids resolved against the atlas fixture folder.
inline void resetAssets(const std::string& root = FIXTURES) {
    flixel::Assets::reset();
    flixel::Assets::setRootPath(root);
    // A bitmap cached under an id could otherwise answer for another root.
    flixel::FlxG::bitmap.clearCache(true);
    flixel::FlxAtlasFrames::clearCache();
}

} // namespace atlastest
