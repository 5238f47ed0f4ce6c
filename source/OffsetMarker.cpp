/*
 * Reads an offset from a marker's file name: "-12.5.offset" is cut at ".off" to "-12.5", giving
 * -12.5.
 */
#include "OffsetMarker.h"

#include <cmath>
#include <cstdlib>
#include <string>

std::optional<double> OffsetMarker::parseName(std::string_view fileName) {
    const std::string number(fileName.substr(0, fileName.find(".off")));
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (end == number.c_str() || !std::isfinite(value)) return std::nullopt;
    return value;
}
