#include "Character.h"

#include <optional>
#include <utility>
#include <vector>

#include "Conductor.h"
#include "CoolUtil.h"
#include "Paths.h"

namespace {

struct AnimDef {
    std::string name;
    std::string prefix;
    // Empty: every frame of the prefix; else these numbered frames of it.
    std::vector<int> indices;
    double fps = 24;
    bool loop = false;
};

struct OffsetDef {
    std::string name;
    double x = 0;
    double y = 0;
};

struct RosterEntry {
    std::string id;
    std::string atlas;
    std::optional<std::string> library;
    // 0: natural size.
    double sizeFactor = 0;
    std::string firstAnim;
    bool mirrored = false;
    std::vector<AnimDef> anims;
    std::vector<OffsetDef> offsets;
};

// "bf" and "shadow" share the animation set; their x offsets differ.
RosterEntry boyfriendEntry(const std::string& id, const std::string& atlas, const std::vector<OffsetDef>& offsets) {
    RosterEntry e{id, atlas, "shared", 0, "idle", true, {}, offsets};
    e.anims = {
        {"idle", "BF idle dance", {}, 24, true},
        {"singUP", "BF NOTE UP0", {}, 24, false},
        {"singLEFT", "BF NOTE LEFT0", {}, 24, false},
        {"singRIGHT", "BF NOTE RIGHT0", {}, 24, false},
        {"singDOWN", "BF NOTE DOWN0", {}, 24, false},
        {"singUPmiss", "BF NOTE UP MISS", {}, 24, false},
        {"singLEFTmiss", "BF NOTE LEFT MISS", {}, 24, false},
        {"singRIGHTmiss", "BF NOTE RIGHT MISS", {}, 24, false},
        {"singDOWNmiss", "BF NOTE DOWN MISS", {}, 24, false},
        {"hey", "BF HEY", {}, 24, false},
        {"firstDeath", "BF dies", {}, 24, false},
        {"deathLoop", "BF Dead Loop", {}, 24, true},
        {"deathConfirm", "BF Dead confirm", {}, 24, false},
        {"scared", "BF idle shaking", {}, 24, true},
    };
    return e;
}

// The five sing names of the singers, in the order their offsets are added.
std::vector<OffsetDef> singerOffsets(OffsetDef idle, OffsetDef up, OffsetDef right, OffsetDef left, OffsetDef down) {
    return {std::move(idle), std::move(up), std::move(right), std::move(left), std::move(down)};
}

std::vector<AnimDef> singerAnims(const std::string& prefix, double idleFps, bool idleLoops, double singFps,
                                 bool singLoops) {
    return {
        {"idle", prefix + "Idle", {}, idleFps, idleLoops},
        {"singUP", prefix + "Up", {}, singFps, singLoops},
        {"singDOWN", prefix + "Down", {}, singFps, singLoops},
        {"singLEFT", prefix + "Left", {}, singFps, singLoops},
        {"singRIGHT", prefix + "Right", {}, singFps, singLoops},
    };
}

const std::vector<RosterEntry>& roster() {
    static const std::vector<RosterEntry> entries = [] {
        std::vector<RosterEntry> list;

        list.push_back(boyfriendEntry("bf", "BOYFRIEND",
                                      {{"idle", -5, -190},
                                       {"singUP", -29, -173},
                                       {"singRIGHT", -38, -197},
                                       {"singLEFT", 12, -196},
                                       {"singDOWN", -10, -240},
                                       {"singUPmiss", -29, -143},
                                       {"singRIGHTmiss", -30, -177},
                                       {"singLEFTmiss", 12, -196},
                                       {"singDOWNmiss", -11, -210},
                                       {"hey", 7, 4},
                                       {"firstDeath", 37, 11},
                                       {"deathLoop", 37, 5},
                                       {"deathConfirm", 37, 69},
                                       {"scared", -4, 0}}));

        RosterEntry bonus{"bonus", "vigilroom/QuorlBonus", "shared", 0, "idle", false,
                          singerAnims("Quorlbonus", 24, true, 24, true),
                          singerOffsets({"idle", 15, 10}, {"singUP", 15, 10}, {"singRIGHT", 15, 10},
                                        {"singLEFT", 85, 10}, {"singDOWN", 15, 10})};
        list.push_back(bonus);

        RosterEntry gf{"gf", "GF_assets", std::nullopt, 0.85, "danceRight", false, {}, {}};
        std::vector<int> danceLeft{30};
        for (int i = 0; i <= 14; ++i) danceLeft.push_back(i);
        gf.anims = {
            {"cheer", "GF Cheer", {}, 24, false},
            {"singLEFT", "GF left note", {}, 24, false},
            {"singRIGHT", "GF Right Note", {}, 24, false},
            {"singUP", "GF Up Note", {}, 24, false},
            {"singDOWN", "GF Down Note", {}, 24, false},
            {"sad", "gf sad", CoolUtil::numberArray(13), 24, false},
            {"danceLeft", "GF Dancing Beat", danceLeft, 24, false},
            {"danceRight", "GF Dancing Beat", CoolUtil::numberArray(30, 15), 24, false},
            {"hairBlow", "GF Dancing Beat Hair blowing", CoolUtil::numberArray(4), 24, true},
            {"hairFall", "GF Dancing Beat Hair Landing", CoolUtil::numberArray(12), 24, false},
            {"scared", "GF FEAR", {}, 24, true},
        };
        gf.offsets = {{"cheer", 0, 0},      {"sad", -2, -9},       {"danceLeft", 0, -9},
                      {"danceRight", 0, -9}, {"singUP", 0, 4},      {"singRIGHT", 0, -20},
                      {"singLEFT", 0, -19},  {"singDOWN", 0, -20},  {"hairBlow", 45, -8},
                      {"hairFall", 0, -9},   {"scared", -2, -17}};
        list.push_back(gf);

        list.push_back({"ulvo", "vigilroom/ulvo_sheet", "shared", 0.9, "idle", false,
                        singerAnims("Ulvo", 24, true, 30, false),
                        singerOffsets({"idle", 0, 0}, {"singUP", 0, 0}, {"singRIGHT", 0, 0},
                                      {"singLEFT", 60, 0}, {"singDOWN", 0, 0})});

        list.push_back({"tavishe", "vigilroom/tavishe_sheet", "shared", 0.9, "idle", false,
                        singerAnims("Tavishe", 30, true, 30, false),
                        singerOffsets({"idle", 0, 60}, {"singUP", 0, 60}, {"singRIGHT", 0, 60},
                                      {"singLEFT", 0, 60}, {"singDOWN", 0, 60})});

        RosterEntry dark{"tavishe-dark", "vigilroom/tavishe_dark", "shared", 0.9, "idle", false,
                         singerAnims("QuorlDark", 30, true, 30, false), {}};
        dark.anims.push_back({"singUP-alt", "QuorlDarkUp2", {}, 24, true});
        dark.anims.push_back({"singDOWN-alt", "QuorlDarkDown2", {}, 24, true});
        dark.anims.push_back({"singLEFT-alt", "QuorlDarkLeft2", {}, 24, true});
        dark.anims.push_back({"singRIGHT-alt", "QuorlDarkRight2", {}, 24, true});
        for (const char* name : {"idle", "singUP", "singRIGHT", "singLEFT", "singDOWN", "singUP-alt",
                                 "singRIGHT-alt", "singLEFT-alt", "singDOWN-alt"})
            dark.offsets.push_back({name, 0, 0});
        list.push_back(dark);

        list.push_back({"tavishe-lucifer", "vigilroom/smokinhotbabe", "shared", 0.9, "idle", false,
                        singerAnims("LuciferQuorl", 24, true, 24, true),
                        singerOffsets({"idle", 0, 0}, {"singUP", 0, 0}, {"singRIGHT", 0, 0},
                                      {"singLEFT", 0, 0}, {"singDOWN", 0, 0})});

        list.push_back(boyfriendEntry("shadow", "bfshadow",
                                      {{"idle", 25, -190},
                                       {"singUP", 1, -173},
                                       {"singRIGHT", -12, -197},
                                       {"singLEFT", 42, -196},
                                       {"singDOWN", 20, -240},
                                       {"singUPmiss", 21, -143},
                                       {"singRIGHTmiss", 20, -177},
                                       {"singLEFTmiss", 62, -196},
                                       {"singDOWNmiss", 21, -210},
                                       {"hey", 7, 4},
                                       {"firstDeath", 37, 11},
                                       {"deathLoop", 37, 5},
                                       {"deathConfirm", 37, 69},
                                       {"scared", -4, 0}}));
        return list;
    }();
    return entries;
}

const std::string EMPTY;

} // namespace

