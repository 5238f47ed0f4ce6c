/*
 * Packs the full frame images onto one sheet and writes it as a PNG beside a text file of the same
 * base name, both as listed files of the OutputTree.
 */
#include "PackerAtlas.h"

#include "OutputTree.h"
#include "SheetPacker.h"

#include <sstream>

namespace assetgen {

void PackerAtlas::write(OutputTree& out, const std::string& folder, const std::string& key) const {
    std::vector<IntRect> sizes;
    for (const Frame& f : frames) sizes.push_back({0, 0, f.image.width(), f.image.height()});
    int sheetW = 1, sheetH = 1;
    // The padding of 2 leaves two pixels between neighbours and one at the sheet's edge. Placement
    // i belongs to frame i, whatever order the packer tried.
    const auto placements = SheetPacker::pack(sizes, 2, sheetW, sheetH);
    Image sheet(sheetW, sheetH);
    std::ostringstream txt;
    for (size_t i = 0; i < frames.size(); ++i) {
        sheet.draw(frames[i].image, placements[i].x, placements[i].y);
        txt << frames[i].name << " = " << placements[i].x << " " << placements[i].y << " " << frames[i].image.width()
            << " " << frames[i].image.height() << "\n";
    }
    out.writePng(folder + "/images/" + key + ".png", sheet);
    out.writeText(folder + "/images/" + key + ".txt", txt.str());
}

} // namespace assetgen
