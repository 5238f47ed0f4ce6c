#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/AssetLibrary.h"
#include "display/BitmapData.h"

namespace flixel {

// The asset libraries, each read from a JSON manifest. Ids are "assets/<file>" for the
// "default" library and "<lib>:assets/<lib>/<file>" for a named one.
class Assets {
public:
    // Where asset paths are resolved from (default "./"). Manifest paths are used as given.
    static void setRootPath(const std::string& root);
    static const std::string& rootPath();

    // Remembers where a library's manifest lies; nothing is read yet.
    static void setLibraryPath(const std::string& name, const std::string& manifestPath);
    static std::optional<std::string> libraryPath(const std::string& name);
    // Reads the manifest of a library whose path was set. On failure (logged once, naming the
    // file) the library is registered empty and false is returned.
    static bool loadLibrary(const std::string& name);
    // Registers a library built in code (tests, generated content); replaces one of that name.
    static void registerLibrary(std::shared_ptr<AssetLibrary> library);
    static bool hasLibrary(const std::string& name);
    static std::shared_ptr<const AssetLibrary> getLibrary(const std::string& name);
    static std::vector<std::string> libraryNames();
    // How many assets a loaded library lists (0 when not loaded).
    static size_t libraryAssetCount(const std::string& name);

    // Bytes compiled into the executable, reachable under an id of the "default" library
    // (the embedded fonts). The memory must outlive every read.
    static void registerEmbedded(const std::string& id, AssetType type, const uint8_t* data,
                                 size_t size);

    // Whether a loaded library lists the id (or it is embedded), of the given type when one is
    // given. The "<lib>:" prefix picks the library; no prefix means "default".
    static bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt);
    // The file on disk for an id: the listed path, or else "<root>/<id without library prefix>"
    // (files outside the manifests: scripts, videos, charts). nullopt for an empty id.
    static std::optional<std::string> getPath(const std::string& id);
    // Whole text of an asset; nullopt (logged unless logMissing is false) when unreadable.
    static std::optional<std::string> getText(const std::string& id, bool logMissing = true);
    static std::optional<std::vector<uint8_t>> getBytes(const std::string& id, bool logMissing = true);
    // Decoded image, cached by id when useCache; null (logged, naming the id) when missing or
    // broken.
    static std::shared_ptr<BitmapData> getBitmapData(const std::string& id, bool useCache = true);
    // Drops the decoded images kept by getBitmapData.
    static void clearBitmapCache();

    // Where an image's bytes are: embedded (data, size) or a file (path); name describes it in
    // logs. Resolved on the main thread, so that decoding can run on another.
    struct ImageSource {
        std::string name;
        std::optional<std::string> path;
        const uint8_t* data = nullptr;
        size_t size = 0;
    };
    // Decoded pixels, or the log line that says why there are none.
    struct DecodedImage {
        std::shared_ptr<BitmapData> bitmap;
        std::string failure;
    };
    static ImageSource imageSource(const std::string& id);
    // Reads and decodes; safe on any thread (it touches no library state).
    static DecodedImage decodeImage(const ImageSource& source);
    // The bitmap, after logging the failure when there is none (main thread).
    static std::shared_ptr<BitmapData> takeImage(DecodedImage&& image);

    // Splits "<lib>:<path>" into its parts; no prefix (or a colon only after a "/") gives
    // "default".
    static std::pair<std::string, std::string> splitId(const std::string& id);

    // Forgets every library, path and cached image (tests).
    static void reset();
};

} // namespace flixel
