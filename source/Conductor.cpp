/*
 * Keeps the song clock's shared state: the running tempo, the hit window and a table of tempo
 * changes built from a chart. mapBPMChanges fills the table and notes whether it is in time order,
 * lastChangeAt looks up the entry for a time, and stepAt counts steps from that entry with the
 * current stepCrochet. Building the table leaves the running tempo alone, and changeBPM leaves the
 * table alone.
 */
#include "Conductor.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "Settings.h"
#include "Song.h"
#include "util/Log.h"
#include "util/Std.h"

int Conductor::bpm = 100;
double Conductor::crochet = (60.0 / 100) * 1000;
double Conductor::stepCrochet = crochet / 4;
double Conductor::songPosition = 0;
int Conductor::safeFrames = 10;
// 10 frames are 166.67 ms, floored to 166, so timeScale starts at exactly 1.
double Conductor::safeZoneOffset = std::floor((10 / 60.0) * 1000);
double Conductor::timeScale = safeZoneOffset / 166;
std::vector<TempoChange> Conductor::bpmChangeMap;
bool Conductor::mapSorted = true;

void Conductor::changeBPM(int newBpm) {
    if (newBpm <= 0) return;
    bpm = newBpm;
    crochet = (60.0 / newBpm) * 1000;
    stepCrochet = crochet / 4;
}

void Conductor::recalculateTimings() {
    safeFrames = flixel::Std::int_(Settings::frames.get());
    safeZoneOffset = std::floor((safeFrames / 60.0) * 1000);
    timeScale = safeZoneOffset / 166;
}

double Conductor::mapBPMChanges(const Song& song) {
    bpmChangeMap.clear();
    // Chart numbers may be anything a double holds: whole parts saturate at the int range.
    int curBPM = flixel::Std::int_(song.bpm);
    int totalSteps = 0;
    double totalPos = 0;
    const size_t count = song.notes.size();
    for (size_t i = 0; i < count; ++i) {
        const Section& section = song.notes[i];
        // A section tempo that is not a positive whole number is ignored: the running tempo stays.
        int sectionBpm = flixel::Std::int_(section.bpm);
        // Compared unrounded: a section at 120.5 differs from a running 120 and adds an entry,
        // again with 120.
        if (section.changeBPM && section.bpm != curBPM && sectionBpm > 0) {
            curBPM = sectionBpm;
            // Pushed before this section's length is added, so the entry marks the section's
            // start.
            bpmChangeMap.push_back({totalSteps, totalPos, curBPM});
        }
        int deltaSteps = flixel::Std::int_(section.lengthInSteps);
        // The sum is made in double so that it cannot overflow int before the conversion limits
        // it.
        totalSteps = flixel::Std::int_(static_cast<double>(totalSteps) + deltaSteps);
        // 16 steps at 120 BPM add 16 * 125 = 2000 ms.
        if (curBPM > 0) totalPos += deltaSteps * ((60.0 / curBPM) * 1000 * 0.25);
    }
    // Negative section lengths in a broken chart can put times out of order.
    mapSorted = std::is_sorted(bpmChangeMap.begin(), bpmChangeMap.end(),
                               [](const TempoChange& a, const TempoChange& b) { return a.songTime < b.songTime; });
    std::ostringstream text;
    text << "[";
    for (size_t i = 0; i < bpmChangeMap.size(); ++i) {
        const TempoChange& c = bpmChangeMap[i];
        text << (i ? "," : "") << "{stepTime: " << c.stepTime << ", songTime: " << c.songTime << ", bpm: " << c.bpm
             << "}";
    }
    text << "]";
    FLX_TRACE("new BPM map BUDDY " + text.str());
    return totalPos;
}

TempoChange Conductor::lastChangeAt(double position, bool strict) {
    // The last qualifying entry in map order wins, also among entries sharing one time.
    auto qualifies = [&](const TempoChange& c) { return strict ? position > c.songTime : position >= c.songTime; };
    if (!mapSorted) {
        TempoChange last{0, 0, 0};
        for (const TempoChange& c : bpmChangeMap)
            if (qualifies(c)) last = c;
        return last;
    }
    // Needs all qualifying entries to come first, which time order ensures.
    auto it = std::partition_point(bpmChangeMap.begin(), bpmChangeMap.end(), qualifies);
    if (it == bpmChangeMap.begin()) return {0, 0, 0};
    return *(it - 1);
}

int Conductor::stepAt(double position, bool strict) {
    TempoChange change = lastChangeAt(position, strict);
    // With a change at step 64 and 8000 ms and steps of 125 ms, 8300 gives 64 + floor(2.4) = 66.
    // Floor also puts times just before 0 on step -1, where a plain cast would give 0.
    return change.stepTime + static_cast<int>(std::floor((position - change.songTime) / stepCrochet));
}
