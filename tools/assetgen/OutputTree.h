#pragma once

#include "Image.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen {

// The generated tree on disk: writes files under the output folder and lists each in its library's manifest.
class OutputTree {
public:
    explicit OutputTree(std::filesystem::path root);

    // path is relative to the output folder, e.g. "assets/shared/images/sick.png".
    void write(const std::string& path, const std::vector<uint8_t>& bytes);
    void writeText(const std::string& path, const std::string& text);
    void writePng(const std::string& path, const Image& image);
    void writePngRGBA8(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);
    // A file outside every manifest (the contact sheet).
    void writeUnlisted(const std::string& path, const std::vector<uint8_t>& bytes);

    void writeManifests();

    const std::filesystem::path& rootPath() const { return root; }
    size_t fileCount() const;

    static const std::vector<std::string>& libraries();
    static std::string libraryOf(const std::string& path);
    static std::string assetType(const std::string& path);
    static std::string assetId(const std::string& path);

private:
    struct Entry {
        std::string library, id, path, type;
    };
    void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

    std::filesystem::path root;
    mutable std::mutex lock;
    std::vector<Entry> entries;
};

} // namespace assetgen
