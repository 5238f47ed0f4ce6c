// The asset manifest reader: no text may crash it; a manifest it accepts lists exactly the
// entries that have a text id, each under its own path and type (the last entry of an id wins).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "assets/AssetLibrary.h"

using flixel::AssetLibrary;
using flixel::AssetType;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error, oddities;
    auto library = AssetLibrary::fromManifest("lib", text, error, &oddities);

    // What a manifest should give, worked out apart from the reader.
    nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    const bool isManifest = !doc.is_discarded() && doc.is_object() && doc.contains("assets") && doc["assets"].is_array();
    FUZZ_CHECK((library != nullptr) == isManifest, "accepted: %d, error: %s", library != nullptr, error.c_str());
    if (!library) {
        FUZZ_CHECK(!error.empty(), "a refused manifest says why");
        return 0;
    }
    std::map<std::string, AssetLibrary::Entry> expected;
    for (const auto& item : doc["assets"]) {
        if (!item.is_object() || !item.contains("id") || !item["id"].is_string()) continue;
        std::string id = item["id"];
        if (id.empty()) continue;
        if (id.rfind("lib:", 0) == 0) id = id.substr(4);
        AssetLibrary::Entry entry;
        entry.path = item.contains("path") && item["path"].is_string() ? item["path"].get<std::string>() : id;
        std::optional<AssetType> type;
        if (item.contains("type") && item["type"].is_string()) type = AssetLibrary::parseType(item["type"].get<std::string>());
        entry.type = type.value_or(AssetLibrary::typeFromExtension(entry.path));
        expected[id] = entry;
    }
    FUZZ_CHECK(library->size() == expected.size(), "%zu entries, expected %zu", library->size(), expected.size());
    for (const auto& [id, entry] : expected) {
        const AssetLibrary::Entry* found = library->find(id);
        FUZZ_CHECK(found, "id %s listed", id.c_str());
        FUZZ_CHECK(found->path == entry.path, "path of %s", id.c_str());
        FUZZ_CHECK(found->type == entry.type, "type of %s", id.c_str());
        FUZZ_CHECK(library->exists(id, entry.type), "%s found with its own type", id.c_str());
    }
    return 0;
}
