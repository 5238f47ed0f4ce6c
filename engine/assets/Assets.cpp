/*
 * Resolves asset ids to bytes, text or images over one shared state holding the root folder,
 * libraries, embedded data and cached images. Reads look for embedded data under the whole id
 * first; otherwise the prefix picks a library, and an id it does not list falls back to a file
 * under the root. A manifest path must be set with setLibraryPath before loadLibrary can read it.
 * Image loading runs in three steps, imageSource, decodeImage and takeImage, of which only the
 * first needs the shared state.
 */
#include "assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "util/Log.h"

namespace flixel {

namespace {

// Borrows the registered memory; nothing here copies or frees it.
struct Embedded {
    AssetType type;
    const uint8_t* data;
    size_t size;
};

struct AssetsState {
    std::string root = "./";
    // Manifest paths by library name, kept apart from the libraries because a name can have a path
    // before it is loaded.
    std::unordered_map<std::string, std::string> libraryPaths;
    // Registration order, for libraryNames().
    std::vector<std::string> order;
    std::unordered_map<std::string, std::shared_ptr<AssetLibrary>> libraries;
    // Keyed by the id exactly as registered. The prefix is not split off for this lookup, so
    // "default:x" does not find data registered as "x".
    std::unordered_map<std::string, Embedded> embedded;
    std::unordered_map<std::string, std::shared_ptr<BitmapData>> bitmaps;
};

// The state is built on the first call, so it can be used even from the static initialisers of
// other source files.
AssetsState& state() {
    static AssetsState s;
    return s;
}

// Puts exactly one slash at the seam: "a/" and "/b" give "a/b". An empty side returns the other
// unchanged, so an empty rootPath adds no stray slash.
std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    if (a.back() == '/') return b.front() == '/' ? a + b.substr(1) : a + b;
    return b.front() == '/' ? a + b : a + "/" + b;
}

std::optional<std::string> readFile(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing. Directories are turned
    // away here because opening one as a stream can succeed on some systems.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal; bad() signals a real read error, and the partial
    // text is then dropped.
    if (in.bad()) return std::nullopt;
    return text;
}

// Adds the name to the order only the first time, so a library that is replaced keeps its place.
// The name is copied before the pointer is moved away.
void registerLibraryObject(std::shared_ptr<AssetLibrary> library) {
    AssetsState& s = state();
    const std::string name = library->name;
    if (!s.libraries.count(name)) s.order.push_back(name);
    s.libraries[name] = std::move(library);
}

const Embedded* findEmbedded(const std::string& id) {
    auto it = state().embedded.find(id);
    return it == state().embedded.end() ? nullptr : &it->second;
}

} // namespace

// Paths are joined on each request, so a new root applies to the next one; images already cached
// stay until clearBitmapCache.
void Assets::setRootPath(const std::string& root) { state().root = root; }

const std::string& Assets::rootPath() { return state().root; }

void Assets::setLibraryPath(const std::string& name, const std::string& manifestPath) {
    state().libraryPaths[name] = manifestPath;
}

std::optional<std::string> Assets::libraryPath(const std::string& name) {
    auto it = state().libraryPaths.find(name);
    if (it == state().libraryPaths.end()) return std::nullopt;
    return it->second;
}

bool Assets::loadLibrary(const std::string& name) {
    std::optional<std::string> path = libraryPath(name);
    if (!path) {
        FLX_TRACE("No manifest path for library " + name);
        // Nothing is registered in this case, so hasLibrary does not change, unlike in the two
        // failures below.
        return false;
    }
    std::optional<std::string> text = readFile(*path);
    if (!text) {
        FLX_TRACE("Missing manifest " + *path + " (library " + name + " stays empty)");
        // The empty library also replaces one loaded earlier under this name, so a failed reload
        // drops the old entries.
        registerLibraryObject(std::make_shared<AssetLibrary>(name));
        return false;
    }
    std::string error, oddities;
    std::shared_ptr<AssetLibrary> library = AssetLibrary::fromManifest(name, *text, error, &oddities);
    if (!library) {
        FLX_TRACE("Broken manifest " + *path + ": " + error + " (library " + name + " stays empty)");
        registerLibraryObject(std::make_shared<AssetLibrary>(name));
        return false;
    }
    if (!oddities.empty()) FLX_TRACE("Manifest " + *path + ": " + oddities);
    registerLibraryObject(std::move(library));
    return true;
}

void Assets::registerLibrary(std::shared_ptr<AssetLibrary> library) {
    if (library) registerLibraryObject(std::move(library));
}

bool Assets::hasLibrary(const std::string& name) { return state().libraries.count(name) != 0; }

std::shared_ptr<const AssetLibrary> Assets::getLibrary(const std::string& name) {
    auto it = state().libraries.find(name);
    return it == state().libraries.end() ? nullptr : it->second;
}

std::vector<std::string> Assets::libraryNames() { return state().order; }

size_t Assets::libraryAssetCount(const std::string& name) {
    auto library = getLibrary(name);
    return library ? library->size() : 0;
}

void Assets::registerEmbedded(const std::string& id, AssetType type, const uint8_t* data, size_t size) {
    if (!data) return;
    state().embedded[id] = Embedded{type, data, size};
}

