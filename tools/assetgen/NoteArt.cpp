#include "NoteArt.h"

#include "ArtContext.h"
#include "Canvas.h"
#include "ContactSheet.h"
#include "OutputTree.h"
#include "Shapes.h"
#include "SparrowAtlas.h"
#include "Style.h"
#include "NoteSkins.h"
#include "TaskPool.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

namespace assetgen {

namespace {

constexpr int NOTE = 160;     // note and strum frame
constexpr int CONFIRM = 230;  // confirm frames: room for the glow
constexpr int HOLD_W = 54;    // sustain frames; 0.7 x 54 + 17 centres the tail under the arrow
constexpr int HOLD_H = 44;    // a hold segment, stretched by the play screen to one step of scrolling
// The tail end is not stretched and is centred on its own time, half a step past the last segment's
// middle: at the pack's chart speeds (up to 2.6 at up to 200 BPM) this height reaches back to the
// segment, so no gap opens before the end.
constexpr int HOLD_END_H = 170;
// Strums are drawn at 0.7 with the scale pivot at the static frame's centre. A confirming arrow has
// its offsets centred on the bigger frame and moved 13 px up and left; this point of the confirm
// frame then lands on the static arrow's centre.
constexpr double STRUM_SCALE = 0.7;
constexpr double CONFIRM_CENTRE = NOTE / 2.0 + (CONFIRM / 2.0 - NOTE / 2.0 - 13.0) / STRUM_SCALE;

struct Skin {
    Color lanes[4];
    Color staticFill;
    Color ink;
    Color rim;
    bool embers;
};

Skin standardSkin() {
    return {{Style::LANE[0], Style::LANE[1], Style::LANE[2], Style::LANE[3]}, Color::hex(0x8FA3B8), Style::INK,
            Color::hex(0xFFFFFF), false};
}

Skin emberSkin() {
    return {{Color::hex(0x9D3BFF), Color::hex(0x2F8CFF), Color::hex(0x2DBF55), Color::hex(0xFF3B2F)},
            Color::hex(0x4A3A44), Color::hex(0x2A0A05), Color::hex(0xFFB23F), true};
}

void drawArrow(Image& img, double cx, double cy, double size, int lane, const Color& fill, const Skin& skin,
               double glow) {
    Canvas cv(img);
    if (glow > 0) {
        Path g;
        g.circle(cx, cy, size * 1.55);
        cv.fill(g, Paint::radial({cx, cy}, size * 1.55, skin.rim.withAlpha(static_cast<float>(0.85 * glow)),
                                 fill.withAlpha(0.0f)));
    }
    const Path a = Shapes::arrow(cx, cy, size, lane);
    cv.stroke(a, size * 0.26, Paint(skin.ink));
    cv.fill(a, Paint::linear({cx, cy - size}, fill.lighter(0.35f), {cx, cy + size}, fill.darker(0.2f)));
    // Inner rim for a glossy edge.
    const Path inner = Shapes::arrow(cx, cy, size * 0.72, lane);
    cv.stroke(inner, size * 0.07, Paint(skin.rim.withAlpha(0.55f)));
    if (skin.embers) {
        for (int i = 0; i < 3; ++i) {
            Path e;
            const double ang = 0.7 + i * 2.1 + lane;
            e.circle(cx + std::cos(ang) * size * 0.95, cy + std::sin(ang) * size * 0.95, size * 0.07);
            cv.fill(e, Paint(skin.rim));
        }
    }
}

Image holdPiece(const Skin& skin, int lane, bool end) {
    const int h = end ? HOLD_END_H : HOLD_H;
    Image img(HOLD_W, h);
    Canvas cv(img);
    const double w = 30, x = (HOLD_W - w) / 2;
    Path bar;
    if (end) bar.roundRect(x, -20, w, 20 + h - 6, w / 2);
    else bar.rect(x, 0, w, h);
    cv.fill(bar, Paint(skin.ink));
    Path inner;
    if (end) inner.roundRect(x + 5, -20, w - 10, 20 + h - 11, (w - 10) / 2);
    else inner.rect(x + 5, 0, w - 10, h);
    cv.fill(inner, Paint::linear({x, 0}, skin.lanes[lane].lighter(0.3f), {x + w, 0}, skin.lanes[lane].darker(0.1f)));
    return img;
}

// An animation's frames are named after its prefix and numbered from 0000.
std::string framesOf(const content::SkinFrames& frames) { return std::string(frames.prefix); }

void buildSkin(ArtContext& art, const content::NoteSkin& row, const Skin& skin, const std::string& folder,
               const std::string& sheetGroup) {
    const std::string key(row.image);
    SparrowAtlas atlas(key.substr(key.rfind('/') + 1));
    const double size = 62;
    // Static strums first: the first frame sets the arrows' scale.
    for (int lane = 0; lane < 4; ++lane) {
        Image img(NOTE, NOTE);
        drawArrow(img, NOTE / 2.0, NOTE / 2.0, size, lane, skin.staticFill, skin, 0);
        const std::string name = framesOf(row.lanes[lane].arrowStatic);
        atlas.addSequence(name, {img});
        art.sheet.add(sheetGroup, name, img);
    }
    for (int lane = 0; lane < 4; ++lane) {
        Image img(NOTE, NOTE);
        drawArrow(img, NOTE / 2.0, NOTE / 2.0, size, lane, skin.lanes[lane], skin, 0);
        // The prefix "purple0" ends in the first digit of the frame names ("purple0000"), so it
        // does not pick up "purple hold piece".
        std::string name = framesOf(row.lanes[lane].scroll);
        if (!name.empty() && name.back() == '0') name.pop_back();
        atlas.addSequence(name, {img});
        art.sheet.add(sheetGroup, name + "0", img);
    }
    for (int lane = 0; lane < 4; ++lane) {
        std::vector<Image> press;
        for (int k = 0; k < 4; ++k) {
            Image img(NOTE, NOTE);
            drawArrow(img, NOTE / 2.0, NOTE / 2.0, size * (0.9 - 0.03 * k), lane,
                      skin.lanes[lane].mix(skin.staticFill, 0.45f).darker(0.1f), skin, 0);
            press.push_back(img);
        }
        const std::string name = framesOf(row.lanes[lane].arrowPressed);
        atlas.addSequence(name, press);
        art.sheet.add(sheetGroup, name, press.front());
    }
    for (int lane = 0; lane < 4; ++lane) {
        std::vector<Image> confirm;
        for (int k = 0; k < 4; ++k) {
            Image img(CONFIRM, CONFIRM);
            drawArrow(img, CONFIRM_CENTRE, CONFIRM_CENTRE, size * (1.12 - 0.04 * k), lane, skin.lanes[lane].lighter(0.25f), skin,
                      1.0 - 0.2 * k);
            confirm.push_back(img);
        }
        const std::string name = framesOf(row.lanes[lane].arrowConfirm);
        atlas.addSequence(name, confirm);
        art.sheet.add(sheetGroup, name, confirm.front());
    }
    for (int lane = 0; lane < 4; ++lane) {
        atlas.addSequence(framesOf(row.lanes[lane].hold), {holdPiece(skin, lane, false)});
        atlas.addSequence(framesOf(row.lanes[lane].holdEnd), {holdPiece(skin, lane, true)});
    }
    atlas.write(art.out, folder, key);
}

// A grid skin: five rows of four arrow cells (idle, notes, pressed, two of confirm) and two rows
// of four tail cells (segments, ends), in the row's cell sizes.
void buildPixelArrows(ArtContext& art, const content::NoteSkin& layout) {
    const int cw = layout.cellWidth, ch = layout.cellHeight, tw = layout.tailCellWidth, th = layout.tailCellHeight;
    Image grid(4 * cw, 5 * ch);
    const Skin skin = standardSkin();
    for (int row = 0; row < 5; ++row) {
        for (int lane = 0; lane < 4; ++lane) {
            Image cell(cw, ch);
            Canvas cv(cell);
            cv.setAliased(true);
            Color fill = skin.lanes[lane];
            if (row == 0) fill = skin.staticFill;
            if (row == 2) fill = skin.lanes[lane].mix(skin.staticFill, 0.5f);
            if (row == 3) fill = skin.lanes[lane].lighter(0.35f);
            if (row == 4) fill = skin.lanes[lane].lighter(0.7f);
            const double s = row >= 3 ? 7.6 : 7.0;
            const Path a = Shapes::arrow(8.5, 8.5, s, lane);
            cv.stroke(a, 2.2, Paint(Style::INK));
            cv.fill(a, Paint(fill));
            const Path inner = Shapes::arrow(8.5, 7.8, s * 0.5, lane);
            cv.fill(inner, Paint(fill.lighter(0.35f)));
            grid.draw(cell, lane * cw, row * ch);
        }
    }
    const std::string image(layout.image), tails(layout.tailImage);
    art.out.writePng("assets/shared/images/" + image + ".png", grid);
    art.sheet.add("pixel ui", image.substr(image.rfind('/') + 1), grid);

    Image ends(4 * tw, 2 * th);
    for (int row = 0; row < 2; ++row) {
        for (int lane = 0; lane < 4; ++lane) {
            Image cell(tw, th);
            Canvas cv(cell);
            cv.setAliased(true);
            Path outer;
            outer.rect(1, 0, 5, row == 0 ? 6 : 5);
            cv.fill(outer, Paint(Style::INK));
            Path inner;
            inner.rect(2, 0, 3, row == 0 ? 6 : 4);
            cv.fill(inner, Paint(skin.lanes[lane]));
            ends.draw(cell, lane * tw, row * th);
        }
    }
    art.out.writePng("assets/shared/images/" + tails + ".png", ends);
    art.sheet.add("pixel ui", tails.substr(tails.rfind('/') + 1), ends);
}

} // namespace

void NoteArt::addTasks(ArtContext& art, TaskPool& pool) {
    // Every skin of the table: its colours and its group on the review sheet.
    struct Look {
        std::string_view skin;
        Skin (*colours)();
        const char* sheetGroup;
    };
    static const Look looks[] = {
        {"default", standardSkin, "notes"},
        {"church", emberSkin, "notes ember"},
        {"pixel", standardSkin, "pixel ui"},
    };
    for (const content::NoteSkin& row : content::noteSkins()) {
        const Look* look = nullptr;
        for (const Look& l : looks)
            if (l.skin == row.name) look = &l;
        pool.add(std::string(row.image), [&art, &row, look]() {
            if (!look) throw std::runtime_error("no colours for note skin " + std::string(row.name));
            if (row.grid) {
                buildPixelArrows(art, row);
                return;
            }
            buildSkin(art, row, look->colours(), "assets/shared", look->sheetGroup);
            // The customiser names the shared copy; the chart editor may look before a level is set.
            if (&row == &content::defaultNoteSkin()) buildSkin(art, row, look->colours(), "assets", "");
        });
    }
}

} // namespace assetgen
