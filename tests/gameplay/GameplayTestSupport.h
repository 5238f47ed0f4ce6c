/*
 * Shared setup for the gameplay tests: it points asset lookup at the fixture files and puts global
 * state back to known values, so that tests do not depend on the order they run in.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Conductor.h"
#include "Paths.h"
#include "PlayHandover.h"
#include "PlayState.h"
#include "Settings.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "display/FlxAtlasFrames.h"
#include "support/LogCapture.h"

namespace gameplaytest {

inline const std::string FIXTURES = std::string(TEST_FIXTURES) + "/gameplay/";

using support::LogCapture;

// Asset ids resolve against the gameplay fixture tree; settings, clock and stage at their
// start-up values.
inline void resetWorld() {
    flixel::Assets::reset();
    flixel::Assets::setRootPath(FIXTURES);
    flixel::FlxG::bitmap.clearCache(true);
    flixel::FlxAtlasFrames::clearCache();
    Paths::currentLevel.reset();
    flixel::FlxG::save.data = nlohmann::json::object();
    Settings::reload();
    Conductor::changeBPM(100);
    // The last three clock values belong together: 10 frames at 60 per second are 166 whole
    // milliseconds, and the time scale is the zone divided by 166, here 1.
    Conductor::songPosition = 0;
    Conductor::safeFrames = 10;
    Conductor::safeZoneOffset = 166;
    Conductor::timeScale = 1;
    PlayHandover::reset();
}

} // namespace gameplaytest
