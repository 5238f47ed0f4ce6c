#include "SparrowAtlas.h"

#include "OutputTree.h"
#include "SheetPacker.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace assetgen {

namespace {

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

uint64_t hashBytes(const std::vector<uint8_t>& bytes, int w, int h) {
    uint64_t hsh = 1469598103934665603ull ^ (static_cast<uint64_t>(w) << 32) ^ static_cast<uint64_t>(h);
    for (uint8_t b : bytes) {
        hsh ^= b;
        hsh *= 1099511628211ull;
    }
    return hsh;
}

} // namespace

std::string SparrowAtlas::frameName(const std::string& prefix, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", index);
    return prefix + digits;
}

void SparrowAtlas::addSequence(const std::string& prefix, const std::vector<Image>& images) {
    for (size_t i = 0; i < images.size(); ++i) addFrame(frameName(prefix, static_cast<int>(i)), images[i]);
}

void SparrowAtlas::addFrame(const std::string& name, const Image& frame) { frames.push_back({name, frame}); }

void SparrowAtlas::write(OutputTree& out, const std::string& folder, const std::string& key) const {
    struct Trimmed {
        IntRect bounds;
        size_t unique;
    };
    std::vector<Trimmed> trimmed;
    std::vector<Image> uniqueImages;
    std::vector<std::vector<uint8_t>> uniqueBytes;
    std::multimap<uint64_t, size_t> byHash;
    for (const Frame& f : frames) {
        IntRect b = f.image.opaqueBounds();
        // A blank frame keeps one transparent pixel.
        if (b.empty()) b = {0, 0, 1, 1};
        Image cut = f.image.crop(b);
        std::vector<uint8_t> bytes = cut.toRGBA8();
        const uint64_t h = hashBytes(bytes, b.w, b.h);
        size_t found = uniqueImages.size();
        auto range = byHash.equal_range(h);
        for (auto it = range.first; it != range.second; ++it) {
            const Image& other = uniqueImages[it->second];
            if (other.width() == b.w && other.height() == b.h && uniqueBytes[it->second] == bytes) {
                found = it->second;
                break;
            }
        }
        if (found == uniqueImages.size()) {
            byHash.emplace(h, found);
            uniqueImages.push_back(std::move(cut));
            uniqueBytes.push_back(std::move(bytes));
        }
        trimmed.push_back({b, found});
    }

    std::vector<IntRect> sizes;
    for (const Image& img : uniqueImages) sizes.push_back({0, 0, img.width(), img.height()});
    int sheetW = 1, sheetH = 1;
    const auto placements = SheetPacker::pack(sizes, 2, sheetW, sheetH);
    Image sheet(sheetW, sheetH);
    for (size_t i = 0; i < uniqueImages.size(); ++i) sheet.draw(uniqueImages[i], placements[i].x, placements[i].y);

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << xmlEscape(imageName) << ".png\">\n";
    for (size_t i = 0; i < frames.size(); ++i) {
        const Trimmed& t = trimmed[i];
        const auto& p = placements[t.unique];
        xml << "\t<SubTexture name=\"" << xmlEscape(frames[i].name) << "\" x=\"" << p.x << "\" y=\"" << p.y
            << "\" width=\"" << t.bounds.w << "\" height=\"" << t.bounds.h << "\" frameX=\"" << -t.bounds.x
            << "\" frameY=\"" << -t.bounds.y << "\" frameWidth=\"" << frames[i].image.width()
            << "\" frameHeight=\"" << frames[i].image.height() << "\"/>\n";
    }
    xml << "</TextureAtlas>\n";
    out.writePng(folder + "/images/" + key + ".png", sheet);
    out.writeText(folder + "/images/" + key + ".xml", xml.str());
}

} // namespace assetgen
