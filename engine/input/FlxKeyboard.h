#pragma once

namespace flixel {

// Placeholder until its module lands: keyboard state (FlxG::keys).
class FlxKeyboard {
public:
};

} // namespace flixel
