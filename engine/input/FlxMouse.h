#pragma once

namespace flixel {

// Placeholder until its module lands: mouse state (FlxG::mouse).
class FlxMouse {
public:
};

} // namespace flixel
