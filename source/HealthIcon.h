#pragma once

#include <memory>
#include <string>

#include "display/FlxSprite.h"

// A character's face on the health bar, cut from the shared icon grid. Every icon carries
// every id's animation (normal face, losing face), so users can switch ids later.
class HealthIcon : public flixel::FlxSprite {
public:
    // An id outside the table plays nothing: the icon shows cell 0 and has no current
    // animation. isPlayer mirrors every face.
    explicit HealthIcon(const std::string& character = "bf", bool isPlayer = false);

    // When set, the icon rides to the right of this sprite every frame.
    std::shared_ptr<flixel::FlxSprite> sprTracker;

    void update(double elapsed) override;

    // Shows frame 0 (normal) or 1 (losing) of the current id; with no current animation the
    // frame stays as it is.
    void setFace(int frame);
};
