/*
 * Stores the outcome of the first open under its path, null included, so a failed path is not
 * opened again until clear().
 */
#include "sound/SoundCache.h"

#include "sound/SoundData.h"
#include "util/Log.h"

namespace flixel {

std::shared_ptr<SoundData> SoundCache::get(const std::string& path) {
    auto it = entries.find(path);
    if (it != entries.end()) return it->second;
    auto data = SoundData::open(path);
    if (!data) FLX_TRACE("Could not load sound " + data.error());
    auto& slot = entries[path];
    if (data) slot = std::move(data.value());
    return slot;
}

} // namespace flixel
