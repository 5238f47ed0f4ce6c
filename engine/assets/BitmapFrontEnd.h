#pragma once

namespace flixel {

// Placeholder until its module lands: the graphics cache (FlxG::bitmap).
class BitmapFrontEnd {
public:
};

} // namespace flixel
