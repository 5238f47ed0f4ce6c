#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// Names the asset libraries and their manifests, and registers the embedded fonts.
class ManifestResources {
public:
    static std::string rootPath;
    // Registered libraries to preload (none on a normal start) and names to load.
    static std::vector<std::string> preloadLibraries;
    static std::vector<std::string> preloadLibraryNames;

    // The ten libraries in registration order.
    static const std::vector<std::string> LIBRARIES;

    // config may be null; its "rootPath" field replaces the default "./".
    static void init(const nlohmann::json* config);
};
