#pragma once

namespace flixel {

// Placeholder until its module lands: the save object (FlxG::save).
class FlxSave {
public:
};

} // namespace flixel
