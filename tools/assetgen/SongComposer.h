#pragma once

#include "SongScore.h"
#include "SongPlan.h"

namespace assetgen {

// Turns a plan into a score: chords, sections with turns, and call-and-answer melodies.
class SongComposer {
public:
    static SongScore compose(const SongPlan& plan);
    static int scaleMidi(int keyRoot, bool minor, int degree);
};

} // namespace assetgen
