#include "Section.h"

Section::Section(int steps) : lengthInSteps(steps), mustHitSection(true) {
    // The order the chart editor writes a section it made.
    keys.setAll({LENGTH_IN_STEPS, ALT_ANIM, TYPE_OF_SECTION, SECTION_NOTES, BPM, CHANGE_BPM, MUST_HIT_SECTION});
}

void Section::clearNotes() {
    sectionNotes.clear();
    heldEntries.clear();
    markSet(SECTION_NOTES);
}
