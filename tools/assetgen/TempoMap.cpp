/*
 * Adds up section lengths once into a table of start times, then answers lookups by adding the
 * steps into a section to its start.
 */
#include "TempoMap.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

TempoMap::TempoMap(std::vector<int> sectionBpm) : bpms(std::move(sectionBpm)) {
    double t = 0;
    for (int bpm : bpms) {
        sectionStartMs.push_back(t);
        // Same order of operations as the game's tempo map: steps x (60 / bpm x 1000 x 0.25).
        t += SECTION_STEPS * ((60.0 / bpm) * 1000.0 * 0.25);
    }
    // One extra entry holds the song's end: two sections at 100 bpm give 0, 2400, 4800.
    sectionStartMs.push_back(t);
}

int TempoMap::bpmAtSection(int section) const {
    if (bpms.empty()) return 100;
    return bpms[std::clamp(section, 0, static_cast<int>(bpms.size()) - 1)];
}

double TempoMap::msAtStep(double step) const {
    if (bpms.empty()) return step * 150.0;
    const int section = std::clamp(static_cast<int>(std::floor(step / SECTION_STEPS)), 0, sectionCount());
    // Past the end, section equals sectionCount() and picks the end time, while s stays on the
    // last tempo.
    const int s = std::min(section, sectionCount() - 1);
    const double base = section >= sectionCount() ? sectionStartMs[sectionCount()] : sectionStartMs[s];
    const double startStep = static_cast<double>(section) * SECTION_STEPS;
    return base + (step - startStep) * ((60.0 / bpms[s]) * 1000.0 * 0.25);
}

} // namespace assetgen
