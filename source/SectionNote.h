#pragma once

// One note of a chart section: [time ms, note data 0-7, sustain ms].
struct SectionNote {
    double strumTime = 0;
    // data % 4 is the lane; above 3 the note belongs to the side mustHitSection does not name.
    double noteData = 0;
    double sustainLength = 0;
};
