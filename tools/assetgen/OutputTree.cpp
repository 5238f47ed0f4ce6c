/*
 * Writes generated files below one root folder and builds one JSON manifest per library from the
 * files it has listed. The listed writes all end in write, which puts the bytes on disk first and
 * then appends an entry to a list guarded by a mutex. Library, id and type are derived from the
 * path text alone. writeManifests works on a copy of the list, so it has to run after the last
 * listed write, or later files are absent from the manifests.
 */
#include "OutputTree.h"

#include "PngWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace assetgen {

OutputTree::OutputTree(std::filesystem::path rootDir) : root(std::move(rootDir)) {}

// Every name here gets a manifest file, even when no entry belongs to it.
const std::vector<std::string>& OutputTree::libraries() {
    static const std::vector<std::string> libs{"songs", "shared", "tutorial", "week1", "week2",
                                               "week3", "week4",  "week5",    "week6", "default"};
    return libs;
}

std::string OutputTree::libraryOf(const std::string& path) {
    const std::string prefix = "assets/";
    // Searching backwards from position 0 tests only the start of the string. A path outside
    // assets/ gets an empty library, which equals no name in libraries(), so no manifest shows it
    // although fileCount counts it.
    if (path.rfind(prefix, 0) != 0) return "";
    const size_t slash = path.find('/', prefix.size());
    // "assets/shared/images/sick.png" gives "shared". "assets/images/a.png" gives "default",
    // because "images" is no library, and so does a file directly under assets/, which has no
    // second slash.
    if (slash != std::string::npos) {
        const std::string first = path.substr(prefix.size(), slash - prefix.size());
        for (const std::string& lib : libraries())
            if (lib != "default" && lib == first) return lib;
    }
    return "default";
}

std::string OutputTree::assetType(const std::string& path) {
    auto ends = [&](const char* ext) {
        const std::string e(ext);
        return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".png")) return "IMAGE";
    if (ends(".ogg")) {
        // The folder name may stand at any depth but needs a slash on both sides.
        const bool music = path.find("/music/") != std::string::npos || path.find("/songs/") != std::string::npos;
        return music ? "MUSIC" : "SOUND";
    }
    if (ends(".mp4")) return "BINARY";
    if (ends(".ttf") || ends(".otf")) return "FONT";
    return "TEXT";
}

std::string OutputTree::assetId(const std::string& path) {
    const std::string lib = libraryOf(path);
    if (lib == "default") return path;
    // For example "shared:assets/shared/images/sick.png"; the path after the colon keeps its
    // library folder.
    return lib + ":" + path;
}

void OutputTree::writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path full = root / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A stream that failed to open stays failed, so this test covers that case as well.
    if (!out) throw std::runtime_error("cannot write " + full.string());
}

void OutputTree::write(const std::string& path, const std::vector<uint8_t>& bytes) {
    writeFile(path, bytes);
    // Only the list needs the lock; the disk write above runs outside it. A write that throws
    // leaves no entry.
    std::lock_guard<std::mutex> guard(lock);
    entries.push_back({libraryOf(path), assetId(path), path, assetType(path)});
}

void OutputTree::writeText(const std::string& path, const std::string& text) {
    write(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void OutputTree::writePng(const std::string& path, const Image& image) { write(path, PngWriter::encode(image)); }

void OutputTree::writePngRGBA8(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    write(path, PngWriter::encodeRGBA8(rgba, width, height));
}

void OutputTree::writeUnlisted(const std::string& path, const std::vector<uint8_t>& bytes) { writeFile(path, bytes); }

size_t OutputTree::fileCount() const {
    std::lock_guard<std::mutex> guard(lock);
    return entries.size();
}

void OutputTree::writeManifests() {
    std::vector<Entry> sorted;
    {
        std::lock_guard<std::mutex> guard(lock);
        sorted = entries;
    }
    // Entries arrive in the order the writes finish, so sorting by id keeps the manifests the same
    // from run to run.
    std::sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    for (const std::string& lib : libraries()) {
        nlohmann::ordered_json manifest;
        manifest["name"] = lib;
        manifest["rootPath"] = "";
        manifest["assets"] = nlohmann::ordered_json::array();
        for (const Entry& e : sorted) {
            if (e.library != lib) continue;
            nlohmann::ordered_json item;
            item["id"] = e.id;
            item["path"] = e.path;
            item["type"] = e.type;
            manifest["assets"].push_back(item);
        }
        const std::string text = manifest.dump(1, '\t') + "\n";
        // Going through writeFile keeps the manifests from being listed as assets themselves.
        writeFile("manifest/" + lib + ".json", std::vector<uint8_t>(text.begin(), text.end()));
    }
}

} // namespace assetgen
