#pragma once

#include "display/FlxBasic.h"
#include "math/FlxAxes.h"
#include "math/FlxPoint.h"
#include "math/FlxRect.h"

namespace flixel {

// A positioned object with a hitbox, motion and a scroll factor; also a camera target.
class FlxObject : public FlxBasic {
public:
    FlxObject(double x = 0, double y = 0, double width = 0, double height = 0);

    double x = 0;
    double y = 0;
    // The hitbox, in game pixels.
    double width = 0;
    double height = 0;
    // Degrees, clockwise.
    double angle = 0;
    double angularVelocity = 0;
    // Motion in px/s and px/s², integrated by update while moves is set.
    bool moves = true;
    FlxPoint velocity;
    FlxPoint acceleration;
    FlxPoint drag;
    FlxPoint maxVelocity{10000, 10000};
    // 1 moves with the camera, 0 stays fixed on screen.
    FlxPoint scrollFactor{1, 1};

    void update(double elapsed) override;

    virtual void setPosition(double px = 0, double py = 0);
    FlxPoint getPosition() const { return {x, y}; }
    // Centre of the hitbox in world coordinates.
    FlxPoint getMidpoint() const;
    // Position on the given camera (the first default camera when null), scroll applied.
    FlxPoint getScreenPosition(const FlxCamera* camera = nullptr) const;
    // Centres the hitbox in the game area on the given axes.
    FlxObject& screenCenter(FlxAxes axes = FlxAxes::XY);

    // World-space hit tests, in the given camera's world (the default camera when null).
    virtual bool overlapsPoint(const FlxPoint& point, bool inScreenSpace = false,
                               const FlxCamera* camera = nullptr) const;
    bool overlaps(const FlxObject& other) const;

    bool getProperty(std::string_view name, double& out) const override;
    bool setProperty(std::string_view name, double value) override;
};

} // namespace flixel
