#pragma once

#include <cstddef>
#include <vector>

namespace assetgen {

// Float PCM, one or two channels, 44100 Hz.
class AudioBuffer {
public:
    static constexpr int RATE = 44100;

    AudioBuffer(int channels, double seconds);

    int channels() const { return chans; }
    size_t frames() const { return count; }
    double seconds() const { return static_cast<double>(count) / RATE; }

    float* channel(int c) { return data[c].data(); }
    const float* channel(int c) const { return data[c].data(); }

    // Adds a mono sample with constant-power pan (-1 left .. 1 right).
    void add(size_t frame, float value, float pan = 0.0f) {
        if (frame >= count) return;
        if (chans == 1) {
            data[0][frame] += value;
        } else {
            data[0][frame] += value * (pan <= 0 ? 1.0f : 1.0f - pan);
            data[1][frame] += value * (pan >= 0 ? 1.0f : 1.0f + pan);
        }
    }
    void mix(const AudioBuffer& other, float gain);
    float peak() const;
    void scale(float k);
    // Scales so the loudest sample sits at the target peak (never above 1).
    void normalize(float targetPeak);
    void fadeOut(double seconds);
    // Feedback echo on every channel, for a bit of space.
    void echo(double delaySeconds, float feedback, float wet);

private:
    int chans;
    size_t count;
    std::vector<std::vector<float>> data;
};

} // namespace assetgen
