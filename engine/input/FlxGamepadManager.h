#pragma once

#include <memory>
#include <vector>

#include "input/FlxGamepad.h"
#include "input/InputEvent.h"

namespace flixel {

// The connected gamepads (FlxG::gamepads). A pad gets the lowest free id when it connects
// and keeps it until it disconnects, so with two pads and the first unplugged the count is 1
// while getByID(0) is null. Pointers handed out stay valid until their pad disconnects.
class FlxGamepadManager {
public:
    void handleEvent(const InputEvent& event);
    void update();
    // Forgets every pad state (not the pads themselves).
    void reset();
    // Drops every pad, as if all were unplugged.
    void clear();

    int numActiveGamepads() const;
    // Null when no pad has that id.
    FlxGamepad* getByID(int id) const;
    FlxGamepad* getByInstance(int instanceId) const;
    // The connected pad with the lowest id; null when none.
    FlxGamepad* firstActive() const;
    // The pad that last had a button pressed or a stick pushed; null when none or unplugged.
    FlxGamepad* lastActive() const { return last; }

private:
    std::vector<std::unique_ptr<FlxGamepad>> slots;
    FlxGamepad* last = nullptr;
};

} // namespace flixel
