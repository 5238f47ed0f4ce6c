/*
 * Settles on one asset tree and answers questions about the files in it by relative path. The
 * first call to root() picks the folder, generating a tree if need be, and later calls reuse that
 * choice.
 */
#include "GeneratedTree.h"

#include "AssetGenerator.h"

#include <fstream>
#include <iterator>
#include <sstream>

const std::filesystem::path& GeneratedTree::root() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path built = ASSET_TREE_DIR;
        if (std::filesystem::exists(built / "manifest/default.json") && std::filesystem::exists(built / "assets"))
            return built;
        std::filesystem::path fresh = std::filesystem::temp_directory_path() / "assetgen-test-tree";
        std::filesystem::remove_all(fresh);
        assetgen::AssetGenerator::Options options;
        options.outDir = fresh;
        assetgen::AssetGenerator(options).run();
        return fresh;
    }();
    return dir;
}

// A file that cannot be opened reads as an empty string.
std::string GeneratedTree::readText(const std::string& relative) {
    std::ifstream in(root() / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool GeneratedTree::exists(const std::string& relative) { return std::filesystem::exists(root() / relative); }

std::pair<int, int> GeneratedTree::pngSize(const std::string& relative) {
    std::ifstream in(root() / relative, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    // PNG stores the width at byte 16 and the height at byte 20, high byte first: 00 00 01 2C is
    // 300.
    auto be = [&](int o) { return (header[o] << 24) | (header[o + 1] << 16) | (header[o + 2] << 8) | header[o + 3]; };
    return {be(16), be(20)};
}
