#pragma once

#include <array>

#include "display/FlxTypedGroup.h"
#include "input/FlxInput.h"
#include "input/InputEvent.h"
#include "math/FlxPoint.h"

namespace flixel {

class FlxBasic;
class FlxCamera;

// The mouse (FlxG::mouse). Like the keyboard, it takes the frame's events through
// handleEvent and commits them at update. Positions: the window position is turned into
// game-area pixels by the game object (windowToGame); a camera's world position then
// undoes that camera's place, zoom around its centre and rotation, and adds its scroll.
class FlxMouse {
public:
    static constexpr int BUTTON_COUNT = 3;
    enum Button { LEFT = 0, MIDDLE = 1, RIGHT = 2 };

    // Whether the pointer is shown over the game window.
    bool visible = true;

    void handleEvent(const InputEvent& event);
    void update();
    // Releases every button and clears the wheel; the position stays.
    void reset();
    // The rest of this frame sees no button, wheel or motion; buttons held stay held.
    void maskFrame();

    // World position on FlxG::camera.
    double x() const { return getWorldPosition().x; }
    double y() const { return getWorldPosition().y; }
    // Position in the game area, in game pixels, before any camera.
    double screenX() const { return gameX; }
    double screenY() const { return gameY; }
    // Signed wheel steps of this frame, positive away from the player.
    int wheel() const { return wheelSteps; }
    // Whether the pointer moved this frame.
    bool justMoved() const { return moved; }

    // The left button.
    bool pressed() const { return buttons[LEFT].pressed(); }
    bool justPressed() const { return buttons[LEFT].justPressed(); }
    bool justReleased() const { return buttons[LEFT].justReleased(); }
    const FlxInput& button(int index) const { return buttons[static_cast<size_t>(index)]; }

    // In the camera's world (null: FlxG::camera).
    FlxPoint getWorldPosition(const FlxCamera* camera = nullptr) const;
    // In the camera's own pixels before scrolling: world minus scroll.
    FlxPoint getScreenPosition(const FlxCamera* camera = nullptr) const;

    // Whether the pointer is over the object, or over any existing member of a group, in
    // the camera's world; scroll factors are honoured.
    bool overlaps(const FlxBasic& target, const FlxCamera* camera = nullptr) const;
    template <typename T>
    bool overlaps(const FlxTypedGroup<T>& group, const FlxCamera* camera = nullptr) const {
        for (const auto& member : group.members)
            if (member && member->exists && !member->isDestroyed() && overlaps(*member, camera)) return true;
        return false;
    }

private:
    std::array<FlxInput, BUTTON_COUNT> buttons{};
    double windowX = 0;
    double windowY = 0;
    double gameX = 0;
    double gameY = 0;
    double pendingWheel = 0;
    int wheelSteps = 0;
    bool pendingMove = false;
    bool moved = false;
};

} // namespace flixel
