/*
 * Paints the pictures for the title screen, main menu, story menu and alternate pause screen.
 * addTasks queues one builder per screen. Each builder paints Image frames with Canvas, TextArt,
 * Shapes or FigurePainter, gathers named sequences into a SparrowAtlas or writes a lone PNG, and
 * adds previews to the contact sheet. The builders share the ArtContext for its font, output tree
 * and sheet; everything else they paint stays local, so none depends on another having run first.
 */
#include "MenuArt.h"

#include "ArtContext.h"
#include "Canvas.h"
#include "CharacterLooks.h"
#include "ContactSheet.h"
#include "FigurePainter.h"
#include "FontFace.h"
#include "OutputTree.h"
#include "PoseLibrary.h"
#include "Rng.h"
#include "Shapes.h"
#include "SparrowAtlas.h"
#include "Style.h"
#include "TaskPool.h"
#include "TextArt.h"
#include "Weeks.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// A std::string rather than a literal, so that PRELOAD + "/images/..." concatenates.
const std::string PRELOAD = "assets";

// Menu backdrop: a soft vertical gradient with rays and floating notes.
Image backdrop(const Color& top, const Color& bottom, uint64_t seed) {
    Image img(1280, 720);
    Canvas cv(img);
    Path full;
    full.rect(0, 0, 1280, 720);
    cv.fill(full, Paint::linear({0, 0}, top, {0, 720}, bottom));
    for (int i = 0; i < 12; ++i) {
        Path ray;
        // Rays share an apex at (640, 820), 100 px below the bottom edge, so the point where they
        // meet stays out of view. They start 30 degrees apart and are about 13 degrees wide, which
        // leaves gaps between them. The far corners are about 1040 px from the apex, so a length
        // of 1600 carries the rays past the picture's edges.
        const double a0 = i * M_PI / 6, a1 = a0 + M_PI / 14;
        ray.polygon({{640, 820}, {640 + std::cos(a0) * 1600, 820 - std::sin(a0) * 1600},
                     {640 + std::cos(a1) * 1600, 820 - std::sin(a1) * 1600}});
        cv.fill(ray, Paint(Color{1, 1, 1, 0.07f}));
    }
    // The seed fixes the scatter of notes. Each note draws x, y, size and direction in that order,
    // so adding or reordering a draw changes every note after it.
    Rng rng(seed);
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(0, 1280), y = rng.range(0, 720), s = rng.range(10, 26);
        cv.fill(Shapes::arrow(x, y, s, rng.intRange(0, 3)), Paint(Color{1, 1, 1, 0.16f}));
    }
    return img;
}

// Works on a copy, so the caller can still use the coloured picture.
Image desaturated(const Image& src) {
    Image out = src;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            float* p = out.pixel(x, y);
            // The channels are premultiplied, so this weighted sum is premultiplied grey and needs
            // no division by alpha. The 1.15 brightening can push it above alpha, which
            // premultiplied colour must not exceed: opaque white gives 1.15 and is cut back to 1.
            const float g = p[0] * 0.3f + p[1] * 0.59f + p[2] * 0.11f;
            p[0] = p[1] = p[2] = std::min(p[3], g * 1.15f);
        }
    return out;
}

