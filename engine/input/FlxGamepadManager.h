#pragma once

namespace flixel {

// Placeholder until its module lands: gamepads (FlxG::gamepads).
class FlxGamepadManager {
public:
};

} // namespace flixel
