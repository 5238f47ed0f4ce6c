/*
 * Paints the HUD pictures: health bars, the character icon grid, judgement words with their
 * digits, and the countdown. addTasks queues one job per group; each job composes its images
 * locally, writes them through the context's output tree and adds previews to its contact sheet.
 * The jobs hold the context by reference, so it must outlive their run. Smooth and pixel-art
 * variants are drawn separately with different fonts instead of one being scaled from the other,
 * except for the pixel icons, which are coarsened copies of the smooth face.
 */
#include "HudArt.h"

#include "ArtContext.h"
#include "Canvas.h"
#include "CharacterLooks.h"
#include "ContactSheet.h"
#include "FigurePainter.h"
#include "OutputTree.h"
#include "PoseLibrary.h"
#include "Style.h"
#include "TaskPool.h"
#include "TextArt.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

const std::string SHARED = "assets/shared/images/";

// The inner shape leaves a 3 px frame on every side: 3 + 595 + 3 = 601 across and 3 + 13 + 3 = 19
// down. Changing the picture size means changing both shapes.
Image bar(const Color& frame, const Color& inner) {
    Image img(601, 19);
    Canvas cv(img);
    Path outer;
    outer.roundRect(0, 0, 601, 19, 6);
    cv.fill(outer, Paint(frame));
    Path in;
    in.roundRect(3, 3, 595, 13, 4);
    cv.fill(in, Paint(inner));
    return img;
}

Pose iconPose(bool losing) {
    Pose pose = PoseLibrary::make(PoseLibrary::Move::Idle, 0, 12, {});
    pose.lookX = 0.6;
    pose.hairLength = 0.5;
    // Only the losing face is tilted and squeezed, so its ink can have other bounds than the
    // winning one. iconFace therefore measures the winning pose for both.
    if (losing) {
        pose.squeeze = true;
        pose.brows = 1;
        pose.smile = -1;
        pose.mouth = 0.2;
        pose.headTilt = 0.12;
    } else {
        pose.smile = 0.9;
    }
    return pose;
}

// A character's head for the icon grid, fitted inside its cell's rows 26 to 117. The icons'
// cells stand 75 px above the health bar's middle: their bottom 30 rows would cover the score
// line 50 px below the bar's top (and the watermark beside it), and with downscroll their top
// 21 rows lie above the screen.
Image iconFace(const std::string& id, bool losing, bool pixel) {
    const CharacterLook look = CharacterLooks::get(id);
    const Pose pose = iconPose(losing);
    constexpr int BIG = 600, CELL = 150, SIDE = 7, TOP = 26, BOTTOM = 33;
    // Brings each head to a 58 px radius before fitting: a look with headRadius 29 gets a base
    // scale of 2.
    const double base = 58.0 / look.headRadius;
    // Measure the winning face once, so both faces of a character share size and place.
    Image probe(BIG, BIG);
    // The probe is four times the cell's width so that hats, horns and hair have room to be
    // measured; ink cut off at its edge would make the bounds too small and the fit too large.
    FigurePainter(look, iconPose(false)).paintHead(probe, {BIG / 2.0, BIG / 2.0}, base);
    const IntRect b = probe.opaqueBounds();
    // The room is 150 - 14 = 136 px wide and 150 - 26 - 33 = 91 px high.
    const double roomW = CELL - 2 * SIDE, roomH = CELL - TOP - BOTTOM;
    // The tighter direction decides, and small heads grow by at most a quarter. Ink of 170 by 140
    // allows 0.8 across and 0.65 down, so fit is 0.65.
    const double fit = std::min({1.25, roomW / b.w, roomH / b.h});
    // Offset from the ink's middle to the point the head was painted at. If a hat lifts the ink's
    // middle to y 280, cy is 20; with fit 0.65 the head is then painted 13 px lower, at 84.5,
    // which puts the ink's middle at 71.5, the centre of the room.
    const double cx = BIG / 2.0 - (b.x + b.w / 2.0), cy = BIG / 2.0 - (b.y + b.h / 2.0);
    Image cell(CELL, CELL);
    FigurePainter(look, pose).paintHead(cell, {CELL / 2.0 + cx * fit, TOP + roomH / 2.0 + cy * fit}, base * fit);
    if (pixel) {
        // Blocky copy for the pixel-art ids.
        Image small(30, 30);
        // At a step of 5 the samples fall exactly on source pixels 2, 7, 12 and so on, so nothing
        // is averaged. The nearest-pixel enlargement then turns each one into a 5 by 5 block.
        small.drawScaled(cell, 0, 0, 30, 30);
        Image blocky(CELL, CELL);
        blocky.drawScaled(small, 0, 0, CELL, CELL, true);
        return blocky;
    }
    // The drop has fixed cell coordinates and does not follow the head. Pixel icons have already
    // returned, so they never get it.
    if (losing) {
        Canvas cv(cell);
        Path drop;
        drop.moveTo(118, 34).quadTo(128, 52, 118, 58).quadTo(108, 52, 118, 34).close();
        cv.fillOutlined(drop, Paint(Color::hex(0x9FE3FF)), Style::INK, 2.5);
    }
    return cell;
}

