#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace flixel {

class SoundData;

// Sound files by path, opened once and shared; a file that failed is remembered so that it is
// logged once, not on every play.
class SoundCache {
public:
    // Null (logged the first time) when the file is missing or not a readable Ogg Vorbis file.
    std::shared_ptr<SoundData> get(const std::string& path);
    bool contains(const std::string& path) const { return entries.count(path) > 0; }
    size_t size() const { return entries.size(); }
    void clear() { entries.clear(); }
    // Calls visit(path, data) for every file opened (data null for one that failed).
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (const auto& [path, data] : entries) visit(path, data.get());
    }

private:
    std::unordered_map<std::string, std::shared_ptr<SoundData>> entries;
};

} // namespace flixel
