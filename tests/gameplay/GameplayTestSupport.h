#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Conductor.h"
#include "Paths.h"
#include "PlayState.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "display/FlxAtlasFrames.h"
#include "util/Log.h"

namespace gameplaytest {

inline const std::string FIXTURES = std::string(TEST_FIXTURES) + "/gameplay/";

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        old = flixel::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { flixel::Log::setSink(std::move(old)); }
    bool contains(std::string_view text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    flixel::Log::Sink old;
};

// Asset ids resolve against the gameplay fixture tree; settings, clock and stage at their
// start-up values.
inline void resetWorld() {
    flixel::Assets::reset();
    flixel::Assets::setRootPath(FIXTURES);
    flixel::FlxG::bitmap.clearCache(true);
    flixel::FlxAtlasFrames::clearCache();
    Paths::currentLevel.reset();
    flixel::FlxG::save.data = nlohmann::json::object();
    flixel::FlxG::save.data["scrollSpeed"] = 1;
    Conductor::changeBPM(100);
    Conductor::songPosition = 0;
    Conductor::safeFrames = 10;
    Conductor::safeZoneOffset = 166;
    Conductor::timeScale = 1;
    PlayState::curStage = "";
    PlayState::SONG.reset();
}

} // namespace gameplaytest