Character::Character(double x, double y, const std::string& character, bool isPlayer)
    : flixel::FlxSprite(x, y), isPlayer(isPlayer), curCharacter(character) {
    antialiasing = true;
    applyRosterEntry();
    dance();
    if (this->isPlayer) mirrorForPlayer();
}

void Character::applyRosterEntry() {
    for (const RosterEntry& entry : roster()) {
        if (entry.id != curCharacter) continue;
        setFrames(Paths::getSparrowAtlas(entry.atlas, entry.library));
        for (const AnimDef& a : entry.anims) {
            if (a.indices.empty())
                animation.addByPrefix(a.name, a.prefix, a.fps, a.loop);
            else
                animation.addByIndices(a.name, a.prefix, a.indices, "", a.fps, a.loop);
        }
        for (const OffsetDef& o : entry.offsets) addOffset(o.name, o.x, o.y);
        // Scale only: the hitbox keeps the atlas frame size.
        if (entry.sizeFactor > 0) setGraphicSize(static_cast<int>(width * entry.sizeFactor));
        playAnim(entry.firstAnim);
        if (entry.mirrored) flipX = true;
        return;
    }
}

void Character::mirrorForPlayer() {
    flipX = !flipX;
    if (curCharacter.starts_with("bf")) return;
    // The art faces the other way, so the left and right poses trade frames (not names or
    // offsets). Guarded: a frameless player has neither animation.
    auto swapFrames = [this](const std::string& a, const std::string& b) {
        flixel::FlxAnimation* first = animation.getByName(a);
        flixel::FlxAnimation* second = animation.getByName(b);
        if (first && second) std::swap(first->frames, second->frames);
    };
    swapFrames("singRIGHT", "singLEFT");
    if (animation.exists("singRIGHTmiss")) swapFrames("singRIGHTmiss", "singLEFTmiss");
}

