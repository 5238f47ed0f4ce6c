#pragma once

#include "AudioBuffer.h"

#include <string>
#include <vector>

namespace assetgen {

// Every short sound of the game, synthesized; keys are the names under sounds/ (or music/ for the jingles).
class SoundEffects {
public:
    struct Effect {
        std::string key;
        bool shared;  // play-screen sounds live in the shared library, menu sounds in preload
    };
    static std::vector<Effect> all();
    static AudioBuffer render(const std::string& key);
    // Retry jingles, played as one-shot sounds from music/.
    static AudioBuffer gameOverEnd(bool pixel);
};

} // namespace assetgen
