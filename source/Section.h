#pragma once

#include <vector>

#include "SectionNote.h"

// A chart section. Loaded charts keep what the file holds: a missing key reads as
// 0 / false / no notes; a section made in code gets 16 steps and mustHitSection true.
class Section {
public:
    Section() = default;
    explicit Section(int lengthInSteps) : lengthInSteps(lengthInSteps), mustHitSection(true) {}

    std::vector<SectionNote> sectionNotes;
    double lengthInSteps = 0;
    double typeOfSection = 0;
    bool mustHitSection = false;
    double bpm = 0;
    bool changeBPM = false;
    bool altAnim = false;
};