void Character::addOffset(const std::string& name, double x, double y) { animOffsets[name] = {x, y}; }

void Character::playAnim(const std::string& name, bool force, bool reversed, int frame) {
    animation.play(name, force, reversed, frame);
    auto it = animOffsets.find(name);
    if (it != animOffsets.end())
        offset.set(it->second[0], it->second[1]);
    else
        offset.set(0, 0);

    if (curCharacter == "gf") {
        if (name == "singLEFT")
            danced = true;
        else if (name == "singRIGHT")
            danced = false;
        if (name == "singUP" || name == "singDOWN") danced = !danced;
    }
}

void Character::dance() {
    if (debugMode) return;
    const bool girlfriend = curCharacter == "gf" || curCharacter == "gf-car" || curCharacter == "gf-christmas" ||
                            curCharacter == "gf-pixel";
    if (girlfriend || curCharacter == "spooky") {
        // A hair animation plays out before the girlfriend dances again.
        if (girlfriend && curAnimName().starts_with("hair")) return;
        danced = !danced;
        playAnim(danced ? "danceRight" : "danceLeft");
        return;
    }
    playAnim("idle");
}

void Character::update(double elapsed) {
    if (!curCharacter.starts_with("bf")) {
        if (curAnimName().starts_with("sing")) holdTimer += elapsed;
        const double limitSteps = curCharacter == "dad" ? 6.1 : 4;
        if (holdTimer >= Conductor::stepCrochet * limitSteps * 0.001) {
            dance();
            holdTimer = 0;
        }
    }
    if (curCharacter == "gf" && curAnimName() == "hairFall" && curAnimFinished()) playAnim("danceRight");
    flixel::FlxSprite::update(elapsed);
}

const std::string& Character::curAnimName() const {
    return animation.curAnim ? animation.curAnim->name : EMPTY;
}

bool Character::curAnimFinished() const { return animation.curAnim && animation.curAnim->finished; }
