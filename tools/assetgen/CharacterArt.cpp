#include "CharacterArt.h"

#include "ArtContext.h"
#include "Canvas.h"
#include "CharacterLooks.h"
#include "ContactSheet.h"
#include "FigurePainter.h"
#include "OutputTree.h"
#include "PoseLibrary.h"
#include "SparrowAtlas.h"
#include "TaskPool.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

using Move = PoseLibrary::Move;

// The boyfriend's frames: room for the crouch, the raised arm and the body lying on the floor.
// The frame's size also places the camera (it aims at the frame's middle): with these, the
// camera looks as high on his turns as on each church opponent's, and every singer stands in
// view below the strum arrows on either turn.
constexpr int BF_FRAME_W = 560;
constexpr int BF_FRAME_H = 660;
constexpr Vec2 BF_IDLE_FEET{220, 385};
constexpr double BF_SCALE = 1.035;
// How far a standing figure's soles reach below its feet point, at scale 1.
constexpr double SOLE_DEPTH = 8;

struct AnimPlan {
    std::string base; // frame names are base + 4 digits
    Move move;
    int frames;
    PoseLibrary::Options options;
    // The play screen draws the animation that shows these frames shifted back by this offset
    // (game data); the frames are laid out against the same numbers so the figure keeps its place.
    Vec2 offset;
};

struct CharPlan {
    std::string id;
    std::string folder;
    std::string key;
    int frameW, frameH;
    Vec2 idleFeet;       // where the feet stand in the frames of the first animation
    double drawScale;    // figure size in frame pixels
    double gameScale;    // the play screen's size factor for the character
    bool facesLeft;
    bool speaker;
    std::vector<AnimPlan> anims;

    // Feet in the frames of an animation: the first animation's spot, moved by the difference of
    // offsets (in frame pixels, the play screen scales about the frame centre).
    Vec2 feetFor(const AnimPlan& a) const {
        const Vec2 base = anims.front().offset;
        return idleFeet + (a.offset - base) * (1.0 / gameScale);
    }
};

bool isDeath(Move m) { return m == Move::Dies || m == Move::DeadLoop || m == Move::DeadConfirm; }

Image renderFrame(const CharPlan& plan, const CharacterLook& look, Move move, int frame, int count,
                  const PoseLibrary::Options& options, Vec2 feet) {
    const Move m = plan.facesLeft ? PoseLibrary::mirrored(move) : move;
    const Pose pose = PoseLibrary::make(m, frame, count, options);
    Image img(plan.frameW, plan.frameH);
    // Painted facing right; a left-facing figure is mirrored afterwards.
    const double paintX = plan.facesLeft ? plan.frameW - feet.x : feet.x;
    double feetY = feet.y;
    if (plan.speaker) {
        FigurePainter::paintSpeaker(img, paintX, feet.y, plan.drawScale, pose.speakerPulse, look.lineArt);
        feetY -= FigurePainter::SPEAKER_HEIGHT * plan.drawScale;
    }
    FigurePainter(look, pose).paint(img, {paintX, feetY}, plan.drawScale);
    if (isDeath(move)) {
        // A falling body comes to rest on the floor instead of sinking through it: lift the picture
        // until its lowest point is no lower than a standing figure's soles.
        const IntRect b = img.opaqueBounds();
        const int ground = static_cast<int>(std::ceil(feet.y + SOLE_DEPTH * plan.drawScale));
        const int lift = b.empty() ? 0 : b.y + b.h - ground;
        if (lift > 0) {
            Image rested(plan.frameW, plan.frameH);
            rested.draw(img, 0, -lift);
            img = std::move(rested);
        }
    }
    if (plan.facesLeft) img = img.mirrored();
    return img;
}

// Offsets of the boyfriend's animations as the play screen gives them, by frame prefix. The
// shadow's left and right poses trade frames on the play screen, so its LEFT prefixes are shown
// by the RIGHT animations (and take their offsets).
struct PlayerOffsets {
    Vec2 idle, up, left, right, down, upMiss, leftMiss, rightMiss, downMiss, hey, dies, deadLoop, deadConfirm, scared;
};

