/*
 * Turns a score into the JSON text of one chart. write goes through the sections in order and
 * moves a single cursor through the notes, so the notes must be sorted by step. Each note passes
 * the difficulty filter, then becomes a triple of time, data and sustain in its section.
 */
#include "ChartWriter.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace assetgen {

namespace {
// Hard keeps everything and Normal drops tiers above 1, while Alt ignores the tier and follows the
// note's own flag.
bool keeps(const ScoreNote& n, ChartWriter::Difficulty d) {
    switch (d) {
    case ChartWriter::Difficulty::Hard: return true;
    case ChartWriter::Difficulty::Normal: return n.tier <= 1;
    case ChartWriter::Difficulty::Alt: return n.inAlt;
    }
    return true;
}

// Milliseconds rounded to a thousandth, so the file stays readable.
double roundMs(double ms) { return std::round(ms * 1000.0) / 1000.0; }
} // namespace

std::string ChartWriter::write(const SongScore& score, Difficulty difficulty) {
    using json = nlohmann::ordered_json;
    const TempoMap& tm = score.tempo;
    json notes = json::array();
    size_t next = 0;
    int runningBpm = score.sectionBpm.empty() ? 100 : score.sectionBpm[0];
    for (size_t s = 0; s < score.sections.size(); ++s) {
        const ScoreSection& sec = score.sections[s];
        // Shares its index with sections, so sectionBpm needs an entry for each section.
        const int sectionBpm = score.sectionBpm[s];
        json sectionNotes = json::array();
        const int endStep = static_cast<int>(s + 1) * TempoMap::SECTION_STEPS;
        while (next < score.notes.size() && score.notes[next].step < endStep) {
            // The cursor moves before the filter runs; otherwise a rejected note would be met
            // again forever.
            const ScoreNote& n = score.notes[next++];
            if (!keeps(n, difficulty)) continue;
            // Data 0-3 is the side the section names; the other side adds 4.
            const bool sideOfSection = n.player == sec.mustHit;
            // With mustHit true, a player note in lane 2 stays 2 and an opponent note in lane 2
            // becomes 6.
            const int data = n.lane + (sideOfSection ? 0 : 4);
            double sustain = 0;
            // Notes under 3 steps are taps. Longer ones end a step early: length 4 at step 8 holds
            // from step 8 to 11.
            if (n.length >= 3) {
                const double endMs = tm.msAtStep(n.step + n.length - 1);
                sustain = roundMs(endMs - tm.msAtStep(n.step));
                if (difficulty == Difficulty::Alt && n.length < 6) sustain = 0;
            }
            sectionNotes.push_back(json::array({roundMs(tm.msAtStep(n.step)), data, sustain}));
        }
        json section;
        section["sectionNotes"] = sectionNotes;
        section["lengthInSteps"] = TempoMap::SECTION_STEPS;
        section["typeOfSection"] = 0;
        section["mustHitSection"] = sec.mustHit;
        section["bpm"] = sectionBpm;
        // Tempos 100, 100, 120, 120 give false, false, true, false.
        section["changeBPM"] = sectionBpm != runningBpm;
        section["altAnim"] = sec.altAnim;
        runningBpm = sectionBpm;
        // Sections without notes are written too, so positions in the chart match the score.
        notes.push_back(section);
    }
    json song;
    song["song"] = score.name;
    song["notes"] = notes;
    song["bpm"] = score.sectionBpm.empty() ? 100 : score.sectionBpm[0];
    song["needsVoices"] = true;
    song["speed"] = score.speed;
    song["player1"] = score.player1;
    song["player2"] = score.player2;
    song["validScore"] = true;
    json root;
    root["song"] = song;
    return root.dump() + "\n";
}

} // namespace assetgen
