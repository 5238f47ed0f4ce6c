/*
 * Holds the fixed table of characters and answers lookups in it. Each ROSTER entry refers to one
 * animation table and one offset table; findCharacter picks an entry by id, and offsetOf then
 * picks an offset from that entry by animation name. The two tables are tied together by name
 * alone, so their row order may differ, but an animation renamed in one has to be renamed in the
 * other. The tables are constants with static storage, so what refers to them stays valid for the
 * whole run.
 */
#include "CharacterRoster.h"

#include "RowLookup.h"

namespace content {

namespace {

// "bf" and "shadow" share the animation set; their x offsets differ.
constexpr RosterAnimation BOYFRIEND_ANIMATIONS[] = {
    {"idle", "BF idle dance", {}, 24, true},
    {"singUP", "BF NOTE UP0"},
    {"singLEFT", "BF NOTE LEFT0"},
    {"singRIGHT", "BF NOTE RIGHT0"},
    {"singDOWN", "BF NOTE DOWN0"},
    {"singUPmiss", "BF NOTE UP MISS"},
    {"singLEFTmiss", "BF NOTE LEFT MISS"},
    {"singRIGHTmiss", "BF NOTE RIGHT MISS"},
    {"singDOWNmiss", "BF NOTE DOWN MISS"},
    {"hey", "BF HEY"},
    {"firstDeath", "BF dies"},
    {"deathLoop", "BF Dead Loop", {}, 24, true},
    {"deathConfirm", "BF Dead confirm"},
    {"scared", "BF idle shaking", {}, 24, true},
};
constexpr RosterOffset BOYFRIEND_OFFSETS[] = {
    {"idle", -5, -190},         {"singUP", -29, -173},      {"singRIGHT", -38, -197},     {"singLEFT", 12, -196},
    {"singDOWN", -10, -240},    {"singUPmiss", -29, -143},  {"singRIGHTmiss", -30, -177}, {"singLEFTmiss", 12, -196},
    {"singDOWNmiss", -11, -210}, {"hey", 7, 4},              {"firstDeath", 37, 11},       {"deathLoop", 37, 5},
    {"deathConfirm", 37, 69},   {"scared", -4, 0},
};
// The shift in x from BOYFRIEND_OFFSETS is not uniform, so a change there cannot be carried over
// with one constant: "idle" moves by 30 (-5 to 25), "singRIGHT" by 26, "singLEFTmiss" by 50. The y
// values are equal throughout, and from "hey" on the rows are identical.
constexpr RosterOffset SHADOW_OFFSETS[] = {
    {"idle", 25, -190},       {"singUP", 1, -173},       {"singRIGHT", -12, -197},    {"singLEFT", 42, -196},
    {"singDOWN", 20, -240},   {"singUPmiss", 21, -143},  {"singRIGHTmiss", 20, -177}, {"singLEFTmiss", 62, -196},
    {"singDOWNmiss", 21, -210}, {"hey", 7, 4},            {"firstDeath", 37, 11},      {"deathLoop", 37, 5},
    {"deathConfirm", 37, 69}, {"scared", -4, 0},
};

// Fields are given by position, so {} fills the place of the frame list where only the later
// fields are needed.
constexpr RosterAnimation BONUS_ANIMATIONS[] = {
    {"idle", "QuorlbonusIdle", {}, 24, true},     {"singUP", "QuorlbonusUp", {}, 24, true},
    {"singDOWN", "QuorlbonusDown", {}, 24, true}, {"singLEFT", "QuorlbonusLeft", {}, 24, true},
    {"singRIGHT", "QuorlbonusRight", {}, 24, true},
};
// "singLEFT" sits 70 further in x than the other poses, which share one offset.
constexpr RosterOffset BONUS_OFFSETS[] = {
    {"idle", 15, 10}, {"singUP", 15, 10}, {"singRIGHT", 15, 10}, {"singLEFT", 85, 10}, {"singDOWN", 15, 10},
};

// The frame lists are named arrays because they differ in length and the rows below need lasting
// storage to refer to.
constexpr int SAD_FRAMES[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// The two dance halves are cut from the same "GF Dancing Beat" frames. This one takes 30 and then
// 0 to 14, the other 15 to 29, so together they use each of the 31 frames once.
constexpr int DANCE_LEFT_FRAMES[] = {30, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
constexpr int DANCE_RIGHT_FRAMES[] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
constexpr int HAIR_BLOW_FRAMES[] = {0, 1, 2, 3};
constexpr int HAIR_FALL_FRAMES[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
// There is no "idle" row: the dance is split in two, and the "gf" entry in ROSTER names
// "danceRight" where the others name "idle". Renaming that row means changing the entry too.
constexpr RosterAnimation GIRLFRIEND_ANIMATIONS[] = {
    {"cheer", "GF Cheer"},
    {"singLEFT", "GF left note"},
    {"singRIGHT", "GF Right Note"},
    {"singUP", "GF Up Note"},
    {"singDOWN", "GF Down Note"},
    {"sad", "gf sad", SAD_FRAMES},
    {"danceLeft", "GF Dancing Beat", DANCE_LEFT_FRAMES},
    {"danceRight", "GF Dancing Beat", DANCE_RIGHT_FRAMES},
    {"hairBlow", "GF Dancing Beat Hair blowing", HAIR_BLOW_FRAMES, 24, true},
    {"hairFall", "GF Dancing Beat Hair Landing", HAIR_FALL_FRAMES},
    {"scared", "GF FEAR", {}, 24, true},
};
constexpr RosterOffset GIRLFRIEND_OFFSETS[] = {
    {"cheer", 0, 0},      {"sad", -2, -9},      {"danceLeft", 0, -9}, {"danceRight", 0, -9},
    {"singUP", 0, 4},     {"singRIGHT", 0, -20}, {"singLEFT", 0, -19}, {"singDOWN", 0, -20},
    {"hairBlow", 45, -8}, {"hairFall", 0, -9},   {"scared", -2, -17},
};

constexpr RosterAnimation ULVO_ANIMATIONS[] = {
    {"idle", "UlvoIdle", {}, 24, true}, {"singUP", "UlvoUp", {}, 30},       {"singDOWN", "UlvoDown", {}, 30},
    {"singLEFT", "UlvoLeft", {}, 30},   {"singRIGHT", "UlvoRight", {}, 30},
};
constexpr RosterOffset ULVO_OFFSETS[] = {
    {"idle", 0, 0}, {"singUP", 0, 0}, {"singRIGHT", 0, 0}, {"singLEFT", 60, 0}, {"singDOWN", 0, 0},
};

constexpr RosterAnimation TAVISHE_ANIMATIONS[] = {
    {"idle", "TavisheIdle", {}, 30, true},  {"singUP", "TavisheUp", {}, 30},       {"singDOWN", "TavisheDown", {}, 30},
    {"singLEFT", "TavisheLeft", {}, 30},    {"singRIGHT", "TavisheRight", {}, 30},
};
// One offset for all the poses, so changing pose does not shift this character.
constexpr RosterOffset TAVISHE_OFFSETS[] = {
    {"idle", 0, 60}, {"singUP", 0, 60}, {"singRIGHT", 0, 60}, {"singLEFT", 0, 60}, {"singDOWN", 0, 60},
};

// The "-alt" poses are animations of their own with separate names, so each has its own row in the
// offset table as well.
constexpr RosterAnimation TAVISHE_DARK_ANIMATIONS[] = {
    {"idle", "QuorlDarkIdle", {}, 30, true},
    {"singUP", "QuorlDarkUp", {}, 30},
    {"singDOWN", "QuorlDarkDown", {}, 30},
    {"singLEFT", "QuorlDarkLeft", {}, 30},
    {"singRIGHT", "QuorlDarkRight", {}, 30},
    {"singUP-alt", "QuorlDarkUp2", {}, 24, true},
    {"singDOWN-alt", "QuorlDarkDown2", {}, 24, true},
    {"singLEFT-alt", "QuorlDarkLeft2", {}, 24, true},
    {"singRIGHT-alt", "QuorlDarkRight2", {}, 24, true},
};
// A row with just a name leaves the remaining fields at their defaults. offsetOf builds the same
// value for a name it does not find, so these rows record the animations without changing a
// result.
constexpr RosterOffset TAVISHE_DARK_OFFSETS[] = {
    {"idle"},         {"singUP"},        {"singRIGHT"},     {"singLEFT"},     {"singDOWN"},
    {"singUP-alt"},   {"singRIGHT-alt"}, {"singLEFT-alt"},  {"singDOWN-alt"},
};

constexpr RosterAnimation LUCIFER_ANIMATIONS[] = {
    {"idle", "LuciferQuorlIdle", {}, 24, true},     {"singUP", "LuciferQuorlUp", {}, 24, true},
    {"singDOWN", "LuciferQuorlDown", {}, 24, true}, {"singLEFT", "LuciferQuorlLeft", {}, 24, true},
    {"singRIGHT", "LuciferQuorlRight", {}, 24, true},
};
constexpr RosterOffset LUCIFER_OFFSETS[] = {{"idle"}, {"singUP"}, {"singRIGHT"}, {"singLEFT"}, {"singDOWN"}};

// Tested in this order, by exact id.
constexpr RosterEntry ROSTER[] = {
    {"bf", "BOYFRIEND", "shared", 0, "idle", true, BOYFRIEND_ANIMATIONS, BOYFRIEND_OFFSETS},
    {"bonus", "vigilroom/QuorlBonus", "shared", 0, "idle", false, BONUS_ANIMATIONS, BONUS_OFFSETS},
    {"gf", "GF_assets", "", 0.85, "danceRight", false, GIRLFRIEND_ANIMATIONS, GIRLFRIEND_OFFSETS},
    {"ulvo", "vigilroom/ulvo_sheet", "shared", 0.9, "idle", false, ULVO_ANIMATIONS, ULVO_OFFSETS},
    {"tavishe", "vigilroom/tavishe_sheet", "shared", 0.9, "idle", false, TAVISHE_ANIMATIONS, TAVISHE_OFFSETS},
    {"tavishe-dark", "vigilroom/tavishe_dark", "shared", 0.9, "idle", false, TAVISHE_DARK_ANIMATIONS,
     TAVISHE_DARK_OFFSETS},
    {"tavishe-lucifer", "vigilroom/smokinhotbabe", "shared", 0.9, "idle", false, LUCIFER_ANIMATIONS, LUCIFER_OFFSETS},
    {"shadow", "bfshadow", "shared", 0, "idle", true, BOYFRIEND_ANIMATIONS, SHADOW_OFFSETS},
};

} // namespace

std::span<const RosterEntry> characterRoster() { return ROSTER; }

// The result can be null, as offsetOf's check of the same lookup shows, so test it before use with
// an id that may not be in the table.
const RosterEntry* findCharacter(std::string_view id) { return findRow(characterRoster(), &RosterEntry::id, id); }

// Never fails: for "bonus", "singLEFT" gives 85, 10 from the table, while "hey" has no row there
// and gives a default offset carrying the requested name. That name comes from the caller's view,
// so the caller's string should outlive the result.
RosterOffset offsetOf(const RosterEntry& entry, std::string_view animation) {
    const RosterOffset* offset = findRow(entry.offsets, &RosterOffset::name, animation);
    return offset ? *offset : RosterOffset{animation};
}

} // namespace content
