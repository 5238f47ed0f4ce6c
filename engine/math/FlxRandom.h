#pragma once

namespace flixel {

// Placeholder until its module lands: seedable random numbers (FlxG::random).
class FlxRandom {
public:
};

} // namespace flixel
