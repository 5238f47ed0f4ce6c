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

struct AnimPlan {
    std::string base; // frame names are base + 4 digits
    Move move;
    int frames;
    PoseLibrary::Options options;
};

struct CharPlan {
    std::string id;
    std::string folder;
    std::string key;
    int frameW, frameH;
    double feetX, feetY, scale;
    bool facesLeft;
    bool speaker;
    std::vector<AnimPlan> anims;
};

Image renderFrame(const CharPlan& plan, const CharacterLook& look, Move move, int frame, int count,
                  const PoseLibrary::Options& options) {
    const Move m = plan.facesLeft ? PoseLibrary::mirrored(move) : move;
    const Pose pose = PoseLibrary::make(m, frame, count, options);
    Image img(plan.frameW, plan.frameH);
    double feetY = plan.feetY;
    if (plan.speaker) {
        FigurePainter::paintSpeaker(img, plan.feetX, plan.feetY, plan.scale, pose.speakerPulse, look.lineArt);
        feetY -= FigurePainter::SPEAKER_HEIGHT * plan.scale;
    }
    FigurePainter(look, pose).paint(img, {plan.feetX, feetY}, plan.scale);
    if (plan.facesLeft) img = img.mirrored();
    return img;
}

std::vector<AnimPlan> boyfriendAnims(bool swapSides) {
    PoseLibrary::Options mic;
    mic.holdsMic = true;
    PoseLibrary::Options miss = mic;
    miss.miss = true;
    // A player whose id does not start with "bf" gets its left and right frames exchanged, so its
    // LEFT frames are drawn pointing right.
    const Move left = swapSides ? Move::Right : Move::Left;
    const Move right = swapSides ? Move::Left : Move::Right;
    return {
        {"BF idle dance", Move::Idle, 14, mic},       {"BF NOTE UP", Move::Up, 5, mic},
        {"BF NOTE LEFT", left, 5, mic},               {"BF NOTE RIGHT", right, 5, mic},
        {"BF NOTE DOWN", Move::Down, 5, mic},         {"BF NOTE UP MISS", Move::Up, 4, miss},
        {"BF NOTE LEFT MISS", left, 4, miss},         {"BF NOTE RIGHT MISS", right, 4, miss},
        {"BF NOTE DOWN MISS", Move::Down, 4, miss},   {"BF HEY", Move::Hey, 8, mic},
        {"BF dies", Move::Dies, 16, mic},             {"BF Dead Loop", Move::DeadLoop, 10, mic},
        {"BF Dead confirm", Move::DeadConfirm, 12, mic}, {"BF idle shaking", Move::Shaking, 4, mic},
    };
}

std::vector<AnimPlan> opponentAnims(const std::string& prefix, int idleFrames, int singFrames, bool loopSing) {
    PoseLibrary::Options o;
    o.loop = loopSing;
    return {{prefix + "Idle", Move::Idle, idleFrames, {}},
            {prefix + "Up", Move::Up, singFrames, o},
            {prefix + "Down", Move::Down, singFrames, o},
            {prefix + "Left", Move::Left, singFrames, o},
            {prefix + "Right", Move::Right, singFrames, o}};
}

std::vector<CharPlan> roster() {
    std::vector<CharPlan> list;
    list.push_back({"bf", "assets/shared", "BOYFRIEND", 440, 440, 220, 425, 1.0, true, false, boyfriendAnims(false)});
    list.push_back({"shadow", "assets/shared", "bfshadow", 440, 440, 220, 425, 1.0, true, false, boyfriendAnims(true)});

    CharPlan gf{"gf", "assets/shared", "GF_assets", 440, 520, 220, 512, 0.78, false, true, {}};
    PoseLibrary::Options none;
    gf.anims = {{"GF Cheer", Move::Cheer, 8, none},        {"GF left note", Move::Left, 5, none},
                {"GF Right Note", Move::Right, 5, none},    {"GF Up Note", Move::Up, 5, none},
                {"GF Down Note", Move::Down, 5, none},      {"gf sad", Move::Sad, 13, none},
                {"GF Dancing Beat", Move::DanceStill, 31, none},
                {"GF Dancing Beat Hair blowing", Move::HairBlow, 4, none},
                {"GF Dancing Beat Hair Landing", Move::HairLand, 12, none},
                {"GF FEAR", Move::Fear, 4, none}};
    list.push_back(gf);

    list.push_back({"ulvo", "assets/shared", "vigilroom/ulvo_sheet", 500, 700, 250, 690, 0.95, false, false,
                    opponentAnims("Ulvo", 12, 6, false)});
    list.push_back({"tavishe", "assets/shared", "vigilroom/tavishe_sheet", 480, 660, 230, 650, 0.85, false, false,
                    opponentAnims("Tavishe", 15, 6, false)});
    CharPlan dark{"tavishe-dark", "assets/shared", "vigilroom/tavishe_dark", 480, 660, 230, 650, 0.85, false, false,
                  opponentAnims("QuorlDark", 12, 5, false)};
    PoseLibrary::Options alt;
    alt.alt = true;
    alt.loop = true;
    for (const char* dir : {"Up", "Down", "Left", "Right"}) {
        const std::string d = dir;
        const Move m = d == "Up" ? Move::Up : d == "Down" ? Move::Down : d == "Left" ? Move::Left : Move::Right;
        dark.anims.push_back({"QuorlDark" + d + "2", m, 6, alt});
    }
    list.push_back(dark);
    list.push_back({"tavishe-lucifer", "assets/shared", "vigilroom/smokinhotbabe", 680, 660, 340, 650, 0.8, false,
                    false, opponentAnims("LuciferQuorl", 12, 6, true)});
    list.push_back({"bonus", "assets/shared", "vigilroom/QuorlBonus", 460, 470, 230, 458, 1.0, false, false,
                    opponentAnims("Quorlbonus", 12, 8, true)});
    return list;
}

Image renderAnimFrame(const CharPlan& plan, const CharacterLook& look, const AnimPlan& a, int k) {
    if (a.base == "GF Dancing Beat") {
        // Index 30 is the still start of the left step; 0-14 sway left, 15-29 sway right.
        if (k == 30) return renderFrame(plan, look, Move::DanceLeft, 0, 16, a.options);
        if (k < 15) return renderFrame(plan, look, Move::DanceLeft, k + 1, 16, a.options);
        return renderFrame(plan, look, Move::DanceRight, k - 15, 15, a.options);
    }
    return renderFrame(plan, look, a.move, k, a.frames, a.options);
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
        CharPlan plan{id, "", "", 400, 400, 200, 392, speaker ? 0.62 : (look.height > 400 ? 0.55 : 0.95),
                      facesLeft, speaker, {}};
        PoseLibrary::Options o;
        o.holdsMic = look.item == CharacterLook::Item::Microphone;
        return renderFrame(plan, look, move, k, n, o);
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
