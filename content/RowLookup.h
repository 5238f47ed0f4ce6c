#pragma once

#include <span>
#include <string_view>

namespace content {

// The first row whose `key` field equals `name`; null when none does.
template <typename Row>
const Row* findRow(std::span<const Row> rows, std::string_view Row::*key, std::string_view name) {
    for (const Row& row : rows)
        if (row.*key == name) return &row;
    return nullptr;
}

} // namespace content