// "songs:assets/a.ogg" gives "songs" and "assets/a.ogg". In "assets/a:b.txt" the slash at 6 comes
// before the colon at 8, so the whole id goes to "default". Without a slash, find returns npos,
// which is never below the colon, so "songs:a.ogg" splits too.
std::pair<std::string, std::string> Assets::splitId(const std::string& id) {
    size_t colon = id.find(':');
    // A colon after the first slash belongs to a file name, not to a library prefix.
    if (colon == std::string::npos || id.find('/') < colon) return {"default", id};
    return {id.substr(0, colon), id.substr(colon + 1)};
}

bool Assets::exists(const std::string& id, std::optional<AssetType> type) {
    // An embedded id is decided here alone: if its type does not match, the libraries are not
    // asked.
    if (const Embedded* e = findEmbedded(id)) return !type || AssetLibrary::typeMatches(e->type, *type);
    auto [name, local] = splitId(id);
    auto library = getLibrary(name);
    return library && library->exists(local, type);
}

// Only builds a path and does not check that the file exists. An unlisted id loses its prefix and
// skips the library's rootPath: "songs:extra/b.lua" becomes "./extra/b.lua" under the default
// root.
std::optional<std::string> Assets::getPath(const std::string& id) {
    if (id.empty()) return std::nullopt;
    auto [name, local] = splitId(id);
    if (auto library = getLibrary(name)) {
        if (const AssetLibrary::Entry* entry = library->find(local))
            return join(join(state().root, library->rootPath), entry->path);
    }
    return join(state().root, local);
}

namespace {

// The asset's bytes, embedded or from disk, and the path tried.
std::optional<std::string> readAsset(const std::string& id, std::optional<std::string>& path) {
    // Embedded bytes are copied, and path stays empty because no file was tried.
    if (const Embedded* e = findEmbedded(id)) return std::string(reinterpret_cast<const char*>(e->data), e->size);
    path = Assets::getPath(id);
    return path ? readFile(*path) : std::nullopt;
}

std::string describe(const std::string& id, const std::optional<std::string>& path) {
    return path && *path != id ? id + " (" + *path + ")" : id;
}

} // namespace

std::optional<std::vector<uint8_t>> Assets::getBytes(const std::string& id, bool logMissing) {
    std::optional<std::string> path;
    std::optional<std::string> bytes = readAsset(id, path);
    if (!bytes) {
        if (logMissing) FLX_TRACE("Missing asset " + describe(id, path));
        return std::nullopt;
    }
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::optional<std::string> Assets::getText(const std::string& id, bool logMissing) {
    std::optional<std::string> path;
    std::optional<std::string> text = readAsset(id, path);
    if (!text && logMissing) FLX_TRACE("Missing asset " + describe(id, path));
    return text;
}

// With useCache false the cache is neither read nor filled. Failures are not cached, so each new
// request tries the file and logs again. Callers share the cached bitmap, so a change to its
// pixels shows for all of them.
std::shared_ptr<BitmapData> Assets::getBitmapData(const std::string& id, bool useCache) {
    if (useCache) {
        auto it = state().bitmaps.find(id);
        if (it != state().bitmaps.end()) return it->second;
    }
    std::shared_ptr<BitmapData> bitmap = takeImage(decodeImage(imageSource(id)));
    if (bitmap && useCache) state().bitmaps[id] = bitmap;
    return bitmap;
}

// Copies the name and path into the result so that decoding needs nothing from the shared state;
// embedded data is passed as a borrowed pointer.
Assets::ImageSource Assets::imageSource(const std::string& id) {
    ImageSource source;
    if (const Embedded* e = findEmbedded(id)) {
        source.name = id;
        source.data = e->data;
        source.size = e->size;
        return source;
    }
    source.path = getPath(id);
    source.name = describe(id, source.path);
    return source;
}

Assets::DecodedImage Assets::decodeImage(const ImageSource& source) {
    DecodedImage out;
    std::optional<std::string> bytes;
    // Embedded data takes precedence over a path. With neither, as for an empty id, the result is
    // a missing image.
    if (!source.data && source.path) bytes = readFile(*source.path);
    if (!source.data && !bytes) {
        out.failure = "Missing image " + source.name;
        return out;
    }
    std::string error;
    out.bitmap = source.data ? BitmapData::fromBytes(source.data, source.size, &error)
                             : BitmapData::fromBytes(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), &error);
    if (!out.bitmap) out.failure = "Broken image " + source.name + ": " + error;
    return out;
}

// Moves the bitmap out, so a decoded result can be taken only once.
std::shared_ptr<BitmapData> Assets::takeImage(DecodedImage&& image) {
    if (!image.bitmap) FLX_TRACE(image.failure);
    return std::move(image.bitmap);
}

// Releases only the cache's own references; bitmaps still held elsewhere live on.
void Assets::clearBitmapCache() { state().bitmaps.clear(); }

// A fresh state also restores the "./" root and forgets embedded data, which must then be
// registered again.
void Assets::reset() { state() = AssetsState(); }

} // namespace flixel
