#pragma once

#include <vector>

namespace assetgen {

// Song time of every step, from the tempo of each 16-step section (the same rule the game's clock uses).
class TempoMap {
public:
    static constexpr int SECTION_STEPS = 16;

    TempoMap() = default;
    explicit TempoMap(std::vector<int> sectionBpm);

    int sectionCount() const { return static_cast<int>(bpms.size()); }
    int bpmAtSection(int section) const;
    int bpmAtStep(double step) const { return bpmAtSection(static_cast<int>(step) / SECTION_STEPS); }
    double stepMs(double step) const { return 15000.0 / bpmAtStep(step); }
    // Milliseconds from the song start at a (possibly fractional) step; steps past the end use the last tempo.
    double msAtStep(double step) const;
    double secondsAtStep(double step) const { return msAtStep(step) / 1000.0; }
    double totalMs() const { return msAtStep(static_cast<double>(sectionCount()) * SECTION_STEPS); }

private:
    std::vector<int> bpms;
    std::vector<double> sectionStartMs;
};

} // namespace assetgen
