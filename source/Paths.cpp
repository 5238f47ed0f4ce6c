/*
 * Builds asset ids as plain strings: the key helpers add a folder and an extension and hand the
 * result to getPath, which picks the library. An explicit library wins without a test that the
 * file exists; otherwise the level's library and then "shared" are probed, and the preload path is
 * the untested fallback. The search depends on currentLevel, so the same key can give another id
 * after setCurrentLevel has run. The song and font helpers skip the search and build fixed paths.
 */
#include "Paths.h"

#include "CoolUtil.h"
#include "app/FlxG.h"
#include "display/FlxAtlasFrames.h"
#include "util/Log.h"

using flixel::AssetType;

std::optional<std::string> Paths::currentLevel;

// The lowered name serves twice in getLibraryPathForce, as the library prefix and as the folder
// name.
void Paths::setCurrentLevel(const std::string& name) { currentLevel = CoolUtil::toLower(name); }

std::string Paths::getPath(const std::string& file, AssetType kind, const std::optional<std::string>& library) {
    if (library) return getLibraryPath(file, *library);
    // With no level set, "shared" is not probed either and the key goes straight to the preload
    // folder.
    if (currentLevel) {
        std::string levelPath = getLibraryPathForce(file, *currentLevel);
        if (flixel::Assets::exists(levelPath, kind)) return levelPath;
        std::string sharedPath = getLibraryPathForce(file, "shared");
        if (flixel::Assets::exists(sharedPath, kind)) return sharedPath;
    }
    return getPreloadPath(file);
}

std::string Paths::getLibraryPath(const std::string& file, const std::string& library) {
    // These two names carry no library prefix: "a.png" in "preload" becomes "assets/a.png", while
    // in "week2" it becomes "week2:assets/week2/a.png".
    if (library == "preload" || library == "default") return getPreloadPath(file);
    return getLibraryPathForce(file, library);
}

std::string Paths::getLibraryPathForce(const std::string& file, const std::string& library) {
    return library + ":assets/" + library + "/" + file;
}

std::string Paths::getPreloadPath(const std::string& file) { return "assets/" + file; }

std::string Paths::file(const std::string& f, AssetType kind, const Lib& library) { return getPath(f, kind, library); }

std::string Paths::txt(const std::string& key, const Lib& library) {
    return getPath("data/" + key + ".txt", AssetType::TEXT, library);
}

std::string Paths::json(const std::string& key, const Lib& library) {
    return getPath("data/" + key + ".json", AssetType::TEXT, library);
}

std::string Paths::lua(const std::string& key, const Lib& library) {
    return getPath("data/" + key + ".lua", AssetType::TEXT, library);
}

std::string Paths::image(const std::string& key, const Lib& library) {
    return getPath("images/" + key + ".png", AssetType::IMAGE, library);
}

std::string Paths::sound(const std::string& key, const Lib& library) {
    return getPath("sounds/" + key + "." + SOUND_EXT, AssetType::SOUND, library);
}

std::string Paths::soundRandom(const std::string& key, int min, int max, const Lib& library) {
    return sound(key + std::to_string(flixel::FlxG::random.int_(min, max)), library);
}

std::string Paths::music(const std::string& key, const Lib& library) {
    return getPath("music/" + key + "." + SOUND_EXT, AssetType::MUSIC, library);
}

std::string Paths::video(const std::string& key, const Lib& library) {
    FLX_TRACE("assets/videos/" + key + ".mp4");
    return getPath("videos/" + key + ".mp4", AssetType::BINARY, library);
}

std::string Paths::inst(const std::string& song) {
    // The song helpers lower the case themselves, so callers may pass the chart's title as it is
    // written.
    return "songs:assets/songs/" + CoolUtil::toLower(song) + "/Inst." + SOUND_EXT;
}

std::string Paths::voices(const std::string& song) {
    return "songs:assets/songs/" + CoolUtil::toLower(song) + "/Voices." + SOUND_EXT;
}

std::string Paths::font(const std::string& key) { return "assets/fonts/" + key; }

std::shared_ptr<flixel::FlxFramesCollection> Paths::getSparrowAtlas(const std::string& key, const Lib& library) {
    // Picture and description are looked up separately, so a level that holds just one of the two
    // gets the other from "shared" or the preload folder.
    return flixel::FlxAtlasFrames::fromSparrow(image(key, library),
                                               file("images/" + key + ".xml", AssetType::TEXT, library));
}

std::shared_ptr<flixel::FlxFramesCollection> Paths::getPackerAtlas(const std::string& key, const Lib& library) {
    return flixel::FlxAtlasFrames::fromSpriteSheetPacker(image(key, library),
                                                         file("images/" + key + ".txt", AssetType::TEXT, library));
}
