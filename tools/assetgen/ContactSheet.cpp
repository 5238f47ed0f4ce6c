/*
 * Collects thumbnails from concurrent tasks and lays them out on one labelled sheet. add shrinks
 * each picture and stores it under a lock. write copies the list, sorts it, measures the height
 * from the tile counts and then draws group by group in 14 columns. It should run after the tasks
 * have finished, since tiles added after its copy is taken do not appear.
 */
#include "ContactSheet.h"

#include "Canvas.h"
#include "FontFace.h"
#include "OutputTree.h"
#include "PngWriter.h"

#include <algorithm>
#include <map>

namespace assetgen {

void ContactSheet::add(const std::string& group, const std::string& label, const Image& image) {
    // An empty group name means the picture is left off the sheet.
    if (group.empty()) return;
    // Keep only a cell-sized copy; the full pictures would cost too much memory.
    const double s = std::min(1.0, std::min(static_cast<double>(CELL - 4) / std::max(1, image.width()),
                                            static_cast<double>(CELL - 4) / std::max(1, image.height())));
    // At least one pixel per side, so a very long, thin picture keeps a valid size.
    const int w = std::max(1, static_cast<int>(image.width() * s)), h = std::max(1, static_cast<int>(image.height() * s));
    Image small(w, h);
    small.drawScaled(image, 0, 0, w, h);
    // Taken after the scaling, so threads wait for each other just during the push.
    std::lock_guard<std::mutex> guard(lock);
    tiles.push_back({group, label, small, tiles.size()});
}

void ContactSheet::write(OutputTree& out, const FontFace& font, const std::string& path) const {
    std::vector<Tile> sorted;
    {
        std::lock_guard<std::mutex> guard(lock);
        sorted = tiles;
    }
    // Threads add tiles in any order; sort by group and label so the sheet is the same every run.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Tile& a, const Tile& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.label < b.label;
    });
    const int cell = CELL, labelH = 18, cols = 14;
    // Holds the number of tiles per group; the loop below turns each count into rows, rounding up:
    // 15 tiles need (15 + 13) / 14 = 2.
    std::map<std::string, int> rowsPerGroup;
    for (const Tile& t : sorted) rowsPerGroup[t.group]++;
    int totalRows = 0;
    for (auto& [g, n] : rowsPerGroup) totalRows += (n + cols - 1) / cols;
    const int headerH = 24;
    const int height = totalRows * (cell + labelH) + static_cast<int>(rowsPerGroup.size()) * headerH + 8;
    // Caps the height at 16000 pixels, which bounds the memory of the sheet.
    Image sheet(cols * cell, std::min(height, 16000));
    sheet.clear(Color::hex(0x2B2B36));
    Canvas cv(sheet);
    int y = 4;
    std::string group;
    int col = 0;
    for (const Tile& t : sorted) {
        if (t.group != group) {
            // Closes a partly filled row. When the last row was full, col is already 0 and y has
            // already moved on.
            if (col != 0) y += cell + labelH;
            col = 0;
            group = t.group;
            cv.setTransform(Affine::translation(6, y + 18));
            cv.fill(font.textPath(group, 18), Paint(Color::hex(0xFFE066)));
            y += headerH;
        }
        const int x = col * cell;
        // Checkerboard behind each tile shows transparency.
        for (int yy = 0; yy < cell; yy += 10)
            for (int xx = 0; xx < cell; xx += 10)
                if (((xx + yy) / 10) % 2 == 0) {
                    Path p;
                    p.rect(x + xx, y + yy, 10, 10);
                    cv.setTransform(Affine());
                    cv.fill(p, Paint(Color::hex(0x3A3A48)));
                }
        // Unlike add, this also enlarges: a 40 by 28 picture is scaled by 4.4 to 176 by 123.2 and
        // centred.
        const double s = std::min(static_cast<double>(cell - 4) / std::max(1, t.image.width()),
                                  static_cast<double>(cell - 4) / std::max(1, t.image.height()));
        const double dw = t.image.width() * s, dh = t.image.height() * s;
        sheet.drawScaled(t.image, x + (cell - dw) / 2, y + (cell - dh) / 2, dw, dh);
        std::string label = t.label;
        if (label.size() > 30) label = label.substr(0, 30);
        cv.setTransform(Affine::translation(x + 3, y + cell + 13));
        cv.fill(font.textPath(label, 10.5), Paint(Color::hex(0xFFFFFF)));
        if (++col == cols) {
            col = 0;
            y += cell + labelH;
        }
    }
    out.writeUnlisted(path, PngWriter::encode(sheet));
}

} // namespace assetgen