void buildIcons(ArtContext& art) {
    struct Cell {
        int index;
        const char* id;
        bool losing;
        bool pixel;
    };
    static const Cell cells[] = {
        {0, "bf", false, false},         {1, "bf", true, false},          {2, "spooky", false, false},
        {3, "spooky", true, false},      {4, "pico", false, false},       {5, "pico", true, false},
        {6, "mom", false, false},        {7, "mom", true, false},         {8, "tankman", false, false},
        {9, "tankman", true, false},     {10, "face", false, false},      {11, "face", true, false},
        {12, "dad", false, false},       {13, "dad", true, false},        {14, "bf-old", false, false},
        {15, "bf-old", true, false},     {16, "gf", false, false},        {17, "parents-christmas", false, false},
        {18, "parents-christmas", true, false}, {19, "monster", false, false}, {20, "monster", true, false},
        {21, "bf", false, true},         {22, "senpai", false, true},     {23, "spirit", false, true},
        {30, "tavishe", false, false},   {31, "tavishe", true, false},    {32, "ulvo", false, false},
        {33, "ulvo", true, false},       {34, "tavishe-lucifer", false, false}, {35, "tavishe-lucifer", true, false},
        {36, "bonus", false, false},     {37, "bonus", true, false},
    };
    // Ten columns by four rows of 150 px cells. Indices absent from the table, such as 24 to 29,
    // stay transparent, and an index of 40 or more would be clipped away.
    Image grid(1500, 600);
    for (const Cell& c : cells) {
        const Image face = iconFace(c.id, c.losing, c.pixel);
        // Index 23 lands in column 3 of row 2, at x 450, y 300.
        grid.draw(face, (c.index % 10) * 150, (c.index / 10) * 150);
        art.sheet.add("icons", std::to_string(c.index) + " " + c.id + (c.losing ? " losing" : ""), face);
    }
    art.out.writePng("assets/images/iconGrid.png", grid);
    art.out.writePng(SHARED + "iconGrid.png", grid);
}

// Common base for the smooth words and digits. Callers override outline, slant or rotation
// afterwards, so a change here reaches the judgements, the combo digits and the countdown.
TextArt::Look ratingLook(uint32_t top, uint32_t bottom) {
    TextArt::Look l;
    l.top = Color::hex(top);
    l.bottom = Color::hex(bottom);
    l.outline = 9;
    l.slant = 0.18;
    l.rotation = -0.05;
    l.shadow = Color::hex(0x000000, 0.35f);
    return l;
}

