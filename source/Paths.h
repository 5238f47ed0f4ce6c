/*
 * Declares static lookups whose one piece of changeable state is currentLevel, shared by the whole
 * program. Setting it affects later lookups, while ids handed out before stay as they are. Most
 * helpers return an id string; the two atlas getters go on to build frames from a picture and its
 * description.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "assets/Assets.h"

namespace flixel {
class FlxFramesCollection;
}

// Turns short asset keys into asset ids, searching the current week's library, then
// "shared", then the preload folder.
class Paths {
public:
    static inline const std::string SOUND_EXT = "ogg";
    // Empty until a level is chosen. Assigning it directly skips the lowering of case that
    // setCurrentLevel does.
    static std::optional<std::string> currentLevel;

    static void setCurrentLevel(const std::string& name);

    // The kind is used for the existence tests and leaves no trace in the id that comes back.
    static std::string getPath(const std::string& file, flixel::AssetType kind,
                               const std::optional<std::string>& library = std::nullopt);
    static std::string getLibraryPath(const std::string& file, const std::string& library = "preload");
    // Writes the library prefix even for "preload", which getLibraryPath would map to the plain
    // folder.
    static std::string getLibraryPathForce(const std::string& file, const std::string& library);
    static std::string getPreloadPath(const std::string& file);

    using Lib = std::optional<std::string>;
    // Pass the real kind for anything but text, since the search asks for an asset of that kind.
    static std::string file(const std::string& file, flixel::AssetType kind = flixel::AssetType::TEXT,
                            const Lib& library = std::nullopt);
    static std::string txt(const std::string& key, const Lib& library = std::nullopt);
    static std::string json(const std::string& key, const Lib& library = std::nullopt);
    static std::string lua(const std::string& key, const Lib& library = std::nullopt);
    static std::string image(const std::string& key, const Lib& library = std::nullopt);
    static std::string sound(const std::string& key, const Lib& library = std::nullopt);
    // The number drawn from min to max is put straight after the key, so files named key1, key2
    // and so on must exist.
    static std::string soundRandom(const std::string& key, int min, int max, const Lib& library = std::nullopt);
    static std::string music(const std::string& key, const Lib& library = std::nullopt);
    static std::string video(const std::string& key, const Lib& library = std::nullopt);
    static std::string inst(const std::string& song);
    static std::string voices(const std::string& song);
    static std::string font(const std::string& key);

    static std::shared_ptr<flixel::FlxFramesCollection> getSparrowAtlas(const std::string& key,
                                                                   const Lib& library = std::nullopt);
    static std::shared_ptr<flixel::FlxFramesCollection> getPackerAtlas(const std::string& key,
                                                                  const Lib& library = std::nullopt);
};
