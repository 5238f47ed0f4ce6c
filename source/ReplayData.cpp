#include "ReplayData.h"

#include "util/Std.h"

using json = nlohmann::ordered_json;

namespace {

void readText(const json& obj, const char* key, std::string& out) {
    auto it = obj.find(key);
    if (it != obj.end() && it->is_string()) out = it->get<std::string>();
}

std::optional<std::string> asText(const json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return flixel::Std::string(it->get<double>());
    return std::nullopt;
}

void readList(const json& obj, const char* key, std::vector<ReplayKeyEvent>& out) {
    auto it = obj.find(key);
    if (it != obj.end() && it->is_array()) out.assign(it->begin(), it->end());
}

} // namespace

flixel::LoadResult<ReplayData> ReplayData::parse(std::string_view text, const ReplayData& defaults, Found* found) {
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return flixel::LoadResult<ReplayData>::failure("the replay is not valid JSON");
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
        if (diff != root.end() && diff->is_number()) found->songDiff = data.songDiff;
        auto name = root.find("songName");
        found->songNameIsText = name != root.end() && name->is_string();
    }
    return flixel::LoadResult<ReplayData>::success(std::move(data));
}

nlohmann::ordered_json ReplayData::toJson() const {
    json out = json::object();
    out["timestamp"] = timestamp;
    out["keyPresses"] = json(keyPresses);
    out["keyReleases"] = json(keyReleases);
    out["replayGameVer"] = replayGameVer;
    out["songDiff"] = songDiff;
    out["songName"] = songName;
    return out;
}
