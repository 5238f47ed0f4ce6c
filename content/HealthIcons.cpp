/*
 * Maps character ids to cells of the shared icon image and finds a row by exact, case-sensitive
 * id.
 */
#include "HealthIcons.h"

#include "RowLookup.h"

namespace content {

namespace {

// Four rows share this pair: bf, shadow, bf-car and bf-christmas all show cells 0 and 1, so a
// change here reaches all of them.
constexpr int BF[] = {0, 1};
// The same cell twice gives a losing face equal to the normal one, while the span still holds two
// entries.
constexpr int BF_PIXEL[] = {21, 21};
constexpr int SPOOKY[] = {2, 3};
constexpr int PICO[] = {4, 5};
constexpr int MOM[] = {6, 7};
constexpr int TANKMAN[] = {8, 9};
constexpr int FACE[] = {10, 11};
constexpr int DAD[] = {12, 13};
constexpr int SENPAI[] = {22, 22};
constexpr int SPIRIT[] = {23, 23};
constexpr int BF_OLD[] = {14, 15};
// Its span has size 1, so read cells[1] only after checking the size.
constexpr int GF[] = {16};
constexpr int PARENTS[] = {17, 18};
constexpr int MONSTER[] = {19, 20};
constexpr int TAVISHE[] = {30, 31};
constexpr int LUCIFER[] = {34, 35};
constexpr int ULVO[] = {32, 33};
constexpr int BONUS[] = {36, 37};

// In the order the animations are added.
constexpr HealthIconCells ICONS[] = {
    {"bf", BF},
    {"shadow", BF},
    {"bf-car", BF},
    {"bf-christmas", BF},
    {"bf-pixel", BF_PIXEL, true},
    {"spooky", SPOOKY},
    {"pico", PICO},
    {"mom", MOM},
    {"mom-car", MOM},
    {"tankman", TANKMAN},
    {"face", FACE},
    {"dad", DAD},
    {"senpai", SENPAI, true},
    {"senpai-angry", SENPAI, true},
    {"spirit", SPIRIT, true},
    {"bf-old", BF_OLD},
    {"gf", GF},
    {"gf-christmas", GF},
    {"gf-pixel", GF, true},
    {"parents-christmas", PARENTS},
    {"monster", MONSTER},
    {"monster-christmas", MONSTER},
    {"tavishe", TAVISHE},
    {"tavishe-dark", TAVISHE},
    {"tavishe-lucifer", LUCIFER},
    {"ulvo", ULVO},
    {"bonus", BONUS},
};

} // namespace

std::span<const HealthIconCells> healthIcons() { return ICONS; }

const HealthIconCells* findHealthIcon(std::string_view id) { return findRow(healthIcons(), &HealthIconCells::id, id); }

} // namespace content
