#pragma once

#include <string>
#include <vector>

#include "RecordKeys.h"
#include "SectionNote.h"

// A chart section. Loaded charts keep what the file holds: a missing key reads as
// 0 / false / no notes; a section made in code gets 16 steps and mustHitSection true.
class Section {
public:
    // Known keys, for `keys`.
    enum Key : uint32_t { SECTION_NOTES, LENGTH_IN_STEPS, TYPE_OF_SECTION, MUST_HIT_SECTION, BPM, CHANGE_BPM, ALT_ANIM };

    // An entry of "sectionNotes" that is no note at all (a text, an entry whose time or note
    // data is not a number), kept to be written back before note entry `before`.
    struct HeldEntry {
        size_t before = 0;
        std::string json;
    };

    Section() = default;
    explicit Section(int lengthInSteps);

    std::vector<SectionNote> sectionNotes;
    double lengthInSteps = 0;
    double typeOfSection = 0;
    bool mustHitSection = false;
    double bpm = 0;
    bool changeBPM = false;
    bool altAnim = false;

    RecordKeys keys;
    std::vector<HeldEntry> heldEntries;
    // The file's value when it was not an object (written back while the section is untouched).
    std::string rawValue;

    // A field the editor changed: the key is written from now on.
    void markSet(Key key) { keys.markSet(key); }
    // Empties the note list, held entries included.
    void clearNotes();
};