void buildJudgements(ArtContext& art) {
    struct Word {
        const char* key;
        const char* text;
        uint32_t top, bottom;
    };
    static const Word words[] = {{"sick", "SICK!!", 0x9FFFFF, 0x3CC8FF}, {"good", "GOOD!", 0xB8FF8A, 0x3CCB4B},
                                 {"bad", "BAD", 0xFFD27A, 0xFF8A2B},      {"shit", "OOPS", 0xD9C2A6, 0x8A6A4A},
                                 {"miss", "MISS", 0xFF9AA4, 0xE0293B},    {"combo", "COMBO", 0xFFFFFF, 0xFFD45C}};
    // The key names the file and the text is what gets drawn, so wording can change without
    // renaming a file.
    for (const Word& w : words) {
        // The word keeps to the picture's top 110 rows: at 0.7 scale its ink ends some 40 px
        // above the combo digits and the timing text that appear 100 px below the picture's top.
        Image img(400, 150);
        img.draw(TextArt::word(art.bold, w.text, 400, 110, 72, ratingLook(w.top, w.bottom)), 0, 0);
        art.out.writePng(SHARED + w.key + ".png", img);
        art.sheet.add("hud", w.key, img);
        // Starts from a plain Look, not ratingLook, so the slant, tilt and shadow set there do not
        // carry over to the small picture.
        TextArt::Look px;
        px.top = Color::hex(w.top);
        px.bottom = Color::hex(w.bottom);
        px.outline = 1.2;
        px.aliased = true;
        const Image pix = TextArt::word(art.pixel, w.text, 62, 20, 16, px);
        art.out.writePng(SHARED + "weeb/pixelUI/" + w.key + "-pixel.png", pix);
        art.sheet.add("pixel ui", std::string(w.key) + "-pixel", pix);
    }
    for (int d = 0; d <= 9; ++d) {
        TextArt::Look l = ratingLook(0xFFFFFF, 0xB9C7FF);
        // Each digit is its own picture, so a tilt would turn the digits one by one and not the
        // number as a whole.
        l.rotation = 0;
        l.slant = 0.08;
        const std::string s = std::to_string(d);
        // Digits stand 43 px apart at half size: the ink stays within 76 of the 90 columns.
        l.outline = 8;
        const Image img = TextArt::word(art.bold, s, 90, 110, 80, l);
        art.out.writePng(SHARED + "num" + s + ".png", img);
        art.sheet.add("hud", "num" + s, img);
        TextArt::Look px;
        px.outline = 1.0;
        px.aliased = true;
        px.bottom = Color::hex(0xB9C7FF);
        const Image pix = TextArt::word(art.pixel, s, 8, 10, 10, px);
        art.out.writePng(SHARED + "weeb/pixelUI/num" + s + "-pixel.png", pix);
    }
}

void buildCountdown(ArtContext& art) {
    struct Word {
        const char* key;
        const char* text;
        uint32_t top, bottom;
    };
    static const Word words[] = {{"ready", "READY?", 0xFFF3A0, 0xFF9F1C}, {"set", "SET...", 0xA0F0FF, 0x2F8CFF},
                                 {"go", "GO!!", 0xFFB0E0, 0xFF3B8A}};
    for (const Word& w : words) {
        TextArt::Look l = ratingLook(w.top, w.bottom);
        l.outline = 14;
        l.rotation = 0;
        const Image img = TextArt::word(art.bold, w.text, 720, 280, 150, l);
        art.out.writePng(SHARED + w.key + ".png", img);
        art.sheet.add("hud", w.key, img);
    }
    // A table of its own, because these keys already carry the "-pixel" suffix and the third one
    // is "date-pixel", with its own text, instead of "go".
    static const Word pixelWords[] = {{"ready-pixel", "READY?", 0xFFF3A0, 0xFF9F1C},
                                      {"set-pixel", "SET", 0xA0F0FF, 0x2F8CFF},
                                      {"date-pixel", "SING!", 0xFFB0E0, 0xFF3B8A}};
    for (const Word& w : pixelWords) {
        TextArt::Look px;
        px.top = Color::hex(w.top);
        px.bottom = Color::hex(w.bottom);
        px.outline = 1.5;
        px.aliased = true;
        const Image img = TextArt::word(art.pixel, w.text, 100, 34, 28, px);
        art.out.writePng(SHARED + "weeb/pixelUI/" + w.key + ".png", img);
        art.sheet.add("pixel ui", w.key, img);
    }
}

} // namespace

void HudArt::addTasks(ArtContext& art, TaskPool& pool) {
    // The four tasks write different files and read none of each other's, so no task has to wait
    // for another.
    pool.add("health bars", [&art]() {
        const Image health = bar(Style::INK, Color::hex(0x3A3450));
        art.out.writePng(SHARED + "healthBar.png", health);
        art.sheet.add("hud", "healthBar", health);
        const Image position = bar(Color::hex(0x10243A), Color::hex(0x2C4A66));
        art.out.writePng(SHARED + "stuff/healthBar.png", position);
        art.sheet.add("hud", "stuff/healthBar", position);
    });
    pool.add("icons", [&art]() { buildIcons(art); });
    pool.add("judgements", [&art]() { buildJudgements(art); });
    pool.add("countdown", [&art]() { buildCountdown(art); });
}

} // namespace assetgen