void buildTitle(ArtContext& art) {
    // The girlfriend dancing on her speaker: 0-15 step left, 16-30 step right.
    SparrowAtlas gfAtlas("gfDanceTitle");
    const CharacterLook gf = CharacterLooks::get("gf");
    std::vector<Image> dance;
    for (int k = 0; k < 31; ++k) {
        const bool left = k < 16;
        // Each half restarts its own step count and passes its own length: frame 20 is step 4 of
        // 15 in DanceRight. The halves differ by one frame, hence 16 and 15.
        const Pose pose = PoseLibrary::make(left ? PoseLibrary::Move::DanceLeft : PoseLibrary::Move::DanceRight,
                                            left ? k : k - 16, left ? 16 : 15, {});
        Image img(560, 640);
        // The speaker goes first so the dancer covers it. Both take the same pose, which keeps the
        // speaker's pulse in step with the dance, and she stands SPEAKER_HEIGHT above its base at
        // y 630.
        FigurePainter::paintSpeaker(img, 280, 630, 1.0, pose.speakerPulse, false);
        FigurePainter(gf, pose).paint(img, {280, 630 - FigurePainter::SPEAKER_HEIGHT}, 1.0);
        dance.push_back(img);
    }
    gfAtlas.addSequence("gfDance", dance);
    art.sheet.add("title", "gfDance", dance.front());
    gfAtlas.write(art.out, PRELOAD, "gfDanceTitle");

    // The logo's sprite stands at (-150, -100): its plate is drawn around (515, 300) of the
    // picture, so on screen it spans about x 65-665 and y 70-330 (x 30-700 at the bump's
    // peak), over the dancing girlfriend's left edge and wholly inside the screen.
    SparrowAtlas logo("logoBumpin");
    std::vector<Image> bump;
    constexpr double CX = 515, CY = 300;
    for (int k = 0; k < 12; ++k) {
        // The bump is largest on the first frame and dies away: 1.07 at k = 0, about 1.026 at k =
        // 2 and practically 1 at k = 11, so the logo settles at its normal size.
        const double s = 1.0 + 0.07 * std::exp(-k * 0.5);
        Image img(900, 640);
        Canvas cv(img);
        // With the origin moved to the logo's centre, the plate can be given in coordinates around
        // (0, 0), and scaling and rotation leave that centre in place.
        cv.translate(CX, CY);
        cv.scale(s, s);
        cv.rotate(-0.06);
        Path plate;
        plate.roundRect(-300, -130, 600, 260, 54);
        cv.fillOutlined(plate, Paint::linear({0, -130}, Color::hex(0x6A3FA0), {0, 130}, Color::hex(0x2A1838)), Style::INK, 10);
        TextArt::Look l;
        l.top = Color::hex(0xFFF3A0);
        l.bottom = Color::hex(0xFF9F1C);
        l.outline = 9;
        l.slant = 0.12;
        l.shadow = Color::hex(0x000000, 0.4f);
        const Image title = TextArt::word(art.bold, "MARROWTUNE", 560, 150, 100, l);
        TextArt::Look sub = l;
        sub.top = Color::hex(0xFFFFFF);
        sub.bottom = Color::hex(0xB9E8FF);
        sub.outline = 6;
        const Image subtitle = TextArt::word(art.bold, "CINDER HALL HD", 480, 90, 54, sub);
        cv.restore();
        Image layer(900, 640);
        layer.draw(img, 0, 0);
        Image text(900, 640);
        // The offsets are half the word pictures' widths, which centres them on CX: the 560 px
        // title starts at x 235 and the 480 px subtitle at x 275. Both are placed at normal size
        // and scaled together below.
        text.draw(title, static_cast<int>(CX - 280), static_cast<int>(CY - 125));
        text.draw(subtitle, static_cast<int>(CX - 240), static_cast<int>(CY + 20));
        Image scaled(900, 640);
        // Scales the words about (CX, CY) to match the plate. At s = 1.07 the offset is about
        // (-36, -21), which brings the point (515, 300) back to itself; an offset of 0 would make
        // the words drift right and down as they grow.
        scaled.drawScaled(text, CX - CX * s, CY - CY * s, 900 * s, 640 * s);
        layer.draw(scaled, 0, 0);
        bump.push_back(layer);
    }
    logo.addSequence("logo bumpin", bump);
    art.sheet.add("title", "logo bumpin", bump.front());
    logo.write(art.out, PRELOAD, "logoBumpin");

    SparrowAtlas enter("titleEnter");
    std::vector<Image> idle, pressed;
    for (int k = 0; k < 8; ++k) {
        TextArt::Look l;
        // One full sine wave over the 8 frames, kept within 0 to 1 for mix: 0.5 at k = 0, 1 at k =
        // 2, 0 at k = 6. Frame 8 would equal frame 0, so the colour cycle repeats without a jump.
        const float t = static_cast<float>(0.5 + 0.5 * std::sin(2 * M_PI * k / 8));
        l.top = Color::hex(0xFFFFFF).mix(Color::hex(0x9FFFFF), t);
        l.bottom = Color::hex(0x34C6FF).mix(Color::hex(0xB45CFF), t);
        l.outline = 7;
        idle.push_back(TextArt::word(art.bold, "PRESS ENTER TO BEGIN", 1160, 110, 72, l));
    }
    for (int k = 0; k < 4; ++k) {
        TextArt::Look l;
        // Flashes green on even frames and white on odd ones. The frame size matches the idle
        // prompt's, 1160 by 110.
        l.top = l.bottom = (k % 2) ? Color::hex(0xFFFFFF) : Color::hex(0x3CE66B);
        l.outline = 7;
        pressed.push_back(TextArt::word(art.bold, "ENTER PRESSED", 1160, 110, 72, l));
    }
    enter.addSequence("Press Enter to Begin", idle);
    enter.addSequence("ENTER PRESSED", pressed);
    art.sheet.add("title", "Press Enter to Begin", idle.front());
    enter.write(art.out, PRELOAD, "titleEnter");

    // Credit images.
    for (int which = 0; which < 2; ++which) {
        Image img(520, 300);
        Canvas cv(img);
        if (which == 0) {
            for (int i = 0; i < 2; ++i) {
                Path disc;
                // Centres at x 180 and 340 with radius 110 make the discs overlap by 60 px, the
                // second lying over the first.
                disc.circle(180 + i * 160, 150, 110);
                cv.fillOutlined(disc, Paint(i ? Style::LANE[1] : Style::LANE[0]), Style::INK, 8);
            }
            TextArt::Look l;
            l.outline = 8;
            img.draw(TextArt::word(art.bold, "W & P", 520, 300, 120, l), 0, 0);
        } else {
            Path sea;
            sea.roundRect(40, 200, 440, 70, 30);
            cv.fillOutlined(sea, Paint(Color::hex(0x2F8CFF)), Style::INK, 7);
            Path tower;
            tower.polygon({{230, 210}, {250, 60}, {290, 60}, {310, 210}});
            cv.fillOutlined(tower, Paint(Color::hex(0xFFFFFF)), Style::INK, 7);
            Path stripe;
            // The corners follow the tower's taper: at y 140 its sides are near x 239 and 301, at
            // y 165 near 236 and 304. Reshaping the tower means moving these points too.
            stripe.polygon({{240, 140}, {300, 140}, {303, 165}, {237, 165}});
            cv.fill(stripe, Paint(Color::hex(0xFF4F5E)));
            Path lamp;
            lamp.circle(270, 48, 26);
            cv.fillOutlined(lamp, Paint(Color::hex(0xFFE066)), Style::INK, 6);
        }
        const std::string key = which == 0 ? "WimsnPetra" : "Harborwick";
        art.out.writePng(PRELOAD + "/images/" + key + ".png", img);
        art.sheet.add("title", key, img);
    }
}

