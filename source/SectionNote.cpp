/*
 * Tells whether a note has a numeric sustain, reading the raw entry when there is one: [500, 2]
 * has none.
 */
#include "SectionNote.h"

#include <nlohmann/json.hpp>

bool SectionNote::hasSustain() const {
    if (raw.empty()) return true;
    // Parsing without exceptions turns broken text into a discarded value, which is no array and
    // so gives false.
    const auto entry = nlohmann::json::parse(raw, nullptr, false);
    return entry.is_array() && entry.size() >= 3 && entry[2].is_number();
}
