/*
 * Turns manifest text into a table of entries keyed by local id and answers lookups on it. For
 * each item, fromManifest strips the library prefix, settles a path and a type, and hands the
 * result to add; exists and find then need the exact local id. Text that is not JSON, not an
 * object or without an "assets" array fails the whole load, while smaller faults are counted and
 * worked round.
 */
#include "assets/AssetLibrary.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace flixel {

namespace {

// Gives the part after the last dot in lower case: "a/B.PNG" gives "png". A dot before the last
// slash belongs to a folder, so "v1.2/readme" gives an empty string.
std::string lowerExtension(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.find_last_of('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    std::string ext(path.substr(dot + 1));
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

// "<name>:<path>" -> "<path>"; ids of other libraries are kept as they are.
std::string localId(const std::string& library, const std::string& id) {
    // The size test comes first to keep the index inside the id. For library "songs",
    // "songs:a.ogg" becomes "a.ogg", while "songs2:a.ogg" has '2' at index 5 and stays whole.
    if (id.size() > library.size() && id[library.size()] == ':' && id.compare(0, library.size(), library) == 0)
        return id.substr(library.size() + 1);
    return id;
}

} // namespace

std::shared_ptr<AssetLibrary> AssetLibrary::fromManifest(const std::string& name, std::string_view json,
                                                         std::string& error, std::string* oddities) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return nullptr;
    }
    if (!doc.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    auto assets = doc.find("assets");
    if (assets == doc.end() || !assets->is_array()) {
        error = "no \"assets\" list";
        return nullptr;
    }
    auto library = std::make_shared<AssetLibrary>(name);
    size_t skipped = 0, badPaths = 0, badTypes = 0;
    bool badRoot = false;
    if (auto root = doc.find("rootPath"); root != doc.end()) {
        if (root->is_string()) library->rootPath = root->get<std::string>();
        else badRoot = true;
    }
    for (const auto& item : *assets) {
        if (!item.is_object()) {
            ++skipped;
            continue;
        }
        auto id = item.find("id");
        if (id == item.end() || !id->is_string() || id->get_ref<const std::string&>().empty()) {
            ++skipped;
            continue;
        }
        std::string local = localId(name, id->get<std::string>());
        Entry entry;
        auto path = item.find("path");
        // A missing path and one of the wrong kind both fall back to the local id, but only the
        // second counts as an oddity.
        const bool pathIsText = path != item.end() && path->is_string();
        if (path != item.end() && !pathIsText) ++badPaths;
        entry.path = pathIsText ? path->get<std::string>() : local;
        std::optional<AssetType> type;
        if (auto t = item.find("type"); t != item.end()) {
            // A type that is not a string leaves the optional empty, just as an unknown name does,
            // so both are counted below; a missing type is guessed without being counted.
            if (t->is_string()) type = parseType(t->get_ref<const std::string&>());
            if (!type) ++badTypes;
        }
        // The guess looks at the path, not the id, so an id without an extension still gets IMAGE
        // from a path such as "img/a.png".
        entry.type = type.value_or(typeFromExtension(entry.path));
        library->add(local, std::move(entry));
    }
    if (oddities) {
        oddities->clear();
        // Skips zero counts and puts commas only between parts, so a manifest without oddities
        // leaves the string empty, which callers can test.
        auto add = [oddities](size_t count, const std::string& what) {
            if (count == 0) return;
            if (!oddities->empty()) *oddities += ", ";
            *oddities += std::to_string(count) + " " + what;
        };
        add(skipped, skipped == 1 ? "entry skipped (not an object with a text \"id\")"
                                  : "entries skipped (not objects with a text \"id\")");
        add(badPaths, "\"path\" not a text (the id is used)");
        add(badTypes, "\"type\" not one of IMAGE, SOUND, MUSIC, TEXT, BINARY, FONT (guessed from the extension)");
        if (badRoot) *oddities += std::string(oddities->empty() ? "" : ", ") + "\"rootPath\" not a text (ignored)";
    }
    return library;
}

// A repeated id replaces the earlier entry, so the last one in a manifest wins and size() counts
// it once.
void AssetLibrary::add(const std::string& id, Entry entry) { entries[id] = std::move(entry); }

bool AssetLibrary::exists(const std::string& id, std::optional<AssetType> type) const {
    const Entry* entry = find(id);
    return entry && (!type || typeMatches(entry->type, *type));
}

// The pointer refers into the map: it survives later additions, but not the library itself, so a
// caller must keep the library alive while using it.
const AssetLibrary::Entry* AssetLibrary::find(const std::string& id) const {
    auto it = entries.find(id);
    return it == entries.end() ? nullptr : &it->second;
}

std::vector<std::string> AssetLibrary::ids() const {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const auto& [id, entry] : entries) out.push_back(id);
    // The hash map has no fixed order, so sorting makes the list the same on every run.
    std::sort(out.begin(), out.end());
    return out;
}

// The order of the arguments matters: a listed BINARY satisfies a TEXT request, but a listed TEXT
// satisfies BINARY only through the first rule, and a listed BINARY does not satisfy IMAGE.
bool AssetLibrary::typeMatches(AssetType listed, AssetType requested) {
    if (listed == requested || requested == AssetType::BINARY) return true;
    auto audio = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
    if (audio(listed) && audio(requested)) return true;
    return requested == AssetType::TEXT && listed == AssetType::BINARY;
}

// Case matters: "image" gives nullopt, and fromManifest then falls back to the extension.
std::optional<AssetType> AssetLibrary::parseType(std::string_view text) {
    if (text == "IMAGE") return AssetType::IMAGE;
    if (text == "SOUND") return AssetType::SOUND;
    if (text == "MUSIC") return AssetType::MUSIC;
    if (text == "TEXT") return AssetType::TEXT;
    if (text == "BINARY") return AssetType::BINARY;
    if (text == "FONT") return AssetType::FONT;
    return std::nullopt;
}

// Audio files become SOUND, never MUSIC, which typeMatches treats alike. An unknown or absent
// extension gives BINARY, so "notes.md" still answers a TEXT request.
AssetType AssetLibrary::typeFromExtension(std::string_view path) {
    const std::string ext = lowerExtension(path);
    if (ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "bmp" || ext == "tga" || ext == "gif")
        return AssetType::IMAGE;
    if (ext == "ogg" || ext == "wav" || ext == "mp3") return AssetType::SOUND;
    if (ext == "ttf" || ext == "otf") return AssetType::FONT;
    if (ext == "txt" || ext == "json" || ext == "xml" || ext == "lua" || ext == "csv") return AssetType::TEXT;
    return AssetType::BINARY;
}

} // namespace flixel