void buildMainMenu(ArtContext& art) {
    const Image bg = backdrop(Color::hex(0xFFD45C), Color::hex(0xFF8A2B), 1);
    art.out.writePng(PRELOAD + "/images/menuBG.png", bg);
    // Made from the finished backdrop rather than painted afresh, so rays and notes sit at the
    // same pixels in both pictures. The blue one has its own seed and therefore a different
    // scatter.
    art.out.writePng(PRELOAD + "/images/menuDesat.png", desaturated(bg));
    art.out.writePng(PRELOAD + "/images/menuBGBlue.png", backdrop(Color::hex(0x7FD3FF), Color::hex(0x5A4BFF), 2));
    art.sheet.add("menus", "menuBG", bg);

    SparrowAtlas items("MRT_main_menu_assets");
    // names and labels are parallel arrays: entry i of one is the sequence name for the lettering
    // in entry i of the other.
    const char* names[] = {"story mode", "freeplay", "donate", "options"};
    const char* labels[] = {"STORY MODE", "FREEPLAY", "DONATE", "OPTIONS"};
    for (int i = 0; i < 4; ++i) {
        std::vector<Image> basic, white;
        for (int k = 0; k < 3; ++k) {
            TextArt::Look l;
            l.top = Color::hex(0xFFE9A8);
            l.bottom = Color::hex(0xFF9F1C);
            l.outline = 9;
            l.slant = 0.1;
            // The three frames tilt by -0.01, 0 and 0.01, a slight wobble around level.
            l.rotation = (k - 1) * 0.01;
            basic.push_back(TextArt::word(art.bold, labels[i], 640, 160, 96, l));
            // Copied after the slant and rotation are set, so the white version wobbles in step
            // with the basic one. It is lettered larger, 104 against 96, in a frame of the same
            // size.
            TextArt::Look w = l;
            w.top = Color::hex(0xFFFFFF);
            w.bottom = Color::hex(0xDFF6FF);
            w.ink = Color::hex(0x2F8CFF);
            w.outline = 11;
            w.shadow = Color::hex(0xFFFFFF, 0.5f);
            white.push_back(TextArt::word(art.bold, labels[i], 640, 160, 104, w));
        }
        items.addSequence(std::string(names[i]) + " basic", basic);
        items.addSequence(std::string(names[i]) + " white", white);
        art.sheet.add("menus", std::string(names[i]) + " basic", basic.front());
        art.sheet.add("menus", std::string(names[i]) + " white", white.front());
    }
    items.write(art.out, PRELOAD, "MRT_main_menu_assets");
}

