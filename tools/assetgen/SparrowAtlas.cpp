/*
 * Builds a sprite atlas in two stages. The add methods trim each incoming picture, store its
 * pixels once however often they recur, and record a frame that points at the stored picture by
 * index. write then packs the stored pictures into one sheet and emits a SubTexture element per
 * frame, so several frames can name the same rectangle.
 */
#include "SparrowAtlas.h"

#include "OutputTree.h"
#include "SheetPacker.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

// Output goes into double-quoted attributes, so a single quote needs no escape. Working character
// by character keeps the ampersands added here from being escaped again.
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

// The size is mixed in, so a 2x8 and a 4x4 picture with equal bytes start from different values.
// Equal hashes are not proof of equality; addPicture still compares the bytes.
uint64_t hashBytes(const std::vector<uint8_t>& bytes, int w, int h) {
    uint64_t hsh = 1469598103934665603ull ^ (static_cast<uint64_t>(w) << 32) ^ static_cast<uint64_t>(h);
    for (uint8_t b : bytes) {
        hsh ^= b;
        hsh *= 1099511628211ull;
    }
    return hsh;
}

} // namespace

// Pads to four digits: index 7 gives 0007. Larger indexes simply grow longer, and 16 characters
// hold any 32-bit int.
std::string SparrowAtlas::frameName(const std::string& prefix, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", index);
    return prefix + digits;
}

void SparrowAtlas::addSequence(const std::string& prefix, const std::vector<Image>& images) {
    for (size_t i = 0; i < images.size(); ++i) addFrame(frameName(prefix, static_cast<int>(i)), images[i]);
}

void SparrowAtlas::addFrame(const std::string& name, const Image& frame) {
    addPicture(name, frame, 0, 0, frame.width(), frame.height());
}

void SparrowAtlas::addPicture(const std::string& name, const Image& picture, int x, int y, int frameW, int frameH) {
    IntRect b = picture.opaqueBounds();
    // A blank frame keeps one transparent pixel.
    if (b.empty()) b = {0, 0, 1, 1};
    std::vector<uint8_t> bytes = picture.crop(b).toRGBA8();
    const uint64_t h = hashBytes(bytes, b.w, b.h);
    size_t found = pictures.size();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        if (p.hash == h && p.w == b.w && p.h == b.h && p.rgba == bytes) {
            found = i;
            break;
        }
    }
    // found still equals the old size here, which is exactly the index of the entry just pushed.
    if (found == pictures.size()) pictures.push_back({b.w, b.h, std::move(bytes), h});
    frames.push_back({name, frameW, frameH, {b.x + x, b.y + y, b.w, b.h}, found});
}

void SparrowAtlas::addRepeat(const std::string& name, const std::string& sameAs) {
    for (const Frame& f : frames) {
        if (f.name != sameAs) continue;
        // Copied before the push, since growing the vector would invalidate f. The loop is left at
        // once for the same reason.
        Frame copy = f;
        copy.name = name;
        frames.push_back(std::move(copy));
        return;
    }
    throw std::runtime_error("atlas " + imageName + ": no frame " + sameAs + " to repeat");
}

void SparrowAtlas::write(OutputTree& out, const std::string& folder, const std::string& key) const {
    std::vector<IntRect> sizes;
    for (const Picture& p : pictures) sizes.push_back({0, 0, p.w, p.h});
    int sheetW = 1, sheetH = 1;
    // placements runs parallel to pictures, and the sheet can be allocated only once pack has set
    // its size.
    const auto placements = SheetPacker::pack(sizes, 2, sheetW, sheetH);
    std::vector<uint8_t> sheet(static_cast<size_t>(sheetW) * sheetH * 4, 0);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& p = pictures[i];
        for (int y = 0; y < p.h; ++y)
            std::copy(p.rgba.begin() + static_cast<size_t>(y) * p.w * 4, p.rgba.begin() + static_cast<size_t>(y + 1) * p.w * 4,
                      sheet.begin() + (static_cast<size_t>(placements[i].y + y) * sheetW + placements[i].x) * 4);
    }

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    xml << "<TextureAtlas imagePath=\"" << xmlEscape(imageName) << ".png\">\n";
    for (const Frame& f : frames) {
        // Position comes from the shared picture, while the offsets belong to the frame. They are
        // negated: a visible part starting 10 pixels into its frame gets frameX -10.
        const auto& p = placements[f.unique];
        xml << "\t<SubTexture name=\"" << xmlEscape(f.name) << "\" x=\"" << p.x << "\" y=\"" << p.y
            << "\" width=\"" << f.bounds.w << "\" height=\"" << f.bounds.h << "\" frameX=\"" << -f.bounds.x
            << "\" frameY=\"" << -f.bounds.y << "\" frameWidth=\"" << f.frameW << "\" frameHeight=\"" << f.frameH
            << "\"/>\n";
    }
    xml << "</TextureAtlas>\n";
    out.writePngRGBA8(folder + "/images/" + key + ".png", sheet, sheetW, sheetH);
    out.writeText(folder + "/images/" + key + ".xml", xml.str());
}

} // namespace assetgen
