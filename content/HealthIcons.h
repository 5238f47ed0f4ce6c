#pragma once

#include <span>
#include <string_view>

// The faces of the shared icon grid (cells of 150 × 150), by character id: the normal face,
// then the losing face. Every icon carries every row.
namespace content {

struct HealthIconCells {
    std::string_view id = {};
    // Normal, then losing; the girlfriends have one cell.
    std::span<const int> cells = {};
    // Drawn without smoothing.
    bool pixelArt = false;
};

std::span<const HealthIconCells> healthIcons();
// Null for an id outside the table.
const HealthIconCells* findHealthIcon(std::string_view id);

} // namespace content
