#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace flixel {

enum class AssetType { BINARY, FONT, IMAGE, MUSIC, SOUND, TEXT };

// One library's list of assets, read from a JSON manifest:
// {"name": "<lib>", "rootPath": "", "assets": [{"id", "path", "type"}...]}.
// Ids are stored without the "<lib>:" prefix.
class AssetLibrary {
public:
    struct Entry {
        // Relative to the asset root joined with rootPath.
        std::string path;
        AssetType type = AssetType::BINARY;
    };

    explicit AssetLibrary(std::string name) : name(std::move(name)) {}

    std::string name;
    // Folder of the library's files under the asset root ("" for the root itself).
    std::string rootPath;

    // The library described by manifest text; null with the reason in error when the text is
    // not a manifest. Entries without an id are skipped; a missing path is the id itself; a
    // missing or unknown type is guessed from the file extension. Fields of the wrong kind are
    // counted in *oddities ("2 entries skipped (...), ..."; empty for a sound manifest).
    static std::shared_ptr<AssetLibrary> fromManifest(const std::string& name, std::string_view json,
                                                      std::string& error, std::string* oddities = nullptr);

    void add(const std::string& id, Entry entry);
    // Exact id (without the library prefix). A type matches itself; SOUND and MUSIC match each
    // other; a BINARY request matches anything; a TEXT request also matches BINARY entries.
    bool exists(const std::string& id, std::optional<AssetType> type = std::nullopt) const;
    const Entry* find(const std::string& id) const;
    size_t size() const { return entries.size(); }
    std::vector<std::string> ids() const;

    static bool typeMatches(AssetType listed, AssetType requested);
    // "IMAGE" -> IMAGE ...; nullopt for anything else.
    static std::optional<AssetType> parseType(std::string_view text);
    static AssetType typeFromExtension(std::string_view path);

private:
    std::unordered_map<std::string, Entry> entries;
};

} // namespace flixel
