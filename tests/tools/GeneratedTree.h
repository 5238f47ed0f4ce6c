#pragma once

#include <filesystem>
#include <string>

// The generated asset tree the tests inspect: the build's own, or a fresh one when it is missing.
class GeneratedTree {
public:
    static const std::filesystem::path& root();
    static std::string readText(const std::string& relative);
    static bool exists(const std::string& relative);
    // Width and height from a PNG header; {0, 0} when the file is not a PNG.
    static std::pair<int, int> pngSize(const std::string& relative);
};