void buildStoryMenu(ArtContext& art) {
    SparrowAtlas ui("campaign_menu_UI_assets");
    // Both states share one frame size and centre, so a pushed arrow shrinks in place. The ink
    // stroke is painted first and the fill hides its inner half, leaving about 4.5 px of outline.
    auto arrowImg = [&](int lane, bool pushed) {
        Image img(80, 90);
        Canvas cv(img);
        const Path a = Shapes::arrow(40, 45, pushed ? 28 : 32, lane);
        cv.stroke(a, 9, Paint(Style::INK));
        cv.fill(a, Paint(pushed ? Color::hex(0xFFFFFF) : Color::hex(0xFFD45C)));
        return img;
    };
    Image lock(90, 110);
    {
        Canvas cv(lock);
        Path shackle;
        shackle.roundRect(22, 8, 46, 60, 22);
        // Two strokes along one path make an outlined bar: the 6 px one over the 12 px one leaves
        // 3 px of ink on each side. The body comes later and covers the shackle's lower end.
        cv.stroke(shackle, 12, Paint(Style::INK));
        cv.stroke(shackle, 6, Paint(Color::hex(0xB9C7D6)));
        Path body;
        body.roundRect(10, 45, 70, 58, 10);
        cv.fillOutlined(body, Paint(Color::hex(0xFFC93C)), Style::INK, 5);
        Path hole;
        hole.circle(45, 70, 8);
        cv.fill(hole, Paint(Style::INK));
    }
    ui.addSequence("lock", {lock});
    ui.addSequence("arrow left", {arrowImg(0, false)});
    ui.addSequence("arrow push left", {arrowImg(0, true)});
    const std::pair<const char*, uint32_t> diffs[] = {
        {"EASY", 0x3CE66B}, {"NORMAL", 0xFFD45C}, {"HARD", 0xFF4F5E}, {"ALT", 0xB45CFF}};
    // The selector leaves about 150 px between its arrows for the word. The two words the menu
    // shows are lettered at the one size that fits the wider, so "ALT" is as tall as "HARD"
    // (the unused two shrink to fit on their own).
    constexpr int DIFF_W = 150, DIFF_H = 90, DIFF_OUTLINE = 7;
    // 60 is both the upper limit and the size the words are measured at; the loop can only lower
    // it.
    double diffSize = 60;
    for (const char* shown : {"HARD", "ALT"}) {
        // The usable width is 150 * 0.96 - 14 = 130 px. A word measuring 200 px at size 60 would
        // bring the size down to 60 * 130 / 200 = 39. A zero width is skipped, as it would divide
        // by zero.
        const double room = DIFF_W * 0.96 - DIFF_OUTLINE * 2;
        const double w = art.bold.textWidth(shown, 60);
        if (w > 0) diffSize = std::min(diffSize, 60 * room / w);
    }
    for (const auto& [name, colour] : diffs) {
        TextArt::Look l;
        l.top = Color::hex(colour).lighter(0.4f);
        l.bottom = Color::hex(colour);
        l.outline = DIFF_OUTLINE;
        const Image img = TextArt::word(art.bold, name, DIFF_W, DIFF_H, diffSize, l);
        ui.addSequence(name, {img});
        art.sheet.add("story menu", name, img);
    }
    ui.addSequence("arrow right", {arrowImg(3, false)});
    ui.addSequence("arrow push right", {arrowImg(3, true)});
    ui.write(art.out, PRELOAD, "campaign_menu_UI_assets");

    const auto weeks = content::weeks();
    for (size_t i = 0; i < weeks.size(); ++i) {
        // The file name comes from the position in the list, starting at week0, so reordering or
        // inserting weeks renames the pictures of those that follow.
        const std::string key = "week" + std::to_string(i);
        const std::string text(weeks[i].titleArt);
        TextArt::Look l;
        l.top = Color::hex(0xFFFFFF);
        l.bottom = Color::hex(0xB9E8FF);
        l.outline = 8;
        l.slant = 0.1;
        // Narrow enough that the difficulty arrows beside the title stay on screen.
        const Image img = TextArt::word(art.bold, text, 440, 100, 80, l);
        art.out.writePng(PRELOAD + "/images/storymenu/" + key + ".png", img);
        art.sheet.add("story menu", key, img);
    }
}

