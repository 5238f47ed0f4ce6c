#pragma once

#include <optional>
#include <string_view>

// A song's offset marker: an empty file in its data folder whose name is the offset in
// milliseconds followed by ".offset".
class OffsetMarker {
public:
    // The offset a marker's file name gives: the number that begins the name before its first
    // ".off"; nothing when the name does not begin with a finite number.
    static std::optional<double> parseName(std::string_view fileName);
};
