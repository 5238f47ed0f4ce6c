#include "HealthIcon.h"

#include <array>
#include <vector>

#include "Paths.h"

namespace {

struct IconCells {
    const char* id;
    std::vector<int> cells;
};

// Grid cells per id: normal face, then losing face (the girlfriends have one cell).
const std::vector<IconCells>& iconTable() {
    static const std::vector<IconCells> table{
        {"bf", {0, 1}},
        {"shadow", {0, 1}},
        {"bf-car", {0, 1}},
        {"bf-christmas", {0, 1}},
        {"bf-pixel", {21, 21}},
        {"spooky", {2, 3}},
        {"pico", {4, 5}},
        {"mom", {6, 7}},
        {"mom-car", {6, 7}},
        {"tankman", {8, 9}},
        {"face", {10, 11}},
        {"dad", {12, 13}},
        {"senpai", {22, 22}},
        {"senpai-angry", {22, 22}},
        {"spirit", {23, 23}},
        {"bf-old", {14, 15}},
        {"gf", {16}},
        {"gf-christmas", {16}},
        {"gf-pixel", {16}},
        {"parents-christmas", {17, 18}},
        {"monster", {19, 20}},
        {"monster-christmas", {19, 20}},
        {"tavishe", {30, 31}},
        {"tavishe-dark", {30, 31}},
        {"tavishe-lucifer", {34, 35}},
        {"ulvo", {32, 33}},
        {"bonus", {36, 37}},
    };
    return table;
}

constexpr std::array<const char*, 5> PIXEL_IDS{"bf-pixel", "gf-pixel", "senpai", "senpai-angry", "spirit"};

} // namespace

HealthIcon::HealthIcon(const std::string& character, bool isPlayer) : flixel::FlxSprite(0, 0) {
    loadGraphic(Paths::image("iconGrid"), true, 150, 150);
    // Faces never advance by themselves: users pick the frame.
    for (const IconCells& icon : iconTable()) animation.add(icon.id, icon.cells, 0, false, isPlayer);
    animation.play(character);

    antialiasing = true;
    for (const char* id : PIXEL_IDS)
        if (character == id) antialiasing = false;
    scrollFactor.set(0, 0);
}

void HealthIcon::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);
    if (sprTracker) setPosition(sprTracker->x + sprTracker->width + 10, sprTracker->y - 30);
}

void HealthIcon::setFace(int frame) {
    if (animation.curAnim) animation.curAnim->setCurFrame(frame);
}
