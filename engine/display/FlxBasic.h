#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace flixel {

class FlxCamera;

// The root of every game object: flags, cameras, the update/draw/destroy life cycle.
// Objects are shared: a group and the screen that made them may both hold one, and a
// destroyed object stays valid memory until the last holder lets go, so a walk over a
// group never touches freed memory.
class FlxBasic : public std::enable_shared_from_this<FlxBasic> {
public:
    FlxBasic() = default;
    virtual ~FlxBasic() = default;
    FlxBasic(const FlxBasic&) = delete;
    FlxBasic& operator=(const FlxBasic&) = delete;

    int ID = -1;
    // false: drawn but not updated
    bool active = true;
    bool visible = true;
    bool alive = true;
    // false: neither updated nor drawn
    bool exists = true;

    virtual void update(double elapsed);
    virtual void draw();
    // alive = exists = false
    virtual void kill();
    virtual void revive();
    // Frees what the object holds; the object is skipped by every later update and draw.
    virtual void destroy();
    bool isDestroyed() const { return destroyed; }

    // Own camera list; empty means FlxCamera::defaultCameras.
    std::vector<std::shared_ptr<FlxCamera>> cameras;
    const std::vector<std::shared_ptr<FlxCamera>>& getCameras() const;
    // Groups pass the list on to their members.
    virtual void setCameras(const std::vector<std::shared_ptr<FlxCamera>>& list) { cameras = list; }

    // Calls visit on each member of a group (in member order, holes skipped); nothing for an
    // object that holds no others. For walks over a whole screen (tools, tests).
    virtual void forEachChild(const std::function<void(FlxBasic&)>& visit) { (void)visit; }

    // Numeric properties by name, for tweens and scripts ("x", "alpha", "scale.x" ...).
    virtual bool getProperty(std::string_view name, double& out) const;
    virtual bool setProperty(std::string_view name, double value);

    // Whether update and draw should visit this object at all.
    bool canUpdate() const { return exists && active && !destroyed; }
    bool canDraw() const { return exists && visible && !destroyed; }

protected:
    bool destroyed = false;
};

} // namespace flixel
