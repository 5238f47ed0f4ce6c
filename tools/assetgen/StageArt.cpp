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
#include "TaskPool.h"

#include <array>
#include <cmath>
#include <functional>

namespace assetgen {

namespace {

const std::string SHARED = "assets/shared";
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
    Path p;
    p.moveTo(x, y + h).lineTo(x, y + w * 0.6);
    p.quadTo(x, y, x + w / 2, y - w * 0.35);
    p.quadTo(x + w, y, x + w, y + w * 0.6);
    p.lineTo(x + w, y + h).close();
    return p;
}

struct ChurchLook {
    Color wallTop, wallBottom, floor, glass, glow, pew;
    bool fire = false;
    bool mist = false;
    bool party = false;
};

Image church(const ChurchLook& look, int w, int h, double pulse, uint64_t seed) {
    Image img(w, h);
    Canvas cv(img);
    rect(cv, 0, 0, w, h, Paint::linear({0, 0}, look.wallTop, {0, h * 0.7}, look.wallBottom));
    // Stone courses.
    for (int y = 40; y < h * 0.7; y += 70)
        rect(cv, 0, y, w, 4, Paint(look.wallBottom.darker(0.25f).withAlpha(0.5f)));
    // Three tall windows, the middle one a rose window.
    const double cx = w * 0.5;
    for (int i = -1; i <= 1; ++i) {
        const double ww = i == 0 ? w * 0.14 : w * 0.09;
        const double wx = cx + i * w * 0.27 - ww / 2;
        const double wy = h * 0.16;
        const Path win = archWindow(wx, wy, ww, h * 0.4);
        Path glowP;
        glowP.ellipse(wx + ww / 2, wy + h * 0.18, ww * (1.4 + pulse * 0.6), h * (0.3 + pulse * 0.1));
        cv.fill(glowP, Paint::radial({wx + ww / 2, wy + h * 0.18}, ww * (1.6 + pulse), look.glow.withAlpha(0.35f + 0.3f * pulse),
                                     look.glow.withAlpha(0.0f)));
        cv.fillOutlined(win, Paint::linear({0, wy}, look.glass.lighter(0.3f + 0.3f * pulse), {0, wy + h * 0.4}, look.glass),
                        Style::INK, 8);
        cv.line({wx + ww / 2, wy - ww * 0.3}, {wx + ww / 2, wy + h * 0.4}, 5, Style::INK);
        cv.line({wx, wy + h * 0.2}, {wx + ww, wy + h * 0.2}, 5, Style::INK);
    }
    // Floor with a red runner and pews at the sides.
    const double floorY = h * 0.68;
    rect(cv, 0, floorY, w, h - floorY, Paint::linear({0, floorY}, look.floor, {0, static_cast<double>(h)}, look.floor.darker(0.35f)));
    Path runner;
    runner.polygon({{cx - w * 0.05, floorY}, {cx + w * 0.05, floorY}, {cx + w * 0.2, static_cast<double>(h)}, {cx - w * 0.2, static_cast<double>(h)}});
    cv.fill(runner, Paint(look.party ? Color::hex(0x3CE66B) : Color::hex(0x8A1C2A)));
    for (int side = -1; side <= 1; side += 2) {
        for (int row = 0; row < 3; ++row) {
            const double py = floorY + 30 + row * 90;
            const double pw = w * (0.22 + row * 0.04);
            const double px = side < 0 ? cx - w * 0.1 - pw - row * 40 : cx + w * 0.1 + row * 40;
            outlinedRect(cv, px, py, pw, 34, look.pew);
            outlinedRect(cv, px, py + 34, pw, 22, look.pew.darker(0.25f));
        }
    }
    // Candles on stands.
    for (int i = 0; i < 6; ++i) {
        const double x = w * (0.08 + i * 0.168);
        const double y = floorY - 10;
        outlinedRect(cv, x - 8, y - 110, 16, 110, Color::hex(0x3A2A20), 4);
        outlinedRect(cv, x - 10, y - 150, 20, 40, Color::hex(0xFFF1DA), 3);
        Path flame;
        flame.ellipse(x, y - 165, 9, 16 + pulse * 6);
        Path halo;
        halo.circle(x, y - 165, 60 + pulse * 20);
        cv.fill(halo, Paint::radial({x, y - 165}, 60 + pulse * 20, look.glow.withAlpha(0.5f), look.glow.withAlpha(0.0f)));
        cv.fill(flame, Paint(Color::hex(0xFFD45C)));
    }
    Rng rng(seed);
    if (look.fire) {
        for (int i = 0; i < 16; ++i) {
            const double x = rng.range(0, w), base = floorY + rng.range(-40, 40);
            const double fh = rng.range(120, 320);
            Path f;
            f.moveTo(x - 50, base).quadTo(x - 60, base - fh * 0.6, x, base - fh).quadTo(x + 60, base - fh * 0.6, x + 50, base).close();
            cv.fillOutlined(f, Paint::linear({x, base - fh}, Color::hex(0xFFE066), {x, base}, Color::hex(0xFF4F1F)),
                            Color::hex(0x8A1C0A), 4);
        }
    }
    if (look.mist) {
        for (int i = 0; i < 9; ++i) {
            Path m;
            m.ellipse(rng.range(0, w), floorY + rng.range(-60, 200), rng.range(200, 420), rng.range(40, 90));
            cv.fill(m, Paint(Color{0.8f, 0.9f, 1.0f, 0.12f}));
        }
    }
    if (look.party) {
        for (int i = 0; i < 60; ++i) {
            Path c;
            c.rect(rng.range(0, w), rng.range(0, h * 0.7), 14, 22);
            cv.fill(c, Paint(Style::LANE[i % 4]));
        }
    }
    // Dark edges so the frame blends into the black beyond it.
    Path vignette;
    vignette.rect(0, 0, w, h);
    Image shade(w, h);
    Canvas sc(shade);
    sc.fill(vignette, Paint::radial({w * 0.5, h * 0.45}, w * 0.62, Color{0, 0, 0, 0}, Color{0, 0, 0, 0.75f}));
    img.draw(shade, 0, 0);
    return img;
}

void writeImage(ArtContext& art, const std::string& group, const std::string& key, const Image& img) {
    art.out.writePng(IMG + key + ".png", img);
    art.sheet.add("stages", group + ": " + key, img);
}

void buildChurches(ArtContext& art, TaskPool& pool) {
    struct Entry {
        const char* stage;
        const char* key;
        ChurchLook look;
    };
    static const Entry entries[] = {
        {"normalchurch", "vigilroom/churchbest",
         {Color::hex(0x5A4A6A), Color::hex(0x8A6A5A), Color::hex(0x6A4A32), Color::hex(0x4FA8FF), Color::hex(0xFFC866),
          Color::hex(0x7A4E2D)}},
        {"hollowmerechurch", "vigilroom/churchhollowmere",
         {Color::hex(0x1E2A4A), Color::hex(0x3A5A7A), Color::hex(0x2A3A4A), Color::hex(0x7AE0FF), Color::hex(0x9FE3FF),
          Color::hex(0x3A4A5A), false, true}},
        {"okchurch", "vigilroom/churchthisisfine",
         {Color::hex(0x4A1E1A), Color::hex(0x8A3A1A), Color::hex(0x5A2A1A), Color::hex(0xFF9F1C), Color::hex(0xFF7A2B),
          Color::hex(0x5A3020), true}},
        {"selchurch", "vigilroom/bonusbg",
         {Color::hex(0x6A3FA0), Color::hex(0xFF8AC8), Color::hex(0x8A6A4A), Color::hex(0xFFE066), Color::hex(0xFFF3A0),
          Color::hex(0x9A5A3A), false, false, true}},
    };
    for (const Entry& e : entries) {
        pool.add(e.key, [&art, e]() {
            writeImage(art, e.stage, e.key, church(e.look, 1740, 1060, 0.3, Rng::hashName(e.key)));
        });
    }
    pool.add("churchohgod", [&art]() {
        const ChurchLook look{Color::hex(0x2A0A14), Color::hex(0x5A1020), Color::hex(0x3A1010), Color::hex(0xFF3B2F),
                              Color::hex(0xFF6A3B), Color::hex(0x3A1A1A), true};
        // Frames are addressed by index: 0-13 play one pulse; equal pictures share one rectangle.
        const int levels[14] = {4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0, 0};
        std::vector<Image> distinct;
        for (int lv = 0; lv <= 4; ++lv) distinct.push_back(church(look, 1560, 900, lv / 4.0, 99));
        SparrowAtlas atlas("churchohgod");
        for (int i = 0; i < 14; ++i) atlas.addFrame(SparrowAtlas::frameName("church glow", i), distinct[levels[i]]);
        atlas.write(art.out, SHARED, "vigilroom/churchohgod");
        art.sheet.add("stages", "spookychurch: " + std::string("churchohgod"), distinct[4]);
    });
}

void buildBaseStage(ArtContext& art) {
    Image back(2200, 1250);
    {
        Canvas cv(back);
        rect(cv, 0, 0, 2200, 1250, Paint::linear({0, 0}, Color::hex(0x2A2240), {0, 1250}, Color::hex(0x4A3A5A)));
        for (int x = 0; x < 2200; x += 110) rect(cv, x, 0, 8, 1250, Paint(Color::hex(0x1C1530, 0.5f)));
        for (int i = 0; i < 3; ++i) {
            Path spot;
            const double sx = 500 + i * 600;
            spot.polygon({{sx - 40, 0}, {sx + 40, 0}, {sx + 260, 1250}, {sx - 260, 1250}});
            cv.fill(spot, Paint::linear({sx, 0}, Color{1, 0.95f, 0.8f, 0.28f}, {sx, 1250}, Color{1, 0.95f, 0.8f, 0.0f}));
        }
    }
    writeImage(art, "stage", "stageback", back);
    Image front(2000, 520);
    {
        Canvas cv(front);
        rect(cv, 0, 0, 2000, 520, Paint::linear({0, 0}, Color::hex(0xA8743F), {0, 520}, Color::hex(0x5A3A22)));
        for (int i = 0; i < 24; ++i) cv.line({i * 90.0, 0}, {(i - 12) * 180.0 + 1000, 520}, 4, Color::hex(0x3A2414, 0.6f));
        rect(cv, 0, 0, 2000, 14, Paint(Color::hex(0x3A2414)));
    }
    writeImage(art, "stage", "stagefront", front);
    Image curtains(2600, 1400);
    {
        Canvas cv(curtains);
        for (int side = 0; side < 2; ++side) {
            const double x0 = side == 0 ? 0 : 2600 - 520;
            for (int fold = 0; fold < 5; ++fold) {
                Path f;
                const double fx = x0 + fold * 104;
                f.moveTo(fx, 0).lineTo(fx + 104, 0).quadTo(fx + 130 - side * 50, 900, fx + 104, 1400).lineTo(fx, 1400).close();
                cv.fill(f, Paint::linear({fx, 0}, Color::hex(0xC0283A), {fx + 104, 0}, Color::hex(0x6A1020)));
            }
        }
        Path valance;
        valance.moveTo(0, 0).lineTo(2600, 0).lineTo(2600, 180);
        for (int i = 12; i >= 0; --i) valance.quadTo(i * 216.0 + 108, 260, i * 216.0, 180);
        valance.close();
        cv.fillOutlined(valance, Paint(Color::hex(0x8A1C2A)), Style::INK, 6);
    }
    writeImage(art, "stage", "stagecurtains", curtains);
}

void buildSpooky(ArtContext& art) {
    auto scene = [](double flash, bool bolt) {
        Image img(1600, 1000);
        Canvas cv(img);
        rect(cv, 0, 0, 1600, 1000, Paint::linear({0, 0}, Color::hex(0x1A1440).lighter(0.6f * flash), {0, 1000},
                                                Color::hex(0x3A2A5A).lighter(0.4f * flash)));
        Path house;
        house.polygon({{300, 1000}, {300, 420}, {520, 200}, {740, 420}, {740, 300}, {900, 160}, {1060, 300},
                       {1060, 420}, {1300, 420}, {1300, 1000}});
        cv.fillOutlined(house, Paint(Color::hex(0x2A1E3A).lighter(0.3f * flash)), Style::INK, 8);
        for (int i = 0; i < 6; ++i) {
            Path w;
            w.rect(380 + i * 150, 520, 70, 110);
            cv.fillOutlined(w, Paint(Color::hex(0xFFC866).lighter(0.4f * flash)), Style::INK, 5);
        }
        if (bolt) {
            Path b;
            b.polygon({{1400, 0}, {1330, 260}, {1390, 260}, {1300, 560}, {1460, 220}, {1400, 220}, {1470, 0}});
            cv.fill(b, Paint(Color::hex(0xFFFFFF)));
        }
        return img;
    };
    SparrowAtlas atlas("halloween_bg");
    atlas.addSequence("halloweem bg", {scene(0, false)});
    atlas.addSequence("halloweem bg lightning strike", {scene(1.0, true), scene(0.6, true), scene(0.3, false), scene(0.1, false)});
    atlas.write(art.out, SHARED, "halloween_bg");
    art.sheet.add("stages", "spooky: " + std::string("halloween_bg"), scene(0, false));
}

void buildPhilly(ArtContext& art) {
    Image sky(1280, 720);
    {
        Canvas cv(sky);
        rect(cv, 0, 0, 1280, 720, Paint::linear({0, 0}, Color::hex(0x3A2A6A), {0, 720}, Color::hex(0xFF9A6A)));
    }
    writeImage(art, "philly", "philly/sky", sky);
    Rng rng(7);
    Image city(1600, 800);
    std::vector<std::array<double, 4>> windows;
    {
        Canvas cv(city);
        for (int i = 0; i < 16; ++i) {
            const double bw = rng.range(70, 140), bh = rng.range(250, 650), bx = i * 100.0;
            outlinedRect(cv, bx, 800 - bh, bw, bh, Color::hex(0x2A2A4A), 4);
            for (double wy = 800 - bh + 20; wy < 760; wy += 40)
                for (double wx = bx + 12; wx < bx + bw - 20; wx += 28) windows.push_back({wx, wy, 14, 22});
        }
    }
    writeImage(art, "philly", "philly/city", city);
    const uint32_t lights[5] = {0x31A2FD, 0x31FD8C, 0xFB33F5, 0xFD4531, 0xFBA633};
    for (int i = 0; i < 5; ++i) {
        Image win(1600, 800);
        Canvas cv(win);
        for (size_t k = i; k < windows.size(); k += 3) rect(cv, windows[k][0], windows[k][1], 14, 22, Paint(Color::hex(lights[i])));
        writeImage(art, "philly", "philly/win" + std::to_string(i), win);
    }
    Image behind(2000, 900);
    {
        Canvas cv(behind);
        rect(cv, 0, 500, 2000, 400, Paint(Color::hex(0x4A3A4A)));
        for (int x = 0; x < 2000; x += 160) outlinedRect(cv, x, 420, 20, 120, Color::hex(0x6A5A6A), 3);
    }
    writeImage(art, "philly", "philly/behindTrain", behind);
    Image train(2400, 350);
    {
        Canvas cv(train);
        for (int c = 0; c < 4; ++c) {
            Path car;
            car.roundRect(c * 600 + 10, 40, 580, 260, 30);
            cv.fillOutlined(car, Paint(Color::hex(0x8A9AAA)), Style::INK, 6);
            for (int w = 0; w < 5; ++w) outlinedRect(cv, c * 600 + 50 + w * 105, 80, 70, 70, Color::hex(0xFFE066), 4);
        }
    }
    writeImage(art, "philly", "philly/train", train);
    Image street(2000, 900);
    {
        Canvas cv(street);
        rect(cv, 0, 600, 2000, 300, Paint(Color::hex(0x3A3038)));
        rect(cv, 0, 620, 2000, 10, Paint(Color::hex(0xB9C7D6)));
        rect(cv, 0, 660, 2000, 10, Paint(Color::hex(0xB9C7D6)));
    }
    writeImage(art, "philly", "philly/street", street);
}

void buildLimo(ArtContext& art) {
    Image sunset(2400, 1200);
    {
        Canvas cv(sunset);
        rect(cv, 0, 0, 2400, 1200, Paint::linear({0, 0}, Color::hex(0x6A2A8A), {0, 1200}, Color::hex(0xFFB25A)));
        Path sun;
        sun.circle(1200, 900, 260);
        cv.fill(sun, Paint(Color::hex(0xFFE066, 0.9f)));
    }
    writeImage(art, "limo", "limo/limoSunset", sunset);
    auto limoFrames = [&](const std::string& key, const std::string& prefix, int w, int h, const Color& body) {
        SparrowAtlas atlas(key.substr(key.find('/') + 1));
        std::vector<Image> frames;
        for (int k = 0; k < 4; ++k) {
            Image img(w, h);
            Canvas cv(img);
            const double bob = (k % 2) * 4;
            Path car;
            car.roundRect(20, h * 0.25 + bob, w - 40, h * 0.55, h * 0.2);
            cv.fillOutlined(car, Paint(body), Style::INK, 6);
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
        art.sheet.add("stages", "limo: " + std::string(prefix), frames.front());
    };
    limoFrames("limo/bgLimo", "background limo pink", 1400, 300, Color::hex(0xFF8AC8));
    limoFrames("limo/limoDrive", "Limo stage", 1600, 450, Color::hex(0xE0E0F0));
    // Dancers: 0-14 one step, 15-29 the other.
    SparrowAtlas dancers("limoDancer");
    CharacterLook look = CharacterLooks::get("pico");
    look.top = Color::hex(0xFF5AA8);
    std::vector<Image> frames;
    for (int k = 0; k < 30; ++k) {
        const bool left = k < 15;
        const Pose pose = PoseLibrary::make(left ? PoseLibrary::Move::DanceLeft : PoseLibrary::Move::DanceRight,
                                            k % 15, 15, {});
        Image img(260, 420);
        FigurePainter(look, pose).paint(img, {130, 410}, 0.9);
        frames.push_back(img);
    }
    dancers.addSequence("bg dancer sketch PINK", frames);
    dancers.write(art.out, SHARED, "limo/limoDancer");
    art.sheet.add("stages", "limo: " + std::string("bg dancer sketch PINK"), frames.front());
}

Image crowd(int w, int h, int count, double bob, uint64_t seed, const Color& tint) {
    Image img(w, h);
    Canvas cv(img);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const double x = (i + 0.5) * w / count + rng.range(-20, 20);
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

void buildMall(ArtContext& art) {
    Image walls(2800, 1500);
    {
        Canvas cv(walls);
        rect(cv, 0, 0, 2800, 1500, Paint::linear({0, 0}, Color::hex(0x3A5A8A), {0, 1500}, Color::hex(0x8AA0C8)));
        for (int i = 0; i < 8; ++i) outlinedRect(cv, 100 + i * 340, 200, 220, 300, Color::hex(0xFFE9A8), 6);
    }
    writeImage(art, "mall", "christmas/bgWalls", walls);
    auto bopper = [&](const std::string& key, const std::string& prefix, int w, int h, int count, uint64_t seed) {
        SparrowAtlas atlas(key.substr(key.find('/') + 1));
        std::vector<Image> frames;
        for (int k = 0; k < 8; ++k) frames.push_back(crowd(w, h, count, 12 * std::cos(M_PI * k / 7), seed, Color::hex(0xC0283A)));
        atlas.addSequence(prefix, frames);
        atlas.write(art.out, SHARED, key);
        art.sheet.add("stages", "mall: " + std::string(prefix), frames.front());
    };
    bopper("christmas/upperBop", "Upper Crowd Bob", 1800, 500, 12, 3);
    bopper("christmas/bottomBop", "Bottom Level Boppers", 2200, 600, 10, 4);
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
    writeImage(art, "mall", "christmas/bgEscalator", esc);
    auto tree = [&](const Color& leaf, const Color& star, int w, int h) {
        Image img(w, h);
        Canvas cv(img);
        for (int tier = 0; tier < 4; ++tier) {
            Path t;
            const double top = h * 0.08 + tier * h * 0.2, bottom = top + h * 0.32, half = w * (0.2 + tier * 0.09);
            t.polygon({{w / 2.0, top}, {w / 2.0 + half, bottom}, {w / 2.0 - half, bottom}});
            cv.fillOutlined(t, Paint(leaf), Style::INK, 7);
        }
        outlinedRect(cv, w * 0.44, h * 0.86, w * 0.12, h * 0.12, Color::hex(0x6A4A32), 6);
        Path s;
        s.star(w / 2.0, h * 0.07, 60, 26, 5);
        cv.fillOutlined(s, Paint(star), Style::INK, 5);
        return img;
    };
    writeImage(art, "mall", "christmas/christmasTree", tree(Color::hex(0x2F8C4A), Color::hex(0xFFE066), 800, 1400));
    Image snow(2600, 600);
    {
        Canvas cv(snow);
        Path s;
        s.moveTo(0, 120).quadTo(650, 40, 1300, 110).quadTo(1950, 180, 2600, 90).lineTo(2600, 600).lineTo(0, 600).close();
        cv.fillOutlined(s, Paint(Color::hex(0xF2F6FF)), Color::hex(0xB9C7D6), 6);
    }
    writeImage(art, "mall", "christmas/fgSnow", snow);
    SparrowAtlas santa("santa");
    CharacterLook look = CharacterLooks::get("dad");
    look.top = Color::hex(0xD0283A);
    look.hair = Color::hex(0xFFFFFF);
    look.beanie = true;
    look.hat = Color::hex(0xD0283A);
    std::vector<Image> frames;
    for (int k = 0; k < 8; ++k) {
        Image img(520, 700);
        FigurePainter(look, PoseLibrary::make(PoseLibrary::Move::Fear, k, 8, {})).paint(img, {260, 690}, 1.4);
        frames.push_back(img);
    }
    santa.addSequence("santa idle in fear", frames);
    santa.write(art.out, SHARED, "christmas/santa");
    art.sheet.add("stages", "mall: " + std::string("santa idle in fear"), frames.front());

    Image evil(2800, 1500);
    {
        Canvas cv(evil);
        rect(cv, 0, 0, 2800, 1500, Paint::linear({0, 0}, Color::hex(0x0A0A1A), {0, 1500}, Color::hex(0x3A0A1A)));
        for (int i = 0; i < 8; ++i) outlinedRect(cv, 100 + i * 340, 200, 220, 300, Color::hex(0x5A0A1A), 6);
    }
    writeImage(art, "mallEvil", "christmas/evilBG", evil);
    writeImage(art, "mallEvil", "christmas/evilTree", tree(Color::hex(0x1A2A1A), Color::hex(0xFF3B3B), 900, 1500));
    Image evilSnow(2400, 500);
    {
        Canvas cv(evilSnow);
        Path s;
        s.moveTo(0, 100).quadTo(1200, 20, 2400, 100).lineTo(2400, 500).lineTo(0, 500).close();
        cv.fillOutlined(s, Paint(Color::hex(0xC8B8C8)), Color::hex(0x5A0A1A), 6);
    }
    writeImage(art, "mallEvil", "christmas/evilSnow", evilSnow);
}

// Pixel scenes are tiny and blocky; the play screen scales them by 6.
void buildSchool(ArtContext& art) {
    auto pixelImage = [](int w, int h, const std::function<void(Canvas&)>& draw) {
        Image img(w, h);
        Canvas cv(img);
        cv.setAliased(true);
        draw(cv);
        return img;
    };
    writeImage(art, "school", "weeb/weebSky", pixelImage(256, 144, [](Canvas& cv) {
        for (int band = 0; band < 6; ++band)
            rect(cv, 0, band * 24, 256, 24, Paint(Color::hex(0xFFB8D8).mix(Color::hex(0x9FD8FF), band / 5.0f)));
    }));
    writeImage(art, "school", "weeb/weebSchool", pixelImage(256, 144, [](Canvas& cv) {
        outlinedRect(cv, 40, 40, 176, 70, Color::hex(0xF2E3C8), 1.5);
        for (int i = 0; i < 8; ++i) outlinedRect(cv, 50 + i * 20, 52, 10, 12, Color::hex(0x7AC8FF), 1);
        Path roof;
        roof.polygon({{30, 42}, {128, 18}, {226, 42}});
        cv.fillOutlined(roof, Paint(Color::hex(0xC0504A)), Style::INK, 1.5);
    }));
    writeImage(art, "school", "weeb/weebStreet", pixelImage(256, 144, [](Canvas& cv) {
        rect(cv, 0, 108, 256, 36, Paint(Color::hex(0x8A8A9A)));
        rect(cv, 0, 106, 256, 3, Paint(Color::hex(0xD8D8E8)));
    }));
    writeImage(art, "school", "weeb/weebTreesBack", pixelImage(256, 144, [](Canvas& cv) {
        for (int i = 0; i < 7; ++i) {
            Path t;
            t.circle(20 + i * 36, 92, 18);
            cv.fillOutlined(t, Paint(Color::hex(0xF7A8C8)), Color::hex(0x8A4A6A), 1.5);
        }
    }));
    PackerAtlas trees;
    for (int k = 0; k < 19; ++k) {
        trees.addFrame("tree" + std::to_string(k), pixelImage(256, 256, [k](Canvas& cv) {
            const double sway = std::sin(2 * M_PI * k / 19) * 6;
            outlinedRect(cv, 120, 150, 16, 100, Color::hex(0x6A4A32), 1.5);
            for (int b = 0; b < 4; ++b) {
                Path blossom;
                blossom.circle(128 + sway * (b % 2 ? 1 : -1) + (b - 1.5) * 30, 110 - b * 18, 38);
                cv.fillOutlined(blossom, Paint(Color::hex(0xFFB8D8)), Color::hex(0x8A4A6A), 1.5);
            }
        }));
    }
    trees.write(art.out, SHARED, "weeb/weebTrees");
    SparrowAtlas petals("petals");
    std::vector<Image> pf;
    for (int k = 0; k < 12; ++k) {
        pf.push_back(pixelImage(256, 256, [k](Canvas& cv) {
            Rng rng(42);
            for (int i = 0; i < 24; ++i) {
                const double x = rng.range(0, 256), y = std::fmod(rng.range(0, 256) + k * 21.3, 256.0);
                Path p;
                p.ellipse(x, y, 3, 2);
                cv.fill(p, Paint(Color::hex(0xFF8AC0)));
            }
        }));
    }
    petals.addSequence("PETALS ALL", pf);
    petals.write(art.out, SHARED, "weeb/petals");
    art.sheet.add("stages", "school: " + std::string("PETALS ALL"), pf.front());

    // Crowd of girls: two 30-frame sets (index 14 unused by the dance).
    SparrowAtlas freaks("bgFreaks");
    for (int set = 0; set < 2; ++set) {
        std::vector<Image> frames;
        for (int k = 0; k < 30; ++k) {
            const double bob = std::sin(M_PI * (k % 15) / 15.0) * (set ? 1 : 3) * (k < 15 ? 1 : -1);
            frames.push_back(pixelImage(130, 45, [bob, set](Canvas& cv) {
                for (int g = 0; g < 5; ++g) {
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
        art.sheet.add("stages", "school: " + std::string(set ? "BG fangirls dissuaded" : "BG girls group"), frames.front());
    }
    freaks.write(art.out, SHARED, "weeb/bgFreaks");

    SparrowAtlas evil("animatedEvilSchool");
    std::vector<Image> ef;
    for (int k = 0; k < 8; ++k) {
        ef.push_back(pixelImage(256, 144, [k](Canvas& cv) {
            rect(cv, 0, 0, 256, 144, Paint(Color::hex(0x1A0A14)));
            Path school;
            school.polygon({{40, 120}, {40, 50}, {128, 25.0 + (k % 2) * 2}, {216, 50}, {216, 120}});
            cv.fillOutlined(school, Paint(Color::hex(0x3A0A1A)), Color::hex(0xFF3B3B), 1.5);
            for (int i = 0; i < 6; ++i) outlinedRect(cv, 60 + i * 24, 70, 10, 14, ((i + k) % 3) ? Color::hex(0xFF3B3B) : Color::hex(0x5A0A1A), 1);
        }));
    }
    evil.addSequence("background 2", ef);
    evil.write(art.out, SHARED, "weeb/animatedEvilSchool");
    art.sheet.add("stages", "schoolEvil: " + std::string("background 2"), ef.front());
}

} // namespace

void StageArt::addTasks(ArtContext& art, TaskPool& pool) {
    buildChurches(art, pool);
    pool.add("stage", [&art]() { buildBaseStage(art); });
    pool.add("spooky", [&art]() { buildSpooky(art); });
    pool.add("philly", [&art]() { buildPhilly(art); });
    pool.add("limo", [&art]() { buildLimo(art); });
    pool.add("mall", [&art]() { buildMall(art); });
    pool.add("school", [&art]() { buildSchool(art); });
}

} // namespace assetgen
