#pragma once

#include <string>
#include <vector>

// What the mod loader is started with: the mods folder and the mods to use, in order.
struct PolymodParams {
    std::string modRoot = "mods";
    std::vector<std::string> dirs;
};
