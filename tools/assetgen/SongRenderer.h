#pragma once

#include "AudioBuffer.h"
#include "SongScore.h"
#include "Timbre.h"

namespace assetgen {

// Plays a score through the synthesizer: the backing band ("Inst") and the sung melody ("Voices").
class SongRenderer {
public:
    static AudioBuffer renderInst(const SongScore& score, bool withLead = false);
    static AudioBuffer renderVoices(const SongScore& score);
    static Timbre voiceTimbre(int voice);
    static int voiceTranspose(int voice);
};

} // namespace assetgen
