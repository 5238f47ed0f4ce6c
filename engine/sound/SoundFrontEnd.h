#pragma once

namespace flixel {

// Placeholder until its module lands: sound and music (FlxG::sound).
class SoundFrontEnd {
public:
};

} // namespace flixel
