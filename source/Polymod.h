#pragma once

#include <string>
#include <vector>

#include "PolymodParams.h"

// The mod loader. It keeps its parameters and finds the listed mods: a folder under the mod
// root holding a readable "_polymod_meta.json" counts as found and is logged with its
// title. It loads no code and replaces no asset.
class Polymod {
public:
    struct Mod {
        std::string id;
        std::string title;
        std::string path;
    };

    // Returns the mods found, in the order of params.dirs.
    static std::vector<Mod> init(const PolymodParams& params);

    // The parameters of the last init and what it found.
    static const PolymodParams& params();
    static const std::vector<Mod>& mods();
};
