/*
 * Paints the backdrops of the stages in the content table, one pool task per stage. addTasks pairs
 * each stage with a painter, which fetches its layers by index, draws them into images through a
 * Canvas, and writes them as plain PNGs or atlas frames, with previews for the contact sheet. The
 * church stages share one routine, nave, fed by a palette and a placement plan. Layer order in the
 * table must agree with the indexes used here, because the keys the pictures are written under
 * mostly come from there. Random details use generators with fixed seeds.
 */
#include "StageArt.h"

#include "ArtContext.h"
#include "Canvas.h"
#include "CharacterLooks.h"
#include "ContactSheet.h"
#include "FigurePainter.h"
#include "OutputTree.h"
#include "PackerAtlas.h"
#include "PoseLibrary.h"
#include "Rng.h"
#include "SparrowAtlas.h"
#include "Style.h"
#include "Stages.h"
#include "TaskPool.h"

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace assetgen {

namespace {

// Root handed to the atlas writers; SparrowAtlas::write appends "/images/" itself. IMG below
// already contains that part because plain pictures are written straight to a full path.
const std::string SHARED = "assets/shared";

// Emberlock's church: the frame and the picture in its top-left corner.
constexpr int OHGOD_FRAME_W = 3820, OHGOD_FRAME_H = 2500;
constexpr int OHGOD_PICTURE_W = 2300, OHGOD_PICTURE_H = 1500;
const std::string IMG = "assets/shared/images/";

void rect(Canvas& cv, double x, double y, double w, double h, const Paint& p) {
    Path r;
    r.rect(x, y, w, h);
    cv.fill(r, p);
}

void outlinedRect(Canvas& cv, double x, double y, double w, double h, const Color& c, double ink = 5) {
    Path r;
    r.rect(x, y, w, h);
    cv.fillOutlined(r, Paint(c), Style::INK, ink);
}

// A Gothic window: a tall rectangle with a pointed arch.
Path archWindow(double x, double y, double w, double h) {
    // y is not the top of the window. The straight sides end 0.6 w below it and the point rises
    // 0.35 w above it: with w = 210 the sides stop at y + 126 and the tip is at y - 73.5. Code
    // that draws over the window has to allow for that.
    Path p;
    p.moveTo(x, y + h).lineTo(x, y + w * 0.6);
    p.quadTo(x, y, x + w / 2, y - w * 0.35);
    p.quadTo(x + w, y, x + w, y + w * 0.6);
    p.lineTo(x + w, y + h).close();
    return p;
}

// Filled by position in the tables below, so the order of the colours and of the three flags
// matters: "false, false, true" at the end of an entry means party.
struct ChurchLook {
    Color wallTop, wallBottom, floor, glass, glow, pew;
    bool fire = false;
    bool mist = false;
    bool party = false;
};

// Where a church picture sits in the world and what stands in it, in world pixels as the play
// screen places things (the picture is scaled about its centre and scrolls slower than the
// characters, so features are placed where they appear next to the characters mid-song).
struct NavePlan {
    // Also filled by position. The tables leave spriteAt empty and scale at 0, and placed must
    // supply both before the plan reaches nave, which divides by scale.
    int width, height;       // picture
    Vec2 spriteAt;           // the sprite's position
    double scale;            // its scale about the centre of the frame
    int frameW, frameH;      // the frame holding the picture at its top-left (a plain image: the picture)
    Vec2 drift;              // how far the backdrop appears shifted against the characters mid-song
    double floorY;           // where the back wall meets the floor
    double aisleX;           // centre of the aisle and the altar
    double daisTop;          // the girlfriend's feet on the altar step; 0: no step
    double clearLeft, clearRight;  // the pews keep off this stretch of floor (the characters stand there)
};

// Paints the nave into the picture through a transform from world pixels.
Image nave(const ChurchLook& look, const NavePlan& plan, double pulse, uint64_t seed) {
    Image img(plan.width, plan.height);
    Canvas cv(img);
    // Everything from here on is drawn in world coordinates. A world x lands on picture pixel tx +
    // x / k, the inverse of the mapping described below. For a frame 2900 wide with k = 2 and no
    // offset or drift, tx = 1450 - 725 = 725, so pixel 0 shows world x -1450.
    const double k = plan.scale;
    // Frame pixel f shows at world spriteAt + F/2 + (f - F/2) * k; features are drawn where they should appear.
    const double tx = plan.frameW / 2.0 - (plan.spriteAt.x + plan.drift.x + plan.frameW / 2.0) / k;
    const double ty = plan.frameH / 2.0 - (plan.spriteAt.y + plan.drift.y + plan.frameH / 2.0) / k;
    // The order matters: translating first keeps tx and ty in picture pixels. After the scale they
    // would be divided by k as well.
    cv.translate(tx, ty);
    cv.scale(1 / k, 1 / k);
    // The world area the picture covers, with a little spill.
    const double L = -tx * k - 2, T = -ty * k - 2, R = (plan.width - tx) * k + 2, B = (plan.height - ty) * k + 2;
    const double floorY = plan.floorY, cx = plan.aisleX;
    const Color ink = Style::INK;

    // Back wall, stone courses and staggered joints.
    rect(cv, L, T, R - L, floorY - T, Paint::linear({0, T}, look.wallTop, {0, floorY}, look.wallBottom));
    const Color joint = look.wallBottom.darker(0.3f).withAlpha(0.45f);
    int course = 0;
    // Courses are counted upward from the floor, so a full 60-pixel course always rests on it and
    // any cut course ends up at the top.
    for (double y = floorY - 60; y > T; y -= 60, ++course) {
        rect(cv, L, y, R - L, 4, Paint(joint));
        // Odd courses shift by 70, half a stone. Starting up to 140 left of the edge leaves no gap
        // there, and the height of 56 plus the 4-pixel line fills one course.
        for (double x = L + (course % 2) * 70 - 140; x < R; x += 140) rect(cv, x, y - 56, 4, 56, Paint(joint));
    }

    // Bays: pillars every BAY pixels, a tall window in each bay, the rose window over the altar.
    const double BAY = 560, winW = 210, winTop = floorY - 860, winH = 600;
    // Bay 0 is centred on the aisle, and the extra bay at each end brings in glows and pillars
    // that reach into the picture from outside it. With L = -1452 and cx = 1064, (L - cx) / 560 is
    // about -4.5, which floors to -5 and gives a first bay of -6.
    const int firstBay = static_cast<int>(std::floor((L - cx) / BAY)) - 1;
    const int lastBay = static_cast<int>(std::ceil((R - cx) / BAY)) + 1;
    for (int i = firstBay; i <= lastBay; ++i) {
        const double bx = cx + i * BAY;
        // The middle bay gets no tall window because the rose window goes there. Its pillar is
        // still drawn, since that one stands between bays 0 and 1.
        if (i != 0) {
            const double wx = bx - winW / 2;
            Path glowP;
            glowP.ellipse(bx, winTop + winH * 0.45, winW * (1.5 + pulse * 0.5), winH * (0.55 + pulse * 0.1));
            // The glow is painted before the window so that it shows only around the glass. pulse
            // runs from 0 to 1 and both widens and strengthens it: the alpha at the centre goes
            // from 0.3 to 0.6.
            cv.fill(glowP, Paint::radial({bx, winTop + winH * 0.45}, winW * (1.7 + pulse),
                                         look.glow.withAlpha(0.3f + 0.3f * static_cast<float>(pulse)),
                                         look.glow.withAlpha(0.0f)));
            const Path win = archWindow(wx, winTop, winW, winH);
            cv.fillOutlined(win,
                            Paint::linear({0, winTop - winW * 0.35},
                                          look.glass.lighter(0.3f + 0.3f * static_cast<float>(pulse)),
                                          {0, winTop + winH}, look.glass),
                            ink, 8);
            cv.line({bx, winTop - winW * 0.3}, {bx, winTop + winH}, 6, ink);
            cv.line({wx, winTop + winH * 0.42}, {wx + winW, winTop + winH * 0.42}, 6, ink);
            Path sill;
            sill.rect(wx - 18, winTop + winH, winW + 36, 22);
            cv.fillOutlined(sill, Paint(look.wallBottom.lighter(0.12f)), ink, 4);
        }
        // Pillar between this bay and the next.
        const double px = bx + BAY / 2;
        Path pillar;
        pillar.rect(px - 38, T, 76, floorY - T);
        cv.fillOutlined(
            pillar,
            Paint::linear({px - 38, 0}, look.wallTop.lighter(0.18f), {px + 38, 0}, look.wallBottom.darker(0.15f)), ink,
            5);
        Path base;
        base.rect(px - 54, floorY - 46, 108, 46);
        cv.fillOutlined(base, Paint(look.wallBottom.darker(0.1f)), ink, 5);
        Path capital;
        capital.rect(px - 52, floorY - 1020, 104, 34);
        cv.fillOutlined(capital, Paint(look.wallTop.lighter(0.1f)), ink, 5);
        // Candle stand in front of the pillar.
        const double sy = floorY + 24;
        outlinedRect(cv, px - 9, sy - 250, 18, 250, Color::hex(0x3A2A20), 4);
        outlinedRect(cv, px - 34, sy - 12, 68, 14, Color::hex(0x3A2A20), 4);
        outlinedRect(cv, px - 13, sy - 300, 26, 52, Color::hex(0xFFF1DA), 3);
        Path halo;
        const double hr = 80 + pulse * 24;
        // The halo is centred on the flame and swells with pulse from radius 80 to 104. It goes
        // down after the candle and before the flame, tinting the one and leaving the other at
        // full colour.
        halo.circle(px, sy - 318, hr);
        cv.fill(halo, Paint::radial({px, sy - 318}, hr, look.glow.withAlpha(0.55f), look.glow.withAlpha(0.0f)));
        Path flame;
        flame.ellipse(px, sy - 318, 10, 20 + pulse * 6);
        cv.fill(flame, Paint(Color::hex(0xFFD45C)));
    }
    // Rose window over the altar.
    {
        const double ry = floorY - 640, rr = 190;
        Path glowP;
        glowP.circle(cx, ry, rr * (1.9 + pulse * 0.5));
        cv.fill(glowP, Paint::radial({cx, ry}, rr * (1.9 + pulse * 0.5),
                                     look.glow.withAlpha(0.45f + 0.3f * static_cast<float>(pulse)),
                                     look.glow.withAlpha(0.0f)));
        Path rose;
        rose.circle(cx, ry, rr);
        cv.fillOutlined(
            rose, Paint::radial({cx, ry}, rr, look.glass.lighter(0.45f + 0.3f * static_cast<float>(pulse)), look.glass),
            ink, 10);
        // Spokes run from the centre to the rim every 45 degrees. The hub is drawn afterwards and
        // hides the point where they cross.
        for (int s = 0; s < 8; ++s) {
            const double a = s * M_PI / 4;
            cv.line({cx, ry}, {cx + std::cos(a) * rr, ry + std::sin(a) * rr}, 6, ink);
        }
        Path hub;
        hub.circle(cx, ry, rr * 0.28);
        cv.fillOutlined(hub, Paint(look.glow.lighter(0.3f)), ink, 6);
    }
    // Shade under the vault.
    rect(cv, L, T, R - L, floorY - 1050 - T, Paint(Color{0, 0, 0, 0.25f}));
    // Continues the flat shade above it: the gradient starts at the same 0.25 alpha and reaches
    // zero 300 pixels lower, so no edge shows where the two meet.
    rect(cv, L, floorY - 1050, R - L, 300,
         Paint::linear({0, floorY - 1050}, Color{0, 0, 0, 0.25f}, {0, floorY - 750}, Color{0, 0, 0, 0}));

    // Floor: flagstones in perspective towards a point over the altar.
    rect(cv, L, floorY, R - L, B - floorY, Paint::linear({0, floorY}, look.floor, {0, B}, look.floor.darker(0.35f)));
    const Color seam = look.floor.darker(0.4f).withAlpha(0.6f);
    // The gaps grow by a factor of 1.32 towards the viewer (40, 52.8, 69.7 and so on) and the
    // seams thicken with them, which gives the floor its depth. d must start above zero, or
    // multiplying would never move it past B.
    for (double d = 40; floorY + d < B; d *= 1.32) rect(cv, L, floorY + d, R - L, 3 + d * 0.01, Paint(seam));
    const Vec2 vanish{cx, floorY - 700};
    // Seams are spaced 260 apart on the bottom edge and drawn up to where the line to the
    // vanishing point crosses the wall. If B is 700 below the floor line, the ratio is 700 / 1400
    // and they meet the wall 130 apart.
    for (int i = -40; i <= 40; ++i) {
        const Vec2 atBottom{cx + i * 260.0, B};
        const Vec2 atFloor{vanish.x + (atBottom.x - vanish.x) * (700 / (B - vanish.y)), floorY};
        cv.line(atFloor, atBottom, 3, seam);
    }
    rect(cv, L, floorY - 3, R - L, 8, Paint(ink));
    // Red runner down the aisle.
    Path runner;
    // The runner is 240 wide at the wall and gains 0.45 on each side per pixel of depth: over 400
    // pixels of floor it reaches 240 + 360 = 600.
    runner.polygon({{cx - 120, floorY},
                    {cx + 120, floorY},
                    {cx + 120 + (B - floorY) * 0.45, B},
                    {cx - 120 - (B - floorY) * 0.45, B}});
    cv.fill(runner, Paint(look.party ? Color::hex(0x3CE66B) : Color::hex(0x8A1C2A)));
    // Altar step under the girlfriend's speaker.
    if (plan.daisTop > 0) {
        // Three stacked pieces going down the picture. For a floor at 1064 and daisTop at 1154,
        // the surface spans 1064 to 1166, the face follows to 1222 and the lower step to 1252, so
        // the feet rest on the surface just above its front edge.
        const double top = plan.daisTop;
        Path surface;
        surface.polygon({{cx - 330, floorY}, {cx + 330, floorY}, {cx + 380, top + 12}, {cx - 380, top + 12}});
        cv.fillOutlined(
            surface, Paint::linear({0, floorY}, look.floor.lighter(0.15f), {0, top}, look.floor.lighter(0.3f)), ink, 5);
        Path face;
        face.rect(cx - 380, top + 12, 760, 56);
        cv.fillOutlined(face, Paint(look.floor.darker(0.15f)), ink, 5);
        Path step;
        step.rect(cx - 420, top + 68, 840, 30);
        cv.fillOutlined(step, Paint(look.floor.darker(0.05f)), ink, 5);
    }
    // Pews in rows on both sides, kept off the floor where the characters stand.
    for (int row = 0; row < 4; ++row) {
        // Rows are painted from the wall forward so that nearer pews cover farther ones, and depth
        // enlarges them from 1.0 to 1.66. py already includes depth, so the rows also spread out:
        // row 1 starts 196.4 below the floor line and row 3 starts 647.6 below it.
        const double depth = 1.0 + row * 0.22;
        const double py = floorY + 50 + row * 120 * depth;
        const double seatH = 34 * depth, backH = 70 * depth;
        auto pew = [&](double x0, double x1) {
            // Drops stubs, and also spans that come out negative when the cleared stretch reaches
            // past the edge of the picture.
            if (x1 - x0 < 60) return;
            Path back;
            back.rect(x0, py, x1 - x0, backH);
            cv.fillOutlined(back, Paint::linear({0, py}, look.pew.lighter(0.12f), {0, py + backH}, look.pew), ink, 5);
            Path seat;
            seat.rect(x0 - 10, py + backH, x1 - x0 + 20, seatH);
            cv.fillOutlined(seat, Paint(look.pew.darker(0.25f)), ink, 5);
            for (double x = x0 + 40; x < x1 - 20; x += 240)
                rect(cv, x, py + backH + seatH, 12, 30 * depth, Paint(look.pew.darker(0.45f)));
        };
        // The cleared stretch widens by 60 on each side per row, following the perspective. With
        // limits -380 and 1045, the nearest row stops at -560 and resumes at 1225.
        pew(L, plan.clearLeft - row * 60);
        pew(plan.clearRight + row * 60, R);
    }

    // One generator serves the three optional effects in turn, so an extra draw in an earlier
    // block rearranges whatever comes after it. pulse never affects the draws, which lets two
    // calls with the same seed but different pulse put their flames in the same places.
    Rng rng(seed);
    if (look.fire) {
        for (int i = 0; i < 40; ++i) {
            const double x = rng.range(L, R), base = floorY + rng.range(-30, 60);
            const double fh = rng.range(160, 420);
            Path f;
            // Each flame is a leaf shape around x: two curves rise from a base 120 wide to a tip
            // fh above it. The gradient follows the same height, so tall and short flames both run
            // from orange at the foot to yellow at the tip.
            f.moveTo(x - 60, base)
                .quadTo(x - 70, base - fh * 0.6, x, base - fh)
                .quadTo(x + 70, base - fh * 0.6, x + 60, base)
                .close();
            cv.fillOutlined(f, Paint::linear({x, base - fh}, Color::hex(0xFFE066), {x, base}, Color::hex(0xFF4F1F)),
                            Color::hex(0x8A1C0A), 4);
        }
        // Smoke under the vault.
        for (int i = 0; i < 14; ++i) {
            Path s;
            s.ellipse(rng.range(L, R), floorY - rng.range(900, 1300), rng.range(260, 520), rng.range(80, 160));
            cv.fill(s, Paint(Color{0.1f, 0.05f, 0.05f, 0.3f}));
        }
    }
    if (look.mist) {
        for (int i = 0; i < 36; ++i) {
            Path m;
            m.ellipse(rng.range(L, R), floorY + rng.range(-80, 420), rng.range(220, 480), rng.range(40, 100));
            cv.fill(m, Paint(Color{0.8f, 0.9f, 1.0f, 0.1f}));
        }
    }
    if (look.party) {
        for (int i = 0; i < 260; ++i) {
            Path c;
            c.rect(rng.range(L, R), rng.range(T, floorY + 500), 16, 26);
            cv.fill(c, Paint(Style::LANE[i % 4]));
        }
        // Streamers swinging between the pillars.
        for (int i = firstBay; i <= lastBay; ++i) {
            // Spans pillar i to pillar i + 1, matching the px offset of the pillars. The curve
            // hangs 80 at its middle, half of the 160 given to the control point.
            const double x0 = cx + i * BAY + BAY / 2, x1 = x0 + BAY, y = floorY - 980;
            Path s;
            s.moveTo(x0, y).quadTo((x0 + x1) / 2, y + 160, x1, y);
            // Bays left of the aisle have negative numbers and % would keep the sign, so 40 is
            // added first: bay -6 gives 34 % 4 = 2. It holds down to bay -40.
            cv.strokeOpen(s, 12, Paint(Style::LANE[(i + 40) % 4]));
        }
    }
    // The far ends fade to dark; the stretch the camera visits stays lit.
    Path shadeP;
    // Painted last so that flames, mist and confetti darken towards the ends along with the walls.
    shadeP.rect(L, T, R - L, B - T);
    cv.fill(shadeP, Paint::radial({cx + 150, floorY - 200}, 2600, Color{0, 0, 0, 0}, Color{0, 0, 0, 0.7f}));
    return img;
}

// Writes a plain picture and files a preview of it under the stage's name. Atlas painters do not
// come through here; they call the atlas's write and add their own preview.
void writeImage(ArtContext& art, const std::string& group, const std::string& key, const Image& img) {
    art.out.writePng(IMG + key + ".png", img);
    art.sheet.add("stages", group + ": " + key, img);
}

void writeImage(ArtContext& art, const content::Stage& stage, const content::StageLayer& layer, const Image& img) {
    writeImage(art, std::string(stage.name), std::string(layer.key), img);
}

// The stage's layer `i`: every painter below paints its stage's layers in the table's order.
const content::StageLayer& layer(const content::Stage& stage, size_t i) {
    // Stops the generation with the stage's name when the table is too short. A reordered table
    // passes this check, though, and would put each picture under another layer's key, so table
    // and painter must be changed together.
    if (i >= stage.layers.size())
        throw std::runtime_error("stage " + std::string(stage.name) + " has no layer " + std::to_string(i));
    return stage.layers[i];
}

// The frame-name prefix of a layer's animation.
std::string prefixOf(const content::StageLayer& layer, size_t animation = 0) {
    if (animation >= layer.animations.size())
        throw std::runtime_error(std::string(layer.key) + " has no animation " + std::to_string(animation));
    return std::string(layer.animations[animation].prefix);
}

// The frame count of a layer's numbered animation.
int frameCountOf(const content::StageLayer& layer) {
    if (layer.animations.empty()) throw std::runtime_error(std::string(layer.key) + " has no animation");
    // Both ends are included: frames 0 to 11 make 12.
    return layer.animations[0].last - layer.animations[0].first + 1;
}

// An atlas is named after its picture, without the folder.
std::string atlasName(std::string_view key) { return std::string(key.substr(key.find('/') + 1)); }

// Each church's colours and the layout of its nave; the picture stands where the stage's layer
// puts it, scaled by the layer's width factor.
struct ChurchArt {
    // Compared with the stage's name in paintChurch to find the entry.
    const char* stage;
    ChurchLook look;
    NavePlan plan;
};

// The church stages' pictures are scaled about their centre, so a picture must reach far to the
// left and up to stay under the camera there: the sizes cover every view the camera takes over a
// song (following either singer, at the stage's zoom) with a tenth to spare.
const ChurchArt CHURCHES[] = {
    {"normalchurch",
     {Color::hex(0x5A4A6A), Color::hex(0x8A6A5A), Color::hex(0x6A4A32), Color::hex(0x4FA8FF), Color::hex(0xFFC866),
      Color::hex(0x7A4E2D)},
     {2900, 1300, {}, 0, 2900, 1300, {-25, 67}, 1064, 270, 1154, -380, 1045}},
    {"hollowmerechurch",
     {Color::hex(0x1E2A4A), Color::hex(0x3A5A7A), Color::hex(0x2A3A4A), Color::hex(0x7AE0FF), Color::hex(0x9FE3FF),
      Color::hex(0x3A4A5A), false, true},
     {2900, 1300, {}, 0, 2900, 1300, {-21, 65}, 1083, 270, 1173, -330, 1045}},
    {"okchurch",
     {Color::hex(0x4A1E1A), Color::hex(0x8A3A1A), Color::hex(0x5A2A1A), Color::hex(0xFF9F1C), Color::hex(0xFF7A2B),
      Color::hex(0x5A3020), true},
     {2900, 1300, {}, 0, 2900, 1300, {-20, 63}, 1082, 270, 1172, -300, 1045}},
    {"selchurch",
     {Color::hex(0x6A3FA0), Color::hex(0xFF8AC8), Color::hex(0x8A6A4A), Color::hex(0xFFE066), Color::hex(0xFFF3A0),
      Color::hex(0x9A5A3A), false, false, true},
     {3300, 1320, {}, 0, 3300, 1320, {-24, 60}, 1040, 270, 0, -340, 1045}},
};

// Places a nave where the stage's first layer stands.
NavePlan placed(NavePlan plan, const content::StageLayer& backdrop) {
    // plan is a by-value copy, so the constant table is left as it is while position and scale
    // come from the layer. Moving or rescaling a church in the stage table therefore shifts its
    // features in the picture to match.
    plan.spriteAt = {backdrop.x, backdrop.y};
    plan.scale = backdrop.widthFactor;
    return plan;
}

void paintChurch(ArtContext& art, const content::Stage& stage) {
    for (const ChurchArt& church : CHURCHES) {
        if (stage.name != church.stage) continue;
        const content::StageLayer& backdrop = layer(stage, 0);
        const std::string key(backdrop.key);
        // These churches do not animate, so pulse stays at a fixed 0.3. The seed is hashed from
        // the layer's key, which gives each church its own scatter of flames, mist or confetti and
        // keeps it the same from run to run.
        writeImage(art, stage, backdrop, nave(church.look, placed(church.plan, backdrop), 0.3, Rng::hashName(key)));
        return;
    }
    // Reached when a stage is routed to this painter but has no entry in CHURCHES.
    throw std::runtime_error("no church look for stage " + std::string(stage.name));
}

// Emberlock's church pulses on the beat; its frames are scaled about the centre of a large
// frame, with the picture in the frame's top-left part (the only part the camera reaches).
void paintPulsingChurch(ArtContext& art, const content::Stage& stage) {
    const content::StageLayer& backdrop = layer(stage, 0);
    const ChurchLook look{Color::hex(0x2A0A14),
                          Color::hex(0x5A1020),
                          Color::hex(0x3A1010),
                          Color::hex(0xFF3B2F),
                          Color::hex(0xFF6A3B),
                          Color::hex(0x3A1A1A),
                          true};
    // Here frame and picture differ in size: nave centres the scaling on the 3820 x 2500 frame but
    // paints just the 2300 x 1500 corner. Passing the picture size for both would shift the church
    // away from the characters.
    const NavePlan plan = placed({OHGOD_PICTURE_W, OHGOD_PICTURE_H, {}, 0, OHGOD_FRAME_W, OHGOD_FRAME_H, {0, 0}, 1070,
                                  270, 1161, 0, 1045},
                                 backdrop);
    // Lit and dim, painted side by side (each is a large picture; two fill a 4096 sheet).
    Image levels[2];
    // The second thread writes levels[1] while this one writes levels[0], and both merely read
    // look and plan, so no lock is needed. The join has to stay ahead of the first use of
    // levels[1]. Both calls take seed 99, so the flames stay put and the light alone changes.
    std::thread lit([&levels, &look, &plan]() { levels[1] = nave(look, plan, 1.0, 99); });
    levels[0] = nave(look, plan, 0.0, 99);
    lit.join();
    // The pulse's frames: a flash on the beat, then the dim church; equal pictures share one rectangle.
    const int frames = frameCountOf(backdrop);
    const std::string key(backdrop.key);
    SparrowAtlas atlas(atlasName(key));
    int firstOf[2] = {-1, -1};
    for (int i = 0; i < frames; ++i) {
        // Frames 0 to 4 are lit and the rest dim. The first frame of each level stores the picture
        // and later ones repeat it by name, so frames 1 to 4 point at frame 0 and those from 6 on
        // at frame 5, without trimming and hashing the large picture again.
        const int lv = i < 5 ? 1 : 0;
        if (firstOf[lv] < 0) {
            atlas.addPicture(SparrowAtlas::frameName("church glow", i), levels[lv], 0, 0, OHGOD_FRAME_W, OHGOD_FRAME_H);
            firstOf[lv] = i;
        } else {
            atlas.addRepeat(SparrowAtlas::frameName("church glow", i),
                            SparrowAtlas::frameName("church glow", firstOf[lv]));
        }
    }
    atlas.write(art.out, SHARED, key);
    // The lit level serves as the preview.
    art.sheet.add("stages", std::string(stage.name) + ": " + atlasName(key), levels[1]);
}

void paintBaseStage(ArtContext& art, const content::Stage& stage) {
    // Sizes reach past the right and bottom edges of every view the camera takes (the pictures sit at
    // fixed top-left corners).
    const int backW = 2400, backH = 1400;
    Image back(backW, backH);
    {
        Canvas cv(back);
        rect(cv, 0, 0, backW, backH,
             Paint::linear({0, 0}, Color::hex(0x2A2240), {0, backH * 1.0}, Color::hex(0x4A3A5A)));
        for (int x = 0; x < backW; x += 110) rect(cv, x, 0, 8, backH, Paint(Color::hex(0x1C1530, 0.5f)));
        for (int i = 0; i < 3; ++i) {
            Path spot;
            const double sx = 500 + i * 600;
            // Each beam widens from 80 at the top to 520 at y = 1250, and the gradient reaches
            // zero alpha at the same height, so the lower edge is invisible.
            spot.polygon({{sx - 40, 0}, {sx + 40, 0}, {sx + 260, 1250}, {sx - 260, 1250}});
            cv.fill(spot, Paint::linear({sx, 0}, Color{1, 0.95f, 0.8f, 0.28f}, {sx, 1250}, Color{1, 0.95f, 0.8f, 0.0f}));
        }
    }
    writeImage(art, stage, layer(stage, 0), back);
    Image front(2200, 560);
    {
        Canvas cv(front);
        rect(cv, 0, 0, 2200, 560, Paint::linear({0, 0}, Color::hex(0xA8743F), {0, 560}, Color::hex(0x5A3A22)));
        for (int i = 0; i < 26; ++i) cv.line({i * 90.0, 0}, {(i - 13) * 180.0 + 1100, 560}, 4, Color::hex(0x3A2414, 0.6f));
        rect(cv, 0, 0, 2200, 14, Paint(Color::hex(0x3A2414)));
    }
    writeImage(art, stage, layer(stage, 1), front);
    Image curtains(2600, 1400);
    {
        Canvas cv(curtains);
        for (int side = 0; side < 2; ++side) {
            // Two curtains of five folds, 5 * 104 = 520 wide, one at each edge. Between them
            // nothing but the valance is painted, which leaves the stage behind visible.
            const double x0 = side == 0 ? 0 : 2600 - 520;
            for (int fold = 0; fold < 5; ++fold) {
                Path f;
                const double fx = x0 + fold * 104;
                // The side term moves the control point from 26 right of the fold's edge to 24
                // left of it, so both curtains curve towards the middle of the stage.
                f.moveTo(fx, 0).lineTo(fx + 104, 0).quadTo(fx + 130 - side * 50, 900, fx + 104, 1400).lineTo(fx, 1400).close();
                cv.fill(f, Paint::linear({fx, 0}, Color::hex(0xC0283A), {fx + 104, 0}, Color::hex(0x6A1020)));
            }
        }
        Path valance;
        valance.moveTo(0, 0).lineTo(2600, 0).lineTo(2600, 180);
        // Scallops are added from right to left because the outline has just come down the right
        // edge. Each ends back at y = 180 and dips to 220 halfway.
        for (int i = 12; i >= 0; --i) valance.quadTo(i * 216.0 + 108, 260, i * 216.0, 180);
        valance.close();
        cv.fillOutlined(valance, Paint(Color::hex(0x8A1C2A)), Style::INK, 6);
    }
    writeImage(art, stage, layer(stage, 2), curtains);
}

void paintSpooky(ArtContext& art, const content::Stage& stage) {
    // The picture reaches past the frame's top-left corner (positive frameX and frameY): the sprite
    // stands at a fixed corner, and the camera looks up and left of it when the opponent has no art.
    constexpr int LEFT = 380, UP = 290, W = 2260, H = 1480;
    // Draws one state of the scene: flash lightens the colours of sky, house, lawn and windows by
    // differing amounts, and bolt adds the lightning. Both pictures come from the same geometry,
    // so nothing jumps when the animation switches between them.
    auto scene = [](double flash, bool bolt) {
        Image img(W, H);
        Canvas cv(img);
        rect(cv, 0, 0, W, H,
             Paint::linear({0, 0}, Color::hex(0x1A1440).lighter(0.6f * flash), {0, H * 1.0},
                           Color::hex(0x3A2A5A).lighter(0.4f * flash)));
        // The sky above is laid in picture coordinates. From here on the origin is the frame's
        // corner, so reaching the picture's top or left edge takes -UP or -LEFT.
        cv.translate(LEFT, UP);
        Path house;
        house.polygon({{300, 1220},
                       {300, 420},
                       {520, 200},
                       {740, 420},
                       {740, 300},
                       {900, 160},
                       {1060, 300},
                       {1060, 420},
                       {1300, 420},
                       {1300, 1220}});
        cv.fillOutlined(house, Paint(Color::hex(0x2A1E3A).lighter(0.3f * flash)), Style::INK, 8);
        // Lawn in front of the house.
        rect(cv, -LEFT, 1000, W, H - 1000 - UP, Paint(Color::hex(0x1E2A1E).lighter(0.3f * flash)));
        for (int i = 0; i < 6; ++i) {
            Path w;
            w.rect(380 + i * 150, 520, 70, 110);
            cv.fillOutlined(w, Paint(Color::hex(0xFFC866).lighter(0.4f * flash)), Style::INK, 5);
        }
        if (bolt) {
            Path b;
            // Starts at -UP, the top edge of the picture, so the bolt does not begin in mid-air
            // when the camera looks above the frame.
            b.polygon({{1400, -UP}, {1330, 260}, {1390, 260}, {1300, 560}, {1460, 220}, {1400, 220}, {1470, -UP}});
            cv.fill(b, Paint(Color::hex(0xFFFFFF)));
        }
        return img;
    };
    // Two pictures of this size fill a sheet: the strike flashes for two frames, then the night returns.
    const Image night = scene(0, false);
    const Image strike = scene(1.0, true);
    const content::StageLayer& house = layer(stage, 0);
    const std::string key(house.key);
    SparrowAtlas atlas(atlasName(key));
    // The picture is placed at (-380, -290) in a frame of 1880 x 1190, so its right and bottom
    // edges coincide with the frame's. The atlas negates the offset, which makes frameX 380 and
    // frameY 290.
    atlas.addPicture("halloweem bg0000", night, -LEFT, -UP, W - LEFT, H - UP);
    // Animation 1 of the layer is the strike. Frames 0 and 1 show the flash and frames 2 and 3 the
    // night again; as repeats they add no pixels to the sheet.
    const std::string lightning = prefixOf(house, 1);
    atlas.addPicture(SparrowAtlas::frameName(lightning, 0), strike, -LEFT, -UP, W - LEFT, H - UP);
    atlas.addRepeat(SparrowAtlas::frameName(lightning, 1), SparrowAtlas::frameName(lightning, 0));
    atlas.addRepeat(SparrowAtlas::frameName(lightning, 2), "halloweem bg0000");
    atlas.addRepeat(SparrowAtlas::frameName(lightning, 3), "halloweem bg0000");
    atlas.write(art.out, SHARED, key);
    art.sheet.add("stages", std::string(stage.name) + ": " + key, night);
}

void paintPhilly(ArtContext& art, const content::Stage& stage) {
    Image sky(1500, 820);
    {
        Canvas cv(sky);
        rect(cv, 0, 0, 1500, 820, Paint::linear({0, 0}, Color::hex(0x3A2A6A), {0, 720}, Color::hex(0xFF9A6A)));
    }
    writeImage(art, stage, layer(stage, 0), sky);
    Rng rng(7);
    const int cityW = 1700, cityH = 1000;
    Image city(cityW, cityH);
    // Filled while the buildings are drawn and read again for the light layers, so the lights fall
    // exactly on windows. The city therefore has to be painted before them.
    std::vector<std::array<double, 4>> windows;
    {
        Canvas cv(city);
        for (int i = 0; i < 17; ++i) {
            // Buildings start every 100 pixels but are 70 to 140 wide, so some leave a gap and
            // others are partly covered by the next one.
            const double bw = rng.range(70, 140), bh = rng.range(250, 650) + 200, bx = i * 100.0;
            outlinedRect(cv, bx, cityH - bh, bw, bh + 10, Color::hex(0x2A2A4A), 4);
            for (double wy = cityH - bh + 20; wy < cityH - 40; wy += 40)
                for (double wx = bx + 12; wx < bx + bw - 20; wx += 28) windows.push_back({wx, wy, 14, 22});
        }
    }
    writeImage(art, stage, layer(stage, 1), city);
    const uint32_t lights[5] = {0x31A2FD, 0x31FD8C, 0xFB33F5, 0xFD4531, 0xFBA633};
    const content::StageLayer& windowLights = layer(stage, 2);
    for (int i = 0; i < windowLights.count; ++i) {
        Image win(cityW, cityH);
        Canvas cv(win);
        // Picture i lights every third window from window i on, so pictures 0, 1 and 2 together
        // cover them all. Picture 3 lights the same windows as picture 0 except the first, in
        // another colour. The image has the city's size, so both line up when placed at the same
        // spot.
        for (size_t k = i; k < windows.size(); k += 3) rect(cv, windows[k][0], windows[k][1], 14, 22, Paint(Color::hex(lights[i % 5])));
        // One table layer stands for several files here: the index is appended to its key, so the
        // layer's count decides how many are written.
        writeImage(art, std::string(stage.name), std::string(windowLights.key) + std::to_string(i), win);
    }
    Image behind(2000, 1060);
    {
        Canvas cv(behind);
        rect(cv, 0, 500, 2000, 560, Paint(Color::hex(0x4A3A4A)));
        for (int x = 0; x < 2000; x += 160) outlinedRect(cv, x, 420, 20, 120, Color::hex(0x6A5A6A), 3);
    }
    writeImage(art, stage, layer(stage, 3), behind);
    Image train(2400, 350);
    {
        Canvas cv(train);
        for (int c = 0; c < 4; ++c) {
            Path car;
            // Cars repeat every 600 and are 580 wide, leaving a gap of 20 between them.
            car.roundRect(c * 600 + 10, 40, 580, 260, 30);
            cv.fillOutlined(car, Paint(Color::hex(0x8A9AAA)), Style::INK, 6);
            for (int w = 0; w < 5; ++w) outlinedRect(cv, c * 600 + 50 + w * 105, 80, 70, 70, Color::hex(0xFFE066), 4);
        }
    }
    writeImage(art, stage, layer(stage, 4), train);
    Image street(2000, 1060);
    {
        Canvas cv(street);
        // The upper 600 rows stay empty so that the layers behind the street show above it.
        rect(cv, 0, 600, 2000, 460, Paint(Color::hex(0x3A3038)));
        rect(cv, 0, 620, 2000, 10, Paint(Color::hex(0xB9C7D6)));
        rect(cv, 0, 660, 2000, 10, Paint(Color::hex(0xB9C7D6)));
    }
    writeImage(art, stage, layer(stage, 5), street);
}

void paintLimo(ArtContext& art, const content::Stage& stage) {
    Image sunset(2400, 1200);
    {
        Canvas cv(sunset);
        rect(cv, 0, 0, 2400, 1200, Paint::linear({0, 0}, Color::hex(0x6A2A8A), {0, 1200}, Color::hex(0xFFB25A)));
        Path sun;
        sun.circle(1200, 900, 260);
        cv.fill(sun, Paint(Color::hex(0xFFE066, 0.9f)));
    }
    writeImage(art, stage, layer(stage, 0), sunset);
    // A car drawn in a band of height h, top rows of the frame left empty.
    auto limoFrames = [&](const content::StageLayer& car, int w, int h, int top, const Color& body) {
        // Both strings are read before the loop because the Path inside it is also called car and
        // hides the layer.
        const std::string key(car.key), prefix = prefixOf(car);
        SparrowAtlas atlas(atlasName(key));
        std::vector<Image> frames;
        for (int k = 0; k < 4; ++k) {
            Image img(w, top + h);
            Canvas cv(img);
            // Lets the drawing below work within the band of height h, whatever empty space top
            // adds above it.
            cv.translate(0, top);
            // The body and its windows sit 4 pixels lower in odd frames. The wheels leave bob out,
            // so the car rocks while they stay on the road.
            const double bob = (k % 2) * 4;
            Path car;
            car.roundRect(20, h * 0.25 + bob, w - 40, h * 0.55, h * 0.2);
            cv.fillOutlined(car, Paint(body), Style::INK, 6);
            // Six windows at a sixth of the usable width each, but only a seventh wide: for w =
            // 1400 that is a step of 206.7, a width of 177.1 and a gap of about 29.5.
            for (int wi = 0; wi < 6; ++wi) outlinedRect(cv, 80 + wi * (w - 160) / 6.0, h * 0.32 + bob, (w - 160) / 7.0, h * 0.18, Color::hex(0x2A1E3A), 4);
            for (int wheel = 0; wheel < 2; ++wheel) {
                Path wh;
                wh.circle(w * (0.2 + wheel * 0.6), h * 0.8, h * 0.14);
                cv.fillOutlined(wh, Paint(Color::hex(0x2A2A38)), Style::INK, 5);
            }
            frames.push_back(img);
        }
        atlas.addSequence(prefix, frames);
        atlas.write(art.out, SHARED, key);
        art.sheet.add("stages", std::string(stage.name) + ": " + prefix, frames.front());
    };
    limoFrames(layer(stage, 1), 1400, 300, 0, Color::hex(0xFF8AC8));
    // The roof sits where the boyfriend's feet are on this stage.
    limoFrames(layer(stage, 3), 1600, 450, 400, Color::hex(0xE0E0F0));
    // Dancers (they load their own atlas): 0-14 one step, 15-29 the other.
    SparrowAtlas dancers("limoDancer");
    // A copy, so recolouring the top for the dancers leaves the character's own look unchanged.
    CharacterLook look = CharacterLooks::get("pico");
    look.top = Color::hex(0xFF5AA8);
    std::vector<Image> frames;
    for (int k = 0; k < 30; ++k) {
        const bool left = k < 15;
        // Each half runs through a complete 15-step move: k % 15 starts again at 0 when frame 15
        // switches to the other side.
        const Pose pose = PoseLibrary::make(left ? PoseLibrary::Move::DanceLeft : PoseLibrary::Move::DanceRight,
                                            k % 15, 15, {});
        Image img(260, 420);
        FigurePainter(look, pose).paint(img, {130, 410}, 0.9);
        frames.push_back(img);
    }
    dancers.addSequence("bg dancer sketch PINK", frames);
    dancers.write(art.out, SHARED, "limo/limoDancer");
    art.sheet.add("stages", std::string(stage.name) + ": " + std::string("bg dancer sketch PINK"), frames.front());
}

// Draws one frame of a row of people. Callers pass the same seed for each frame and vary bob
// alone, so positions and clothes stay fixed while the row moves. Drawing from rng depending on
// bob would make the people flicker.
Image crowd(int w, int h, int count, double bob, uint64_t seed, const Color& tint) {
    Image img(w, h);
    Canvas cv(img);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Each person stands at the middle of an equal slot, give or take 20: for w = 1800 and 12
        // people the centres are 75, 225, 375 and so on.
        const double x = (i + 0.5) * w / count + rng.range(-20, 20);
        // Neighbours move in opposite directions, one up while the next goes down.
        const double b = bob * ((i % 2) ? 1 : -1);
        const Color c = tint.mix(Color::hex(static_cast<uint32_t>(rng.next() & 0xFFFFFF)), 0.35f);
        Path body;
        body.roundRect(x - 45, h * 0.45 + b, 90, h * 0.55, 30);
        cv.fillOutlined(body, Paint(c), Style::INK, 5);
        Path head;
        head.circle(x, h * 0.35 + b, 38);
        cv.fillOutlined(head, Paint(Color::hex(0xF2C9A0)), Style::INK, 5);
    }
    return img;
}

// A fir of four tiers with a star on top.
Image tree(const Color& leaf, const Color& star, int w, int h) {
    Image img(w, h);
    Canvas cv(img);
    for (int tier = 0; tier < 4; ++tier) {
        Path t;
        // Tiers start every 0.2 h but are 0.32 h tall, so each one covers the foot of the tier
        // above. At h = 1400 the first spans 112 to 560 and the second starts at 392. The fourth
        // ends at the picture's bottom edge, and the trunk is drawn over it.
        const double top = h * 0.08 + tier * h * 0.2, bottom = top + h * 0.32, half = w * (0.2 + tier * 0.09);
        t.polygon({{w / 2.0, top}, {w / 2.0 + half, bottom}, {w / 2.0 - half, bottom}});
        cv.fillOutlined(t, Paint(leaf), Style::INK, 7);
    }
    outlinedRect(cv, w * 0.44, h * 0.86, w * 0.12, h * 0.12, Color::hex(0x6A4A32), 6);
    Path s;
    s.star(w / 2.0, h * 0.07, 60, 26, 5);
    cv.fillOutlined(s, Paint(star), Style::INK, 5);
    return img;
}

void paintMall(ArtContext& art, const content::Stage& stage) {
    Image walls(3250, 1760);
    {
        Canvas cv(walls);
        rect(cv, 0, 0, 3250, 1760, Paint::linear({0, 0}, Color::hex(0x3A5A8A), {0, 1760}, Color::hex(0x8AA0C8)));
        for (int i = 0; i < 9; ++i) outlinedRect(cv, 100 + i * 340, 200, 220, 300, Color::hex(0xFFE9A8), 6);
    }
    writeImage(art, stage, layer(stage, 0), walls);
    auto bopper = [&](const content::StageLayer& crowdLayer, int w, int h, int count, uint64_t seed) {
        const std::string key(crowdLayer.key), prefix = prefixOf(crowdLayer);
        SparrowAtlas atlas(atlasName(key));
        std::vector<Image> frames;
        // cos carries the bob from 12 at frame 0 to -12 at frame 7, half a swing, slow at both
        // ends. Raising the frame count means changing the 7 as well.
        for (int k = 0; k < 8; ++k) frames.push_back(crowd(w, h, count, 12 * std::cos(M_PI * k / 7), seed, Color::hex(0xC0283A)));
        atlas.addSequence(prefix, frames);
        atlas.write(art.out, SHARED, key);
        art.sheet.add("stages", std::string(stage.name) + ": " + prefix, frames.front());
    };
    // The pictures are not made in layer order; the index passed to layer decides which entry each
    // belongs to. The two crowds have different seeds, so they are not copies of each other.
    bopper(layer(stage, 1), 1800, 500, 12, 3);
    bopper(layer(stage, 4), 2200, 600, 10, 4);
    Image esc(2500, 1400);
    {
        Canvas cv(esc);
        Path ramp;
        ramp.polygon({{300, 1400}, {1100, 300}, {1400, 300}, {600, 1400}});
        cv.fillOutlined(ramp, Paint(Color::hex(0xB9C7D6)), Style::INK, 8);
        Path ramp2;
        ramp2.polygon({{2200, 1400}, {1400, 300}, {1700, 300}, {2500, 1400}});
        cv.fillOutlined(ramp2, Paint(Color::hex(0xB9C7D6)), Style::INK, 8);
    }
    writeImage(art, stage, layer(stage, 2), esc);
    writeImage(art, stage, layer(stage, 3), tree(Color::hex(0x2F8C4A), Color::hex(0xFFE066), 800, 1400));
    Image snow(2600, 600);
    {
        Canvas cv(snow);
        Path s;
        s.moveTo(0, 120).quadTo(650, 40, 1300, 110).quadTo(1950, 180, 2600, 90).lineTo(2600, 600).lineTo(0, 600).close();
        cv.fillOutlined(s, Paint(Color::hex(0xF2F6FF)), Color::hex(0xB9C7D6), 6);
    }
    writeImage(art, stage, layer(stage, 5), snow);
    const content::StageLayer& santaLayer = layer(stage, 6);
    SparrowAtlas santa(atlasName(santaLayer.key));
    // Santa is the "dad" figure with a red top, white hair and a red beanie, changed on a local
    // copy of the look.
    CharacterLook look = CharacterLooks::get("dad");
    look.top = Color::hex(0xD0283A);
    look.hair = Color::hex(0xFFFFFF);
    look.beanie = true;
    look.hat = Color::hex(0xD0283A);
    std::vector<Image> frames;
    for (int k = 0; k < 8; ++k) {
        Image img(520, 700);
        // The anchor is half the image's width across and 10 above its bottom edge. Size, anchor
        // and scale need changing together, or the figure may be cut off.
        FigurePainter(look, PoseLibrary::make(PoseLibrary::Move::Fear, k, 8, {})).paint(img, {260, 690}, 1.4);
        frames.push_back(img);
    }
    santa.addSequence(prefixOf(santaLayer), frames);
    santa.write(art.out, SHARED, std::string(santaLayer.key));
    art.sheet.add("stages", std::string(stage.name) + ": " + prefixOf(santaLayer), frames.front());
}

void paintEvilMall(ArtContext& art, const content::Stage& stage) {
    Image evil(2800, 1660);
    {
        Canvas cv(evil);
        rect(cv, 0, 0, 2800, 1660, Paint::linear({0, 0}, Color::hex(0x0A0A1A), {0, 1660}, Color::hex(0x3A0A1A)));
        for (int i = 0; i < 8; ++i) outlinedRect(cv, 100 + i * 340, 200, 220, 300, Color::hex(0x5A0A1A), 6);
    }
    // Three layers in table order: wall, tree, snow. The tree reuses the mall's shape with dark
    // leaves and a red star.
    writeImage(art, stage, layer(stage, 0), evil);
    writeImage(art, stage, layer(stage, 1), tree(Color::hex(0x1A2A1A), Color::hex(0xFF3B3B), 900, 1500));
    Image evilSnow(2400, 500);
    {
        Canvas cv(evilSnow);
        Path s;
        s.moveTo(0, 100).quadTo(1200, 20, 2400, 100).lineTo(2400, 500).lineTo(0, 500).close();
        cv.fillOutlined(s, Paint(Color::hex(0xC8B8C8)), Color::hex(0x5A0A1A), 6);
    }
    writeImage(art, stage, layer(stage, 2), evilSnow);
}

// Pixel scenes are tiny and blocky; the play screen scales them by 6.
Image pixelImage(int w, int h, const std::function<void(Canvas&)>& draw) {
    Image img(w, h);
    Canvas cv(img);
    // Has to be set before draw runs: smoothed edges would show as blurred fringes once the
    // picture is enlarged.
    cv.setAliased(true);
    draw(cv);
    return img;
}

void paintSchool(ArtContext& art, const content::Stage& stage) {
    writeImage(art, stage, layer(stage, 0), pixelImage(256, 144, [](Canvas& cv) {
        // Six bands of 24 fill the 144 rows. The divisor of 5 makes the first band pure pink and
        // the last pure blue.
        for (int band = 0; band < 6; ++band)
            rect(cv, 0, band * 24, 256, 24, Paint(Color::hex(0xFFB8D8).mix(Color::hex(0x9FD8FF), band / 5.0f)));
    }));
    writeImage(art, stage, layer(stage, 1), pixelImage(256, 144, [](Canvas& cv) {
        outlinedRect(cv, 40, 40, 176, 70, Color::hex(0xF2E3C8), 1.5);
        for (int i = 0; i < 8; ++i) outlinedRect(cv, 50 + i * 20, 52, 10, 12, Color::hex(0x7AC8FF), 1);
        Path roof;
        roof.polygon({{30, 42}, {128, 18}, {226, 42}});
        cv.fillOutlined(roof, Paint(Color::hex(0xC0504A)), Style::INK, 1.5);
    }));
    writeImage(art, stage, layer(stage, 2), pixelImage(256, 166, [](Canvas& cv) {
        rect(cv, 0, 108, 256, 58, Paint(Color::hex(0x8A8A9A)));
        rect(cv, 0, 106, 256, 3, Paint(Color::hex(0xD8D8E8)));
    }));
    writeImage(art, stage, layer(stage, 3), pixelImage(256, 144, [](Canvas& cv) {
        for (int i = 0; i < 7; ++i) {
            Path t;
            t.circle(20 + i * 36, 92, 18);
            cv.fillOutlined(t, Paint(Color::hex(0xF7A8C8)), Color::hex(0x8A4A6A), 1.5);
        }
    }));
    // One tree picture per frame of the sway.
    const content::StageLayer& treesLayer = layer(stage, 4);
    const int sway = frameCountOf(treesLayer);
    PackerAtlas trees;
    for (int k = 0; k < sway; ++k) {
        trees.addFrame("tree" + std::to_string(k), pixelImage(256, 256, [k, sway](Canvas& cv) {
            // One full sine cycle spread over the table's frame count, so the step from the last
            // frame back to frame 0 is no larger than the others. The sway peaks at 6 pixels, and
            // alternate blossoms move in opposite directions.
            const double bend = std::sin(2 * M_PI * k / sway) * 6;
            outlinedRect(cv, 120, 150, 16, 100, Color::hex(0x6A4A32), 1.5);
            for (int b = 0; b < 4; ++b) {
                Path blossom;
                blossom.circle(128 + bend * (b % 2 ? 1 : -1) + (b - 1.5) * 30, 110 - b * 18, 38);
                cv.fillOutlined(blossom, Paint(Color::hex(0xFFB8D8)), Color::hex(0x8A4A6A), 1.5);
            }
        }));
    }
    trees.write(art.out, SHARED, std::string(treesLayer.key));
    const content::StageLayer& petalsLayer = layer(stage, 5);
    SparrowAtlas petals(atlasName(petalsLayer.key));
    std::vector<Image> pf;
    for (int k = 0; k < 12; ++k) {
        pf.push_back(pixelImage(256, 256, [k](Canvas& cv) {
            // Rebuilt with the same seed in each frame, so a petal keeps its x and its starting
            // height and just the term with k moves it. A generator shared between frames would
            // scatter the petals anew each time.
            Rng rng(42);
            for (int i = 0; i < 24; ++i) {
                // fmod brings petals that leave the bottom back in at the top. Twelve steps of
                // 21.3 make 255.6, almost the full 256, so the loop closes without a visible jump.
                const double x = rng.range(0, 256), y = std::fmod(rng.range(0, 256) + k * 21.3, 256.0);
                Path p;
                p.ellipse(x, y, 3, 2);
                cv.fill(p, Paint(Color::hex(0xFF8AC0)));
            }
        }));
    }
    petals.addSequence(prefixOf(petalsLayer), pf);
    petals.write(art.out, SHARED, std::string(petalsLayer.key));
    art.sheet.add("stages", std::string(stage.name) + ": " + prefixOf(petalsLayer), pf.front());

    // Crowd of girls (they load their own atlas): two 30-frame sets (index 14 unused by the dance).
    SparrowAtlas freaks("bgFreaks");
    for (int set = 0; set < 2; ++set) {
        std::vector<Image> frames;
        for (int k = 0; k < 30; ++k) {
            // Frames 0 to 14 sway right and back, frames 15 to 29 do the same to the left. The
            // first set moves by up to 3 pixels and the second by 1, which makes its dance look
            // listless.
            const double bob = std::sin(M_PI * (k % 15) / 15.0) * (set ? 1 : 3) * (k < 15 ? 1 : -1);
            frames.push_back(pixelImage(130, 45, [bob, set](Canvas& cv) {
                for (int g = 0; g < 5; ++g) {
                    // The absolute value lifts the girls on both halves of the sway, so they rise
                    // whichever way they lean.
                    const double x = 13 + g * 26 + bob, y = 14 + (g % 2) * 2 - std::fabs(bob) * 0.5;
                    Path hair;
                    hair.circle(x, y, 8);
                    cv.fillOutlined(hair, Paint(set ? Color::hex(0x5A5A7A) : Color::hex(0xFF8A3C)), Style::INK, 1);
                    Path face;
                    face.circle(x + 1, y + 1, 5);
                    cv.fill(face, Paint(Color::hex(0xFFE4CC)));
                    outlinedRect(cv, x - 7, y + 8, 14, 22, set ? Color::hex(0x7A7A9A) : Color::hex(0x4F8CFF), 1);
                }
            }));
        }
        freaks.addSequence(set ? "BG fangirls dissuaded" : "BG girls group", frames);
        art.sheet.add("stages", std::string(stage.name) + ": " + std::string(set ? "BG fangirls dissuaded" : "BG girls group"),
                      frames.front());
    }
    freaks.write(art.out, SHARED, "weeb/bgFreaks");
}

void paintEvilSchool(ArtContext& art, const content::Stage& stage) {
    const content::StageLayer& building = layer(stage, 0);
    SparrowAtlas evil(atlasName(building.key));
    std::vector<Image> ef;
    for (int k = 0; k < 8; ++k) {
        // Scaled by 6 about its centre: this size reaches every edge of the camera's views.
        ef.push_back(pixelImage(352, 246, [k](Canvas& cv) {
            rect(cv, 0, 0, 352, 246, Paint(Color::hex(0x1A0A14)));
            // Centres a 256 x 144 scene in the larger picture: (352 - 256) / 2 = 48 and (246 -
            // 144) / 2 = 51. Coordinates below are relative to that corner, which is why the
            // ground starts at -48 to reach the left edge.
            cv.translate(48, 51);
            Path school;
            // The peak of the roof drops by 2 pixels in odd frames, giving the building a slight
            // wobble.
            school.polygon({{40, 120}, {40, 50}, {128, 25.0 + (k % 2) * 2}, {216, 50}, {216, 120}});
            cv.fillOutlined(school, Paint(Color::hex(0x3A0A1A)), Color::hex(0xFF3B3B), 1.5);
            // One window in three is dark, and adding k moves the dark ones a place to the left
            // with each frame.
            for (int i = 0; i < 6; ++i) outlinedRect(cv, 60 + i * 24, 70, 10, 14, ((i + k) % 3) ? Color::hex(0xFF3B3B) : Color::hex(0x5A0A1A), 1);
            rect(cv, -48, 120, 352, 80, Paint(Color::hex(0x2A0A14)));
        }));
    }
    evil.addSequence(prefixOf(building), ef);
    evil.write(art.out, SHARED, std::string(building.key));
    art.sheet.add("stages", std::string(stage.name) + ": " + prefixOf(building), ef.front());
}

} // namespace

