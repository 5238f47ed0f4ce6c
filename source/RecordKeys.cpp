/*
 * Keeps a record's known keys twice, as an ordered list of slots and as a bit mask for quick
 * tests, so a change to one must reach the other. Unknown keys live only in the list, as indexes
 * into their own table.
 */
#include "RecordKeys.h"

#include <algorithm>

void RecordKeys::markSet(uint32_t key) {
    if (has(key)) return;
    // The mask has 32 bits, so a known key must be below 32.
    present |= 1u << key;
    order.push_back(key);
}

void RecordKeys::setAll(std::initializer_list<uint32_t> keys) {
    order.assign(keys.begin(), keys.end());
    present = 0;
    for (uint32_t k : keys) present |= 1u << k;
}

void RecordKeys::addUnknown(const std::string& key, std::string json) {
    for (Unknown& u : unknown)
        if (u.key == key) {
            u.json = std::move(json);
            return;
        }
    // Uses the size before the push below: the first unknown key gets slot 65536, which leads back
    // to unknown[0].
    order.push_back(UNKNOWN + static_cast<uint32_t>(unknown.size()));
    unknown.push_back({key, std::move(json)});
}

void RecordKeys::keep(Kept value) {
    dropKept(value.key);
    kept.push_back(std::move(value));
}

void RecordKeys::dropKept(uint32_t key) {
    kept.erase(std::remove_if(kept.begin(), kept.end(), [key](const Kept& k) { return k.key == key; }), kept.end());
}

const RecordKeys::Kept* RecordKeys::findKept(uint32_t key) const {
    for (const Kept& k : kept)
        if (k.key == key) return &k;
    return nullptr;
}
