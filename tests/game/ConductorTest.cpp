#include <gtest/gtest.h>

#include <limits>

#include "Conductor.h"
#include "Song.h"

namespace {
Section section(int steps, bool change = false, double bpm = 0) {
    Section s(steps);
    s.changeBPM = change;
    s.bpm = bpm;
    return s;
}
} // namespace

TEST(Conductor, ChangeBpmDerivesBeatAndStep) {
    Conductor::changeBPM(150);
    EXPECT_DOUBLE_EQ(Conductor::crochet, 400);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 100);
    Conductor::changeBPM(102);
    EXPECT_NEAR(Conductor::crochet, 588.235, 1e-3);
    // A tempo that is not above 0 is ignored.
    Conductor::changeBPM(0);
    EXPECT_EQ(Conductor::bpm, 102);
}

TEST(Conductor, TempoMapExample) {
    Song song("x", {section(16), section(16, true, 150), section(16, true, 150), section(16, true, 120)}, 100);
    Conductor::mapBPMChanges(song);
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 16);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, 2400);
    EXPECT_EQ(Conductor::bpmChangeMap[0].bpm, 150);
    EXPECT_EQ(Conductor::bpmChangeMap[1].stepTime, 48);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[1].songTime, 5600);
    EXPECT_EQ(Conductor::bpmChangeMap[1].bpm, 120);
    Conductor::changeBPM(150);
    EXPECT_EQ(Conductor::stepAt(5000), 42);
}

TEST(Conductor, TempoMapEdgeCases) {
    // No changes: empty map.
    Conductor::mapBPMChanges(Song("x", {section(16), section(16)}, 100));
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
    // 150.5 against 150 differs and adds an entry with the whole part.
    Conductor::mapBPMChanges(Song("x", {section(16, true, 150.5)}, 150));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].bpm, 150);
    // A section tempo of 0 is ignored; the next section's change still counts.
    Conductor::mapBPMChanges(Song("x", {section(16, true, 0), section(16, true, 200)}, 100));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].bpm, 200);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, 2400);
}

TEST(Conductor, OutOfRangeChartNumbersSaturate) {
    const int MAX = std::numeric_limits<int>::max(), MIN = std::numeric_limits<int>::min();
    auto steps = [](double length, bool change = false, double bpm = 0) {
        Section s = section(0, change, bpm);
        s.lengthInSteps = length;
        return s;
    };
    // Lengths beyond the int range count as its limits, and the running total stays inside it.
    Conductor::mapBPMChanges(Song("x", {steps(1e308), steps(1e308), steps(16, true, 1e308), steps(-1e308),
                                        steps(-1e308), steps(16, true, 150)},
                                  100));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, MAX);
    EXPECT_EQ(Conductor::bpmChangeMap[0].bpm, MAX);
    EXPECT_EQ(Conductor::bpmChangeMap[1].stepTime, MIN);
    EXPECT_EQ(Conductor::bpmChangeMap[1].bpm, 150);
    // Tempos beyond the range are its limits; one below 0 is ignored.
    Conductor::mapBPMChanges(Song("x", {steps(16, true, 1e300), steps(16, true, -1e300)}, 1e308));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 0);
    EXPECT_EQ(Conductor::bpmChangeMap[0].bpm, MAX);
}

TEST(Conductor, StepLookupScreensAndOverlays) {
    // A zero-length section's change shares step 16 and 2400 ms with the next section's.
    Conductor::mapBPMChanges(Song("x", {section(16), section(0, true, 200), section(16, true, 50)}, 100));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    Conductor::changeBPM(50);
    TempoChange screen = Conductor::lastChangeAt(2400);
    EXPECT_EQ(screen.bpm, 50);  // the later of two entries with one time
    TempoChange overlay = Conductor::lastChangeAt(2400, true);
    EXPECT_EQ(overlay.bpm, 0);  // strictly before: the zero entry
    Conductor::bpmChangeMap.clear();
    Conductor::mapBPMChanges(Song("x", {}, 100));
    Conductor::changeBPM(100);
    struct Case {
        double pos;
        int step;
    };
    for (Case c : {Case{-300, -2}, Case{0, 0}, Case{149, 0}, Case{150, 1}, Case{1000, 6}})
        EXPECT_EQ(Conductor::stepAt(c.pos), c.step) << c.pos;
}
