/*
 * Stores one float vector per channel, each exactly count samples long, and mixes, measures and
 * processes them in place.
 */
#include "AudioBuffer.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Negative lengths become empty buffers and part frames are dropped. The vectors are sized from
// count, so count must stay declared before data.
AudioBuffer::AudioBuffer(int channels, double seconds)
    : chans(channels), count(static_cast<size_t>(std::max(0.0, seconds) * RATE)),
      data(channels, std::vector<float>(count, 0.0f)) {}

void AudioBuffer::mix(const AudioBuffer& other, float gain) {
    const size_t n = std::min(count, other.count);
    for (int c = 0; c < chans; ++c) {
        // A mono source feeds every channel here; a mono target takes only the source's first
        // channel.
        const float* src = other.data[std::min(c, other.chans - 1)].data();
        float* dst = data[c].data();
        for (size_t i = 0; i < n; ++i) dst[i] += src[i] * gain;
    }
}

float AudioBuffer::peak() const {
    float p = 0;
    for (const auto& ch : data)
        for (float v : ch) p = std::max(p, std::fabs(v));
    return p;
}

void AudioBuffer::scale(float k) {
    for (auto& ch : data)
        for (float& v : ch) v *= k;
}

void AudioBuffer::normalize(float targetPeak) {
    const float p = peak();
    // Near-silent buffers stay untouched, which avoids dividing by zero.
    if (p > 1e-9f) scale(std::min(targetPeak, 1.0f) / p);
}

void AudioBuffer::fadeOut(double seconds) {
    const size_t n = std::min(count, static_cast<size_t>(seconds * RATE));
    // With n = 4 the factors are 1, 0.75, 0.5 and 0.25.
    for (auto& ch : data)
        for (size_t i = 0; i < n; ++i) ch[count - n + i] *= 1.0f - static_cast<float>(i) / static_cast<float>(n);
}

void AudioBuffer::echo(double delaySeconds, float feedback, float wet) {
    const size_t d = static_cast<size_t>(delaySeconds * RATE);
    if (d == 0 || d >= count) return;
    for (int c = 0; c < chans; ++c) {
        std::vector<float> tail(count, 0.0f);
        const float* dry = data[c].data();
        // Reading back from tail makes echoes repeat: an impulse of 1 with feedback 0.5 returns as
        // 0.5, then 0.25.
        for (size_t i = d; i < count; ++i) tail[i] = (dry[i - d] + tail[i - d]) * feedback;
        float* dst = data[c].data();
        for (size_t i = 0; i < count; ++i) dst[i] += tail[i] * wet;
    }
}

} // namespace assetgen
