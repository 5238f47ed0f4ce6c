/*
 * Registers the face animations of the whole icon table on one grid sprite, then plays the
 * requested character's; setFace picks the frame and update follows a tracked sprite.
 */
#include "HealthIcon.h"

#include <string>
#include <vector>

#include "HealthIcons.h"
#include "Paths.h"

HealthIcon::HealthIcon(const std::string& character, bool isPlayer) : flixel::FlxSprite(0, 0) {
    loadGraphic(Paths::image("iconGrid"), true, 150, 150);
    // Faces never advance by themselves: users pick the frame.
    for (const content::HealthIconCells& icon : content::healthIcons())
        animation.add(std::string(icon.id), std::vector<int>(icon.cells.begin(), icon.cells.end()), 0, false, isPlayer);
    animation.play(character);

    const content::HealthIconCells* own = content::findHealthIcon(character);
    // An id without a table entry gets smoothing too.
    antialiasing = !(own && own->pixelArt);
    scrollFactor.set(0, 0);
}

void HealthIcon::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);
    // A tracked sprite at x 100 and 200 wide puts the icon at x 310.
    if (sprTracker) setPosition(sprTracker->x + sprTracker->width + 10, sprTracker->y - 30);
}

void HealthIcon::setFace(int frame) {
    if (animation.curAnim) animation.curAnim->setCurFrame(frame);
}