void StageArt::addTasks(ArtContext& art, TaskPool& pool) {
    // Every stage of the table has a painter; a stage without one fails the generation.
    using Painter = void (*)(ArtContext&, const content::Stage&);
    struct Entry {
        std::string_view stage;
        Painter paint;
    };
    // Painters are found by stage name, so a new stage in the content table needs a line here. The
    // four plain churches share paintChurch, which picks their look by name in turn.
    static const Entry painters[] = {
        {"stage", paintBaseStage},        {"spooky", paintSpooky},          {"philly", paintPhilly},
        {"limo", paintLimo},              {"mall", paintMall},              {"mallEvil", paintEvilMall},
        {"school", paintSchool},          {"schoolEvil", paintEvilSchool},  {"spookychurch", paintPulsingChurch},
        {"normalchurch", paintChurch},    {"hollowmerechurch", paintChurch}, {"selchurch", paintChurch},
        {"okchurch", paintChurch},
    };
    for (const content::Stage& stage : content::stages()) {
        Painter paint = nullptr;
        for (const Entry& e : painters)
            if (e.stage == stage.name) paint = e.paint;
        // The task holds art and stage by reference, so the context and the stage table must
        // outlive the pool's work, while the function pointer is copied. Tasks share art and
        // otherwise paint into images of their own.
        pool.add(std::string(stage.name), [&art, &stage, paint]() {
            // Checked inside the task, so a stage without a painter is reported when its task runs
            // and not while tasks are being added.
            if (!paint) throw std::runtime_error("no painter for stage " + std::string(stage.name));
            paint(art, stage);
        });
    }
}

} // namespace assetgen
