/*
 * Turns replay text into a record and a record back into JSON. Parsing starts from a copy of the
 * defaults and overwrites only fields of the expected kind, so one bad field does not cost the
 * rest. The optional second result reports what the file itself held, which the merged record can
 * no longer show.
 */
#include "ReplayData.h"

#include "util/BoundedJson.h"
#include "util/Std.h"

using json = nlohmann::ordered_json;

namespace {

void readText(const json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it != obj.end() && it->is_string()) out = it->get<std::string>();
}

// Looser than readText: a number is accepted and written as text, so a numeric name can be shown
// although the record itself keeps its default.
std::optional<std::string> asText(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return flixel::Std::string(it->get<double>());
    return std::nullopt;
}

// Moves the entries out of the parsed document to avoid deep copies, so a list can be read only
// once. An empty array in the file clears the default list; a missing one leaves it.
void readList(json& obj, const char* key, std::vector<ReplayKeyEvent>& out) {
    auto it = obj.find(key);
    if (it != obj.end() && it->is_array())
        out.assign(std::make_move_iterator(it->begin()), std::make_move_iterator(it->end()));
}

} // namespace

flixel::LoadResult<ReplayData> ReplayData::parse(std::string_view text, const ReplayData& defaults, Found* found) {
    // Key entries are copied and written again, which recurses once per level: deep files are refused.
    auto parsed = flixel::BoundedJson::parse<json>(text);
    if (!parsed) return flixel::LoadResult<ReplayData>::failure("unreadable replay: " + parsed.error());
    json& root = parsed.value();
    if (!root.is_object()) return flixel::LoadResult<ReplayData>::failure("the replay is not a JSON object");

    ReplayData data = defaults;
    readText(root, "timestamp", data.timestamp);
    readList(root, "keyPresses", data.keyPresses);
    readList(root, "keyReleases", data.keyReleases);
    readText(root, "replayGameVer", data.replayGameVer);
    auto diff = root.find("songDiff");
    if (diff != root.end() && diff->is_number()) data.songDiff = flixel::Std::int_(diff->get<double>());
    readText(root, "songName", data.songName);
    if (found) {
        found->timestamp = asText(root, "timestamp");
        found->songName = asText(root, "songName");
        found->replayGameVer = asText(root, "replayGameVer");
        found->songDiff.reset();
        // Reports the converted number, and only when the file had one, so a default is not
        // mistaken for the file's value.
        if (diff != root.end() && diff->is_number()) found->songDiff = data.songDiff;
        auto name = root.find("songName");
        found->songNameIsText = name != root.end() && name->is_string();
    }
    return flixel::LoadResult<ReplayData>::success(std::move(data));
}

nlohmann::ordered_json ReplayData::toJson() const {
    // The ordered JSON type keeps insertion order, so the order of these assignments is the order
    // of keys in the file.
    json out = json::object();
    out["timestamp"] = timestamp;
    out["keyPresses"] = json(keyPresses);
    out["keyReleases"] = json(keyReleases);
    out["replayGameVer"] = replayGameVer;
    out["songDiff"] = songDiff;
    out["songName"] = songName;
    return out;
}
