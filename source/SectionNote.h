#pragma once

#include <cstdint>
#include <string>

// One note of a chart section: [time ms, note data 0-7, sustain ms].
struct SectionNote {
    SectionNote() = default;
    SectionNote(double time, double data, double sustain = 0) : strumTime(time), noteData(data), sustainLength(sustain) {}

    double strumTime = 0;
    // data % 4 is the lane; above 3 the note belongs to the side mustHitSection does not name.
    double noteData = 0;
    double sustainLength = 0;
    // The entry as its file wrote it (JSON) when that was not three numbers: two elements,
    // more than three, a sustain that is not a number. Written back with the numbers above
    // in their places; empty for a plain entry.
    std::string raw;
    // The chart editor's handle on this entry (0 until it takes one); copies are new entries.
    uint64_t id = 0;

    // Whether the entry has a numeric sustain element to lengthen.
    bool hasSustain() const;
};
