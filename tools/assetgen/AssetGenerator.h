#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace assetgen {

// Writes the whole default asset tree (or the named groups of it) into one folder.
class AssetGenerator {
public:
    struct Options {
        std::filesystem::path outDir;
        std::set<std::string> only; // empty: every group
        unsigned threads = 0;       // 0: one per core
    };

    static const std::set<std::string>& groups();

    explicit AssetGenerator(Options options) : options(std::move(options)) {}
    // Returns 0 on success.
    int run();

private:
    bool wants(const std::string& group) const;
    Options options;
};

} // namespace assetgen