const PlayerOffsets BF_OFFSETS{{-5, -190},  {-29, -173}, {12, -196}, {-38, -197}, {-10, -240},
                               {-29, -143}, {12, -196},  {-30, -177}, {-11, -210}, {7, 4},
                               {37, 11},    {37, 5},     {37, 69},    {-4, 0}};
const PlayerOffsets SHADOW_OFFSETS{{25, -190}, {1, -173},  {-12, -197}, {42, -196}, {20, -240},
                                   {21, -143}, {20, -177}, {62, -196},  {21, -210}, {7, 4},
                                   {37, 11},   {37, 5},    {37, 69},    {-4, 0}};

std::vector<AnimPlan> boyfriendAnims(bool swapSides, const PlayerOffsets& o) {
    PoseLibrary::Options mic;
    mic.holdsMic = true;
    PoseLibrary::Options miss = mic;
    miss.miss = true;
    // A player whose id does not start with "bf" gets its left and right frames exchanged, so its
    // LEFT frames are drawn pointing right.
    const Move left = swapSides ? Move::Right : Move::Left;
    const Move right = swapSides ? Move::Left : Move::Right;
    return {
        {"BF idle dance", Move::Idle, 14, mic, o.idle},
        {"BF NOTE UP", Move::Up, 5, mic, o.up},
        {"BF NOTE LEFT", left, 5, mic, o.left},
        {"BF NOTE RIGHT", right, 5, mic, o.right},
        {"BF NOTE DOWN", Move::Down, 5, mic, o.down},
        {"BF NOTE UP MISS", Move::Up, 4, miss, o.upMiss},
        {"BF NOTE LEFT MISS", left, 4, miss, o.leftMiss},
        {"BF NOTE RIGHT MISS", right, 4, miss, o.rightMiss},
        {"BF NOTE DOWN MISS", Move::Down, 4, miss, o.downMiss},
        {"BF HEY", Move::Hey, 8, mic, o.hey},
        {"BF dies", Move::Dies, 16, mic, o.dies},
        {"BF Dead Loop", Move::DeadLoop, 10, mic, o.deadLoop},
        {"BF Dead confirm", Move::DeadConfirm, 12, mic, o.deadConfirm},
        {"BF idle shaking", Move::Shaking, 4, mic, o.scared},
    };
}

// Idle, up, down, left, right; offsets as the play screen gives them.
std::vector<AnimPlan> opponentAnims(const std::string& prefix, int idleFrames, int singFrames, bool loopSing,
                                    Vec2 offset = {}, Vec2 leftOffset = {}) {
    PoseLibrary::Options o;
    o.loop = loopSing;
    return {{prefix + "Idle", Move::Idle, idleFrames, {}, offset},
            {prefix + "Up", Move::Up, singFrames, o, offset},
            {prefix + "Down", Move::Down, singFrames, o, offset},
            {prefix + "Left", Move::Left, singFrames, o, leftOffset},
            {prefix + "Right", Move::Right, singFrames, o, offset}};
}

