#pragma once

#include <stdlib.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ManifestResources.h"
#include "assets/Assets.h"

namespace support {

// The generated asset tree of the build folder, loaded once per program; audio silent, no
// presence client, no outside page, the save dialog chosen as usual.
inline void loadAssetTree() {
    static bool loaded = false;
    if (loaded) return;
    loaded = true;
    setenv("MARROWTUNE_AUDIO", "silent", 1);
    unsetenv("MARROWTUNE_DISCORD_APP_ID");
    unsetenv("MARROWTUNE_TIP_URL");
    unsetenv("FLX_SAVE_DIALOG");
    nlohmann::json config = {{"rootPath", std::string(ASSET_ROOT) + "/"}};
    ManifestResources::init(&config);
    for (const std::string& name : ManifestResources::LIBRARIES) flixel::Assets::loadLibrary(name);
}

} // namespace support
