#include "GeneratedTree.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

// The stage pictures must fill every view the game camera takes during a song: at the start, on
// the opponent's turns and on the player's, at the stage's zoom with a tenth to spare. The
// camera aims at the characters' hit boxes (their first frame's size), so this also checks the
// character art against the stage art.
namespace {

struct Point {
    double x = 0, y = 0;
};

struct Box {
    double left, top, right, bottom;
};

const std::string S = "assets/shared/images/";

// First frame of a Sparrow atlas: the untrimmed size and the visible picture inside it.
struct FirstFrame {
    double frameW = 0, frameH = 0;
    Box picture{0, 0, 0, 0};
};

FirstFrame firstFrame(const std::string& key) {
    FirstFrame f;
    pugi::xml_document doc;
    if (!doc.load_string(GeneratedTree::readText(key + ".xml").c_str())) return f;
    const pugi::xml_node sub = doc.child("TextureAtlas").child("SubTexture");
    f.frameW = sub.attribute("frameWidth").as_double();
    f.frameH = sub.attribute("frameHeight").as_double();
    const double x = -sub.attribute("frameX").as_double(), y = -sub.attribute("frameY").as_double();
    f.picture = {x, y, x + sub.attribute("width").as_double(), y + sub.attribute("height").as_double()};
    return f;
}

struct Backdrop {
    std::string key;
    bool atlas = false;
    Point at;
    double scroll = 1;
    double scale = 0; // 0: natural size; else scaled about the frame's centre
};

// Where the backdrop's visible picture lands, in its own scroll space.
Box placed(const Backdrop& b) {
    double fw, fh;
    Box pic;
    if (b.atlas) {
        const FirstFrame f = firstFrame(S + b.key);
        fw = f.frameW;
        fh = f.frameH;
        pic = f.picture;
    } else {
        const auto [w, h] = GeneratedTree::pngSize(S + b.key + ".png");
        fw = w;
        fh = h;
        pic = {0, 0, fw, fh};
    }
    const double k = b.scale > 0 ? b.scale : 1;
    auto px = [&](double lx) { return b.at.x + fw / 2 + (lx - fw / 2) * k; };
    auto py = [&](double ly) { return b.at.y + fh / 2 + (ly - fh / 2) * k; };
    return {px(pic.left), py(pic.top), px(pic.right), py(pic.bottom)};
}

struct StageCase {
    std::string stage;
    double zoom = 1;
    Backdrop backdrop;
    std::string opponentAtlas;    // empty: an opponent without art (no frame, no size)
    Point firstOffset;            // offset of the opponent's first animation
    Point startShift;             // the opponent's camera start adjustment
    std::vector<Point> opponentAt;  // where the opponent stands (both ends of a float)
    Point playerAt;
};

StageCase church(const std::string& stage, double zoom, const std::string& picture, bool atlas, Point at, double scroll,
                 double scale, const std::string& opponent, Point firstOffset, Point startShift,
                 std::vector<Point> opponentAt, Point playerAt) {
    StageCase c;
    c.stage = stage;
    c.zoom = zoom;
    c.backdrop = {"vigilroom/" + picture, atlas, at, scroll, scale};
    c.opponentAtlas = "vigilroom/" + opponent;
    c.firstOffset = firstOffset;
    c.startShift = startShift;
    c.opponentAt = std::move(opponentAt);
    c.playerAt = playerAt;
    return c;
}

std::vector<StageCase> cases() {
    std::vector<StageCase> list;
    list.push_back(church("normalchurch", 0.65, "churchbest", false, {-550, 230}, 0.9, 1.3, "ulvo_sheet", {0, 0},
                          {0, 409}, {{-350, 670}}, {570, 880}));
    list.push_back(church("hollowmerechurch", 0.65, "churchhollowmere", false, {-550, 230}, 0.9, 1.3, "tavishe_sheet",
                          {0, 60}, {0, 409}, {{-350, 620}}, {570, 900}));
    list.push_back(church("okchurch", 0.65, "churchthisisfine", false, {-550, 230}, 0.9, 1.3, "tavishe_dark", {0, 0},
                          {0, 409}, {{-350, 560}}, {570, 900}));
    list.push_back(church("selchurch", 0.6, "bonusbg", false, {-550, 260}, 0.9, 1.3, "QuorlBonus", {15, 10},
                          {100, 409}, {{-265, 600}}, {570, 900}));
    list.push_back(church("spookychurch", 0.65, "churchohgod", true, {-550, 260}, 1.0, 1.42, "smokinhotbabe", {0, 0},
                          {0, 0}, {{-750, 100}, {-600, 200}}, {570, 950}));
    // The fallback song: the girlfriend sings from her own place.
    StageCase fallback;
    fallback.stage = "stage";
    fallback.zoom = 0.9;
    fallback.backdrop = {"stageback", false, {-600, -200}, 0.9, 0};
    fallback.opponentAtlas = "GF_assets";
    fallback.firstOffset = {0, -9};
    fallback.opponentAt = {{400, 130}};
    fallback.playerAt = {770, 450};
    list.push_back(fallback);
    // An opponent without art stands at its corner: the camera looks up and left of the house.
    StageCase spooky;
    spooky.stage = "spooky";
    spooky.zoom = 1.05;
    spooky.backdrop = {"halloween_bg", true, {-200, -100}, 1.0, 0};
    spooky.opponentAt = {{100, 100}};
    spooky.playerAt = {770, 450};
    list.push_back(spooky);
    return list;
}

} // namespace

TEST(Stages, BackdropsFillEveryCameraView) {
    const FirstFrame player = firstFrame(S + "BOYFRIEND");
    ASSERT_GT(player.frameW, 0);
    for (const StageCase& c : cases()) {
        SCOPED_TRACE(c.stage);
        const FirstFrame opponent = c.opponentAtlas.empty() ? FirstFrame{} : firstFrame(S + c.opponentAtlas);
        ASSERT_TRUE(c.opponentAtlas.empty() || opponent.frameW > 0) << c.opponentAtlas;
        std::vector<Point> targets;
        // The start point: the opponent's drawn middle where it is created, then the shift.
        targets.push_back({100 + opponent.frameW / 2 - c.firstOffset.x + c.startShift.x,
                           100 + opponent.frameH / 2 - c.firstOffset.y + c.startShift.y});
        for (const Point& at : c.opponentAt)
            targets.push_back({at.x + opponent.frameW / 2 + 150, at.y + opponent.frameH / 2 - 100});
        targets.push_back({c.playerAt.x + player.frameW / 2 - 100, c.playerAt.y + player.frameH / 2 - 100});

        const Box pic = placed(c.backdrop);
        ASSERT_GT(pic.right, pic.left);
        const double zoom = c.zoom / 1.1;
        const double halfW = 640 / zoom, halfH = 360 / zoom;
        for (const Point& t : targets) {
            const double cx = c.backdrop.scroll * (t.x - 640) + 640, cy = c.backdrop.scroll * (t.y - 360) + 360;
            EXPECT_LE(pic.left, cx - halfW) << "camera at " << t.x << ", " << t.y;
            EXPECT_GE(pic.right, cx + halfW) << "camera at " << t.x << ", " << t.y;
            EXPECT_LE(pic.top, cy - halfH) << "camera at " << t.x << ", " << t.y;
            EXPECT_GE(pic.bottom, cy + halfH) << "camera at " << t.x << ", " << t.y;
        }
    }
}