std::vector<CharPlan> roster() {
    std::vector<CharPlan> list;
    list.push_back({"bf", "assets/shared", "BOYFRIEND", BF_FRAME_W, BF_FRAME_H, BF_IDLE_FEET, BF_SCALE, 1.0, true,
                    false, boyfriendAnims(false, BF_OFFSETS)});
    list.push_back({"shadow", "assets/shared", "bfshadow", BF_FRAME_W, BF_FRAME_H,
                    BF_IDLE_FEET + (SHADOW_OFFSETS.idle - BF_OFFSETS.idle), BF_SCALE, 1.0, true, false,
                    boyfriendAnims(true, SHADOW_OFFSETS)});

    // A tall frame: where she sings as the opponent, the camera aims at its middle, as high as on
    // the player's turns; on the church stages her place in it puts her between the two singers.
    CharPlan gf{"gf", "assets/shared", "GF_assets", 960, 1300, {372, 822}, 0.774, 0.85, false, true, {}};
    PoseLibrary::Options none;
    // The dance comes first: its offset is the reference the other poses are placed against.
    gf.anims = {{"GF Dancing Beat", Move::DanceStill, 31, none, {0, -9}},
                {"GF Cheer", Move::Cheer, 8, none, {0, 0}},
                {"GF left note", Move::Left, 5, none, {0, -19}},
                {"GF Right Note", Move::Right, 5, none, {0, -20}},
                {"GF Up Note", Move::Up, 5, none, {0, 4}},
                {"GF Down Note", Move::Down, 5, none, {0, -20}},
                {"gf sad", Move::Sad, 13, none, {-2, -9}},
                {"GF Dancing Beat Hair blowing", Move::HairBlow, 4, none, {45, -8}},
                {"GF Dancing Beat Hair Landing", Move::HairLand, 12, none, {0, -9}},
                {"GF FEAR", Move::Fear, 4, none, {-2, -17}}};
    list.push_back(gf);

    // The opponents' frames are as tall as puts the camera's aim on their turns level with the
    // player's on their stage, and as wide as keeps the player in view then; the figure stands
    // in the frame where its feet meet the player's floor.
    list.push_back({"ulvo", "assets/shared", "vigilroom/ulvo_sheet", 760, 1080, {446.7, 812.2}, 0.8075, 0.9, false,
                    false,
                    opponentAnims("Ulvo", 12, 6, false, {0, 0}, {60, 0})});
    list.push_back({"tavishe", "assets/shared", "vigilroom/tavishe_sheet", 860, 1220, {441.1, 948.9}, 0.7225, 0.9,
                    false, false, opponentAnims("Tavishe", 15, 6, false, {0, 60}, {0, 60})});
    CharPlan dark{"tavishe-dark", "assets/shared", "vigilroom/tavishe_dark", 860, 1340, {463.3, 942.2}, 0.7225, 0.9,
                  false, false, opponentAnims("QuorlDark", 12, 5, false)};
    PoseLibrary::Options alt;
    alt.alt = true;
    alt.loop = true;
    for (const char* dir : {"Up", "Down", "Left", "Right"}) {
        const std::string d = dir;
        const Move m = d == "Up" ? Move::Up : d == "Down" ? Move::Down : d == "Left" ? Move::Left : Move::Right;
        dark.anims.push_back({"QuorlDark" + d + "2", m, 6, alt, {0, 0}});
    }
    list.push_back(dark);
    // It floats: the frame is placed for the middle of its drift.
    list.push_back({"tavishe-lucifer", "assets/shared", "vigilroom/smokinhotbabe", 1400, 2260, {872.2, 1402.2}, 0.68,
                    0.9, false, false, opponentAnims("LuciferQuorl", 12, 6, true)});
    list.push_back({"bonus", "assets/shared", "vigilroom/QuorlBonus", 700, 1260, {370, 885}, 0.85, 1.0, false, false,
                    opponentAnims("Quorlbonus", 12, 8, true, {15, 10}, {85, 10})});
    return list;
}

Image renderAnimFrame(const CharPlan& plan, const CharacterLook& look, const AnimPlan& a, int k) {
    const Vec2 feet = plan.feetFor(a);
    if (a.base == "GF Dancing Beat") {
        // Index 30 is the still start of the left step; 0-14 sway left, 15-29 sway right.
        if (k == 30) return renderFrame(plan, look, Move::DanceLeft, 0, 16, a.options, feet);
        if (k < 15) return renderFrame(plan, look, Move::DanceLeft, k + 1, 16, a.options, feet);
        return renderFrame(plan, look, Move::DanceRight, k - 15, 15, a.options, feet);
    }
    return renderFrame(plan, look, a.move, k, a.frames, a.options, feet);
}

