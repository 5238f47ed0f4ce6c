/*
 * Builds a score in passes that lean on each other: tempo per section, then sections with level
 * and singer, then a chord every eight steps, then the melody turn by turn. The melody pass reads
 * the finished sections, chords and tempo map, so it has to come last. Between turns it carries
 * the opponent's latest phrase, which the player's turn echoes. One random stream feeds the
 * melody, so the order of the draws is part of the result. The plan's progression must not be
 * empty, since its size is used as a divisor.
 */
#include "SongComposer.h"

#include "Rng.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int TURN_SECTIONS = 2;
constexpr int CHORD_STEPS = 8;

// A rhythm cell fills one beat: onsets with lengths, in steps; weights per level 1..3.
struct Cell {
    // A weight is the number of times the cell is entered in the draw, with weight[0] for level 1;
    // 0 keeps it out. At level 1 the entries add up to 8, so a plain quarter note comes up in 3 of
    // 8 and sixteenths never do.
    std::vector<std::pair<int, int>> hits;
    int weight[3];
    bool fast; // has sixteenths
};

const std::vector<Cell>& cells() {
    // The first cell has a weight at each level and no sixteenths, so the draw in compose has
    // something to pick even when a fast song drops all the fast cells.
    static const std::vector<Cell> all{
        {{{0, 4}}, {3, 1, 1}, false},
        {{{0, 2}, {2, 2}}, {3, 4, 3}, false},
        {{{0, 3}, {3, 1}}, {0, 2, 1}, true},
        {{{0, 1}, {1, 1}, {2, 2}}, {0, 1, 2}, true},
        {{{0, 2}, {2, 1}, {3, 1}}, {0, 2, 2}, true},
        {{{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {0, 0, 1}, true},
        {{{2, 2}}, {1, 1, 0}, false},
        {{}, {1, 0, 0}, false},
    };
    return all;
}

int levelAt(const SongPlan& plan, int section) {
    int level = 1;
    // The last matching entry wins, so entries must be in ascending section order. With {0, 1},
    // {4, 2}, {14, 1}, section 5 gets level 2 and section 14 drops back to 1. Sections before the
    // first entry get level 1.
    for (const auto& [from, lvl] : plan.intensity)
        if (section >= from) level = lvl;
    return level;
}

} // namespace

int SongComposer::scaleMidi(int keyRoot, bool minor, int degree) {
    static const int majorScale[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minorScale[7] = {0, 2, 3, 5, 7, 8, 10};
    // floor, unlike integer division, rounds down for negative degrees, which keeps idx in 0..6.
    // Degree -1 in minor on 57 gives octave -1 and idx 6, so 57 - 12 + 10 = 55, the scale note
    // just below the tonic.
    const int octave = static_cast<int>(std::floor(degree / 7.0));
    const int idx = degree - octave * 7;
    return keyRoot + octave * 12 + (minor ? minorScale[idx] : majorScale[idx]);
}

SongScore SongComposer::compose(const SongPlan& plan) {
    SongScore score;
    score.name = plan.name;
    score.player2 = plan.player2;
    score.speed = plan.speed;
    score.style = plan.style;
    score.accents = plan.accents;
    score.risersTo = plan.risersTo;
    score.longRisers = plan.longRisers;
    score.opponentVoice = plan.opponentVoice;
    score.playerVoice = plan.playerVoice;

    int bpm = plan.bpm;
    for (int s = 0; s < plan.sections; ++s) {
        // A change holds until the next one, because bpm lives outside the section loop.
        for (const auto& [section, newBpm] : plan.tempoChanges)
            if (section == s) bpm = newBpm;
        score.sectionBpm.push_back(bpm);
    }
    score.tempo = TempoMap(score.sectionBpm);

    for (int s = 0; s < plan.sections; ++s) {
        ScoreSection sec;
        sec.intensity = levelAt(plan, s);
        sec.sung = std::find(plan.silentSections.begin(), plan.silentSections.end(), s) == plan.silentSections.end();
        // Turns of two sections: opponent first, then the player answers.
        sec.mustHit = ((s / TURN_SECTIONS) % 2) == 1;
        for (const auto& [from, to] : plan.altSections)
            if (s >= from && s <= to && !sec.mustHit) sec.altAnim = true;
        score.sections.push_back(sec);
    }

    // Chords repeat with every turn, so an answer fits under the same harmony as its call.
    const int chordsPerTurn = TURN_SECTIONS * TempoMap::SECTION_STEPS / CHORD_STEPS;
    for (int step = 0; step < score.totalSteps(); step += CHORD_STEPS) {
        const int idx = (step / CHORD_STEPS) % chordsPerTurn;
        const int degree = plan.progression[idx % plan.progression.size()];
        ScoreChord chord;
        chord.step = step;
        chord.length = CHORD_STEPS;
        chord.root = scaleMidi(plan.keyRoot - 12, plan.minor, degree);
        // The chord's quality follows from the scale. In minor on 57, degree 5 has its root at 45
        // + 8 = 53 and its third at degree 7, which is 57; the gap of 4 makes it major.
        const int third = scaleMidi(plan.keyRoot - 12, plan.minor, degree + 2) - chord.root;
        chord.minor = third == 3;
        score.chords.push_back(chord);
    }

    // The name is mixed in so that songs sharing a seed number still differ. Adding, removing or
    // reordering a draw below changes the rest of the song's melody.
    Rng rng(plan.seed * 7919ull + Rng::hashName(plan.name));
    const int turnSteps = TURN_SECTIONS * TempoMap::SECTION_STEPS;
    // An odd last section belongs to no full turn: it gets chords but no melody.
    const int turns = plan.sections / TURN_SECTIONS;
    std::vector<ScoreNote> call;
    for (int turn = 0; turn < turns; ++turn) {
        const int firstSection = turn * TURN_SECTIONS;
        const ScoreSection& sec = score.sections[firstSection];
        const int base = turn * turnSteps;
        const bool playerTurn = sec.mustHit;
        // The first section speaks for the whole turn. The call is dropped so that a later answer
        // cannot echo a phrase from before the gap, which the shift of one turn would put at the
        // wrong steps.
        if (!sec.sung || sec.intensity == 0) {
            call.clear();
            continue;
        }
        std::vector<ScoreNote> phrase;
        if (playerTurn && !call.empty()) {
            // The answer echoes the call, with its last note moved to another chord tone.
            phrase = call;
            for (ScoreNote& n : phrase) {
                n.step += turnSteps;
                n.player = true;
            }
            if (!phrase.empty() && rng.chance(0.6)) {
                ScoreNote& last = phrase.back();
                last.midi += (rng.chance(0.5) ? 3 : -4);
                // The shift is at least 1 and less than 4, so the moved note always changes lane.
                last.lane = (last.lane + 1 + rng.intRange(0, 2)) % 4;
            }
        } else {
            const int level = sec.intensity;
            const bool fastSong = score.tempo.bpmAtSection(firstSection) >= 170;
            int degree = rng.intRange(2, 5);
            int lastLane = -1;
            for (int beat = 0; beat < turnSteps / 4; ++beat) {
                const int beatStep = base + beat * 4;
                const bool lastBeat = beat == turnSteps / 4 - 1;
                // A turn has 8 beats. Beat 6 holds a note of 8 steps, which also fills beat 7, so
                // the last beat adds no notes, though its cell is still drawn and uses up random
                // numbers.
                const bool breath = beat == turnSteps / 4 - 2;
                std::vector<const Cell*> options;
                for (const Cell& c : cells()) {
                    // Fast songs keep to eighths, with a rare run of sixteenths.
                    if (fastSong && c.fast && !rng.chance(0.12)) continue;
                    for (int k = 0; k < c.weight[std::clamp(level, 1, 3) - 1]; ++k) options.push_back(&c);
                }
                const Cell* cell = options[rng.next() % options.size()];
                if (lastBeat) continue;
                std::vector<std::pair<int, int>> hits = cell->hits;
                // The phrase ends on a long note that the chart turns into a sustain.
                if (breath) hits = {{0, 8}};
                for (const auto& [offset, len] : hits) {
                    const int step = beatStep + offset;
                    const ScoreChord& chord = score.chords[std::min<size_t>(step / CHORD_STEPS, score.chords.size() - 1)];
                    const int move = rng.intRange(-2, 2);
                    // A move of 0 becomes 1, so the tune repeats a pitch only when the clamp holds
                    // it at an end of the range. The chord fitting below may lift the degree past
                    // 9; the next hit's clamp brings it back.
                    degree = std::clamp(degree + (move == 0 ? 1 : move), -1, 9);
                    int midi = scaleMidi(plan.keyRoot, plan.minor, degree);
                    // Looks up to two scale steps higher for a chord tone. In C major on 60 over a
                    // chord rooted at 48, degree 3 is 65, which is 5 above the root and no chord
                    // tone; one step up is 67, a fifth, so degree becomes 4. If neither step fits,
                    // the note stays.
                    if (offset == 0) {
                        // Strong beats land on a tone of the chord.
                        const int pc = ((midi - chord.root) % 12 + 12) % 12;
                        const int third = chord.minor ? 3 : 4;
                        if (pc != 0 && pc != third && pc != 7) {
                            for (int d = 1; d < 3; ++d) {
                                const int up = scaleMidi(plan.keyRoot, plan.minor, degree + d);
                                const int upc = ((up - chord.root) % 12 + 12) % 12;
                                if (upc == 0 || upc == third || upc == 7) {
                                    degree += d;
                                    midi = up;
                                    break;
                                }
                            }
                        }
                    }
                    ScoreNote n;
                    n.step = step;
                    n.length = len;
                    n.midi = midi;
                    // Lanes follow the degree, and adding 4 keeps negative ones in range: degree
                    // -1 gives lane 3. A repeated lane jumps two over half the time, to break up
                    // runs on one key.
                    int lane = ((degree % 4) + 4) % 4;
                    if (lane == lastLane && rng.chance(0.5)) lane = (lane + 2) % 4;
                    lastLane = lane;
                    n.lane = lane;
                    n.player = false;
                    phrase.push_back(n);
                }
            }
            for (ScoreNote& n : phrase) n.player = playerTurn;
            if (!playerTurn) call = phrase;
        }
        // Difficulty tiers: beats in every chart, eighths from normal up, sixteenths only on hard.
        int eighthCount = 0;
        for (ScoreNote& n : phrase) {
            if (n.step % 4 == 0 || n.length >= 4) n.tier = 0;
            else if (n.step % 2 == 0) n.tier = 1;
            else n.tier = 2;
            // The count only advances on tier 1 notes, so inAlt takes the first, third, fifth
            // eighth of a turn and so on, along with all of tier 0 and none of tier 2.
            n.inAlt = n.tier == 0 || (n.tier == 1 && (eighthCount++ % 2 == 0));
        }
        score.notes.insert(score.notes.end(), phrase.begin(), phrase.end());
        if (playerTurn) call.clear();
    }
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const ScoreNote& a, const ScoreNote& b) { return a.step < b.step; });
    return score;
}

} // namespace assetgen
