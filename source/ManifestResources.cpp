/*
 * Sets the asset root, registers the fonts, gives each library its manifest path, then sorts the
 * library names into those already registered and those still to load.
 */
#include "ManifestResources.h"

#include <nlohmann/json.hpp>

#include "assets/Assets.h"
#include "text/FontRegistry.h"

std::string ManifestResources::rootPath;
std::vector<std::string> ManifestResources::preloadLibraries;
std::vector<std::string> ManifestResources::preloadLibraryNames;

const std::vector<std::string> ManifestResources::LIBRARIES = {
    "songs", "shared", "tutorial", "week1", "week2", "week3", "week4", "week5", "week6", "default"};

void ManifestResources::init(const nlohmann::json* config) {
    // Cleared first, so a repeated call does not pile up duplicates.
    preloadLibraries.clear();
    preloadLibraryNames.clear();
    rootPath.clear();
    if (config && config->is_object()) {
        auto it = config->find("rootPath");
        if (it != config->end() && it->is_string()) rootPath = it->get<std::string>();
    }
    // Also covers an empty "rootPath". The root is joined without a separator, so it must end in a
    // slash: "./" gives "./manifest/week1.json".
    if (rootPath.empty()) rootPath = "./";
    flixel::Assets::setRootPath(rootPath);

    flixel::FontRegistry::registerEmbeddedFonts();

    for (const std::string& name : LIBRARIES)
        flixel::Assets::setLibraryPath(name, rootPath + "manifest/" + name + ".json");
    for (const std::string& name : LIBRARIES) {
        if (flixel::Assets::hasLibrary(name)) preloadLibraries.push_back(name);
        else preloadLibraryNames.push_back(name);
    }
}