void buildCharacter(ArtContext& art, const CharPlan& plan) {
    const CharacterLook look = CharacterLooks::get(plan.id);
    SparrowAtlas atlas(plan.key.substr(plan.key.rfind('/') + 1));
    for (const AnimPlan& a : plan.anims) {
        std::vector<Image> frames;
        for (int k = 0; k < a.frames; ++k) frames.push_back(renderAnimFrame(plan, look, a, k));
        art.sheet.add("characters " + plan.id, a.base, frames.front());
        atlas.addSequence(a.base, frames);
    }
    atlas.write(art.out, plan.folder, plan.key);
}

// The week menu's characters: line drawings on the yellow band.
void buildMenuCharacters(ArtContext& art) {
    SparrowAtlas atlas("campaign_menu_UI_characters");
    auto figure = [&](const std::string& id, Move move, int k, int n, bool speaker, bool facesLeft) {
        CharacterLook look = CharacterLooks::get(id);
        look.lineArt = true;
        look.inkWidth = 5;
        CharPlan plan{id, "", "", 400, 400, {200, 384}, speaker ? 0.62 : (look.height > 400 ? 0.55 : 0.95), 1.0,
                      facesLeft, speaker, {}};
        PoseLibrary::Options o;
        o.holdsMic = look.item == CharacterLook::Item::Microphone;
        return renderFrame(plan, look, move, k, n, o, plan.idleFeet);
    };
    auto seq = [&](const std::string& base, const std::string& id, Move move, int n, bool speaker, bool left) {
        std::vector<Image> frames;
        for (int k = 0; k < n; ++k) frames.push_back(figure(id, move, k, n, speaker, left));
        art.sheet.add("menu characters", base, frames.front());
        atlas.addSequence(base, frames);
    };
    seq("BF idle dance white", "bf", Move::Idle, 8, false, true);
    seq("BF HEY!!", "bf", Move::Hey, 6, false, true);
    seq("GF Dancing Beat WHITE", "gf", Move::DanceLeft, 10, true, false);
    seq("Dad idle dance BLACK LINE", "dad", Move::Idle, 6, false, false);
    seq("spooky dance idle BLACK LINES", "spooky", Move::Idle, 6, false, false);
    seq("Pico Idle Dance", "pico", Move::Idle, 6, false, true);
    seq("Mom Idle BLACK LINES", "mom", Move::Idle, 6, false, false);
    seq("Parent Christmas Idle Black Lines", "parents-christmas", Move::Idle, 6, false, false);
    seq("SENPAI idle Black Lines", "senpai", Move::Idle, 6, false, false);
    // The pack's own emblem: a cross and a sickle, bobbing.
    std::vector<Image> emblem;
    for (int k = 0; k < 8; ++k) {
        Image img(400, 400);
        Canvas cv(img);
        const double bob = std::sin(2 * M_PI * k / 8) * 8;
        cv.translate(200, 210 + bob);
        cv.rotate(std::sin(2 * M_PI * k / 8) * 0.05);
        const Color ink = Color::hex(0x000000), paper = Color::hex(0xFFFFFF);
        Path cross;
        cross.roundRect(-22, -150, 44, 300, 8).roundRect(-95, -85, 190, 44, 8);
        cv.fillOutlined(cross, Paint(paper), ink, 7);
        Path handle;
        handle.capsule({-120, 130}, {110, -110}, 11, 11);
        cv.fillOutlined(handle, Paint(paper), ink, 6);
        Path blade;
        blade.moveTo(100, -100);
        blade.quadTo(40, -210, -120, -150);
        blade.quadTo(10, -165, 80, -80);
        blade.close();
        cv.fillOutlined(blade, Paint(paper), ink, 6);
        emblem.push_back(img);
    }
    art.sheet.add("menu characters", "Cross and Sickle", emblem.front());
    atlas.addSequence("Cross and Sickle", emblem);
    atlas.write(art.out, "assets", "campaign_menu_UI_characters");
}

} // namespace

void CharacterArt::addTasks(ArtContext& art, TaskPool& pool) {
    for (const CharPlan& plan : roster())
        pool.add("character " + plan.id, [&art, plan]() { buildCharacter(art, plan); });
    pool.add("menu characters", [&art]() { buildMenuCharacters(art); });
}

} // namespace assetgen
