#pragma once

#include "SongScore.h"

#include <string>

namespace assetgen {

// Writes the game's JSON chart for one difficulty of a score.
class ChartWriter {
public:
    enum class Difficulty { Hard, Normal, Alt };
    static std::string write(const SongScore& score, Difficulty difficulty);
};

} // namespace assetgen