void buildPauseAlt(ArtContext& art) {
    const std::string shared = "assets/shared";
    Image bg = backdrop(Color::hex(0x2A1838), Color::hex(0x6A3FA0), 3);
    art.out.writePng(shared + "/images/pauseAlt/pauseBG.png", bg);
    art.sheet.add("pause", "pauseBG", bg);

    SparrowAtlas lol("bfLol");
    const CharacterLook bf = CharacterLooks::get("bf");
    std::vector<Image> frames;
    for (int k = 0; k < 8; ++k) {
        PoseLibrary::Options o;
        o.holdsMic = true;
        Pose pose = PoseLibrary::make(k % 2 ? PoseLibrary::Move::Hey : PoseLibrary::Move::Idle, k, 8, o);
        // Replaces the pose's own body rotation with one full sway over the 8 frames: 0 at k = 0,
        // 0.2 at k = 2, -0.2 at k = 6. The move meanwhile switches between Idle and Hey on every
        // frame.
        pose.bodyRotation = std::sin(k * M_PI / 4) * 0.2;
        Image img(440, 440);
        FigurePainter(bf, pose).paint(img, {220, 425}, 1.0);
        frames.push_back(img);
    }
    lol.addSequence("funnyThing", frames);
    art.sheet.add("pause", "funnyThing", frames.front());
    lol.write(art.out, shared, "pauseAlt/bfLol");

    SparrowAtlas ui("pauseUI");
    const std::pair<const char*, const char*> buttons[] = {
        {"bluereplay", "REPLAY"}, {"yellowreplay", "REPLAY"}, {"bluecancel", "CANCEL"}, {"cancelyellow", "CANCEL"}};
    for (const auto& [name, text] : buttons) {
        // The colour word may stand at either end, as in "yellowreplay" and "cancelyellow", so the
        // whole name is searched. Names without it get the blue fill.
        const bool yellow = std::string(name).find("yellow") != std::string::npos;
        Image img(320, 120);
        Canvas cv(img);
        Path pill;
        // The 8 px margin leaves room for the 7 px outline inside the frame.
        pill.roundRect(8, 8, 304, 104, 50);
        cv.fillOutlined(pill, Paint(yellow ? Color::hex(0xFFD45C) : Color::hex(0x34C6FF)), Style::INK, 7);
        TextArt::Look l;
        l.outline = 6;
        img.draw(TextArt::word(art.bold, text, 320, 120, 56, l), 0, 0);
        ui.addSequence(name, {img});
        art.sheet.add("pause", name, img);
    }
    ui.write(art.out, shared, "pauseAlt/pauseUI");
}

} // namespace

// The tasks hold art by reference, so it must stay alive until the pool has run them.
void MenuArt::addTasks(ArtContext& art, TaskPool& pool) {
    pool.add("title art", [&art]() { buildTitle(art); });
    pool.add("main menu art", [&art]() { buildMainMenu(art); });
    pool.add("story menu art", [&art]() { buildStoryMenu(art); });
    pool.add("alternate pause art", [&art]() { buildPauseAlt(art); });
}

} // namespace assetgen
