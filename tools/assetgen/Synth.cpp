/*
 * Synthesises pitched notes, drum hits and noise sweeps one sample at a time into an AudioBuffer.
 * Each voice converts its start time to a frame, then loops over its length, building a raw signal
 * from a phase accumulator, hashed noise or both, shaping it with an envelope and in most voices a
 * filter, and passing it to out.add. Phases and filter memory are locals, and noise depends only
 * on a counter, so the same arguments produce the same samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

constexpr double TWO_PI = 6.283185307179586;

// Deterministic white noise from a sample counter.
float noiseAt(uint32_t n) {
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    // The low 31 bits map to -1..1: 0 gives 1.0 and 0x7fffffff gives about -1.0.
    return 1.0f - static_cast<float>(n & 0x7fffffffu) / 1073741824.0f;
}

// Correction that rounds off a unit-phase step at the wrap, where t is the phase in 0..1 and dt
// the phase advance per sample. It runs from -1 at t = 0 to 0 at t = dt, and from 0 at 1 - dt up
// to 1 just before the wrap. Subtracted from a saw, it makes both sides of the jump meet at 0.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Second-order filter whose z1 and z2 carry history between samples, so each signal needs its own
// instance. The default coefficients pass input through unchanged.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    // Dividing by a0 here lets run() skip that division. q must be non-zero.
    static Biquad bandPass(double freq, double q) {
        Biquad f;
        const double w = TWO_PI * freq / AudioBuffer::RATE;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        f.b0 = alpha / a0;
        f.b1 = 0;
        f.b2 = -alpha / a0;
        f.a1 = -2 * std::cos(w) / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    static Biquad highPass(double freq, double q) {
        Biquad f;
        const double w = TWO_PI * freq / AudioBuffer::RATE;
        const double alpha = std::sin(w) / (2 * q);
        const double cs = std::cos(w);
        const double a0 = 1 + alpha;
        // The three b coefficients sum to zero, so a constant input is filtered out.
        f.b0 = (1 + cs) / 2 / a0;
        f.b1 = -(1 + cs) / a0;
        f.b2 = (1 + cs) / 2 / a0;
        f.a1 = -2 * cs / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    double run(double x) {
        const double y = b0 * x + z1;
        // Uses the previous sample's z2, so it must come before z2 is overwritten.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Negative times clamp to frame 0, since converting a negative double to size_t is undefined;
// fractions of a frame are dropped.
size_t toFrame(double t) { return static_cast<size_t>(std::max(0.0, t) * AudioBuffer::RATE); }

} // namespace

// Equal temperament around note 69: 69 gives 440 Hz, 81 gives 880 Hz, and fractional notes work
// too.
double Synth::midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void Synth::note(AudioBuffer& out, double start, double duration, double freq, const Timbre& tb, float gain,
                 float pan) {
    const double rate = AudioBuffer::RATE;
    const double total = duration + tb.release;
    const size_t first = toFrame(start);
    const size_t n = static_cast<size_t>(total * rate);
    // The second oscillator starts at a different phase so the detuned pair does not begin in
    // step.
    double phase1 = 0, phase2 = 0.37, lp = 0;
    // The 50 Hz floor keeps the coefficients usable when a formant is unset; such a filter is
    // never run.
    Biquad f1 = Biquad::bandPass(std::max(50.0f, tb.formant1), tb.formantQ);
    Biquad f2 = Biquad::bandPass(std::max(50.0f, tb.formant2), tb.formantQ);
    const bool formants = tb.formant1 > 0;
    const double detune = std::pow(2.0, tb.detuneCents / 1200.0);
    // One-pole smoothing factor, computed once for timbres whose cutoff does not move. The cap at
    // 0.45 of the rate keeps the cutoff below half the sample rate.
    const double fixedK = 1.0 - std::exp(-TWO_PI * std::min<double>(tb.cutoff, rate * 0.45) / rate);
    for (size_t i = 0; i < n; ++i) {
        const double t = i / rate;
        // Envelope: attack, decay to sustain, release after the held duration.
        double env;
        if (t < tb.attack) env = t / std::max(1e-4f, tb.attack);
        else if (t < tb.attack + tb.decay) env = 1.0 - (1.0 - tb.sustain) * (t - tb.attack) / std::max(1e-4f, tb.decay);
        else env = tb.sustain;
        // Release scales the running envelope rather than a frozen level, so a note released
        // during its attack still follows that curve underneath. With sustain 0.5 and release 0.2,
        // the level 0.1 s after the hold is 0.25.
        if (t > duration) {
            const double held = env;
            env = held * std::max(0.0, 1.0 - (t - duration) / std::max(1e-4f, tb.release));
        }
        // The duration test matters because the envelope is also 0 on the first attack sample,
        // which must not end the note.
        if (env <= 0 && t > duration) break;

        double semis = 0;
        // Starts glideSemitones away from the target and closes linearly, reaching it at
        // glideTime.
        if (tb.glideSemitones != 0 && t < tb.glideTime) semis += tb.glideSemitones * (1.0 - t / tb.glideTime);
        // Vibrato fades in over a quarter second once its delay has passed.
        if (tb.vibratoDepth > 0 && t > tb.vibratoDelay)
            semis += tb.vibratoDepth * std::min(1.0, (t - tb.vibratoDelay) * 4) * std::sin(TWO_PI * tb.vibratoRate * t);
        semis -= tb.pitchDrop * t;
        const double f = semis == 0 ? freq : freq * std::pow(2.0, semis / 12.0);
        const double dt1 = f / rate, dt2 = f * detune / rate;

        auto osc = [&](double ph, double dt) {
            double v = 0;
            if (tb.sine > 0) v += tb.sine * std::sin(TWO_PI * ph);
            if (tb.saw > 0) v += tb.saw * ((2.0 * ph - 1.0) - polyBlep(ph, dt));
            if (tb.square > 0) {
                double sq = ph < tb.pulseWidth ? 1.0 : -1.0;
                sq += polyBlep(ph, dt);
                // Shifts the phase so the falling edge at pulseWidth lands on 0, where polyBlep
                // expects a step. With width 0.5, phase 0.5 becomes 0. The sign is opposite
                // because this edge falls.
                sq -= polyBlep(std::fmod(ph + 1.0 - tb.pulseWidth, 1.0), dt);
                v += tb.square * sq;
            }
            // A triangle has no jumps, so it needs no step correction.
            if (tb.triangle > 0) v += tb.triangle * (4.0 * std::fabs(ph - 0.5) - 1.0);
            return v;
        };
        double v = osc(phase1, dt1);
        if (tb.detuneCents != 0) v = 0.6 * (v + osc(phase2, dt2));
        // Keyed by absolute frame, so notes starting at different times get different noise.
        if (tb.noise > 0) v += tb.noise * noiseAt(static_cast<uint32_t>(first + i));
        phase1 += dt1;
        // Keeps the phase in 0..1, which the waveforms and polyBlep rely on.
        phase1 -= std::floor(phase1);
        phase2 += dt2;
        phase2 -= std::floor(phase2);

        // The formant filters run in parallel and replace the dry signal instead of adding to it.
        if (formants) v = f1.run(v) * 3.0 + (tb.formant2 > 0 ? f2.run(v) * 2.0 : 0.0);
        if (tb.cutoff > 0) {
            // The cutoff follows the amplitude envelope, so k must be recomputed per sample.
            const double cut = tb.cutoff + tb.cutoffEnvelope * env;
            const double k = tb.cutoffEnvelope == 0 ? fixedK : 1.0 - std::exp(-TWO_PI * std::min(cut, rate * 0.45) / rate);
            lp += (v - lp) * k;
            v = lp;
        }
        out.add(first + i, static_cast<float>(v * env * gain), pan);
    }
}

void Synth::kick(AudioBuffer& out, double t, float gain) {
    const size_t first = toFrame(t);
    const size_t n = static_cast<size_t>(0.32 * AudioBuffer::RATE);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / AudioBuffer::RATE;
        // Pitch falls from 165 Hz towards 45 Hz. Accumulating phase, rather than multiplying f by
        // s, keeps the sine continuous as it drops.
        const double f = 45.0 + 120.0 * std::exp(-s * 28.0);
        phase += f / AudioBuffer::RATE;
        const double env = std::exp(-s * 9.0);
        double v = std::sin(TWO_PI * phase) * env;
        // A 4 ms noise click fading to zero. Its counter ignores the start frame, so every kick
        // has the same click.
        if (s < 0.004) v += noiseAt(static_cast<uint32_t>(i + 7)) * 0.4 * (1 - s / 0.004);
        out.add(first + i, static_cast<float>(v * gain));
    }
}

void Synth::snare(AudioBuffer& out, double t, float gain, float pan) {
    const size_t first = toFrame(t);
    const size_t n = static_cast<size_t>(0.22 * AudioBuffer::RATE);
    Biquad hp = Biquad::highPass(1200, 0.7);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / AudioBuffer::RATE;
        phase += (190.0 + 60 * std::exp(-s * 40)) / AudioBuffer::RATE;
        const double body = std::sin(TWO_PI * phase) * std::exp(-s * 30.0) * 0.6;
        // The multiplier on the counter gives this drum a different noise sequence from other
        // voices on the same frame.
        const double noise = hp.run(noiseAt(static_cast<uint32_t>(first + i) * 3u)) * std::exp(-s * 16.0);
        out.add(first + i, static_cast<float>((body + noise) * gain), pan);
    }
}

void Synth::clap(AudioBuffer& out, double t, float gain) {
    const size_t first = toFrame(t);
    const size_t n = static_cast<size_t>(0.25 * AudioBuffer::RATE);
    Biquad bp = Biquad::bandPass(1400, 1.2);
    for (size_t i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / AudioBuffer::RATE;
        // Opens for 6 ms in every 11 ms, starting at 0, 11, 22 and 33 ms. The last burst runs
        // straight into the tail, which starts at 1.0 at 35 ms.
        const double burst = std::fmod(s, 0.011) < 0.006 && s < 0.035 ? 1.0 : 0.0;
        const double env = s < 0.035 ? burst : std::exp(-(s - 0.035) * 18.0);
        const double v = bp.run(noiseAt(static_cast<uint32_t>(first + i) * 5u)) * env * 2.5;
        out.add(first + i, static_cast<float>(v * gain));
    }
}

void Synth::hat(AudioBuffer& out, double t, float gain, bool open, float pan) {
    const size_t first = toFrame(t);
    const double len = open ? 0.3 : 0.06;
    const size_t n = static_cast<size_t>(len * AudioBuffer::RATE);
    Biquad hp = Biquad::highPass(7000, 0.8);
    for (size_t i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / AudioBuffer::RATE;
        // Both rates have decayed to about 5% or less when the loop stops, which avoids an audible
        // cut.
        const double env = std::exp(-s * (open ? 10.0 : 60.0));
        out.add(first + i, static_cast<float>(hp.run(noiseAt(static_cast<uint32_t>(first + i) * 11u)) * env * gain),
                pan);
    }
}

void Synth::crash(AudioBuffer& out, double t, float gain, double length) {
    const size_t first = toFrame(t);
    const size_t n = static_cast<size_t>(length * AudioBuffer::RATE);
    Biquad hp = Biquad::highPass(4000, 0.6);
    for (size_t i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / AudioBuffer::RATE;
        // Decay scales with length, so any crash ends near exp(-5.12), about 0.6% of its start.
        const double env = std::exp(-s * 3.2 / length * 1.6);
        const float v = static_cast<float>(hp.run(noiseAt(static_cast<uint32_t>(first + i) * 13u)) * env * gain);
        // The same sample goes to two opposite pan positions at unequal levels, widening the
        // sound.
        out.add(first + i, v, -0.3f);
        out.add(first + i, v * 0.8f, 0.3f);
    }
}

void Synth::tom(AudioBuffer& out, double t, double freq, float gain) {
    const size_t first = toFrame(t);
    const size_t n = static_cast<size_t>(0.35 * AudioBuffer::RATE);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        const double s = static_cast<double>(i) / AudioBuffer::RATE;
        // Starts at 1.5 times freq and settles to it: 100 Hz begins at 150 Hz.
        phase += freq * (1.0 + 0.5 * std::exp(-s * 20)) / AudioBuffer::RATE;
        out.add(first + i, static_cast<float>(std::sin(TWO_PI * phase) * std::exp(-s * 8.0) * gain));
    }
}

void Synth::sweep(AudioBuffer& out, double start, double duration, double fromHz, double toHz, float gain) {
    const size_t first = toFrame(start);
    const size_t n = static_cast<size_t>(duration * AudioBuffer::RATE);
    Biquad bp;
    for (size_t i = 0; i < n; ++i) {
        const double p = static_cast<double>(i) / std::max<size_t>(1, n);
        // Coefficients are refreshed every 64 samples to save trigonometry. Frame 0 qualifies, so
        // the pass-through default is never heard.
        if (i % 64 == 0) {
            // Filter memory is carried into the new instance; resetting it would cause a click at
            // each refresh.
            const double z1 = bp.z1, z2 = bp.z2;
            // Moves by equal ratios, so 200 to 3200 Hz passes 800 Hz halfway. Both frequencies
            // must be positive.
            bp = Biquad::bandPass(fromHz * std::pow(toHz / fromHz, p), 2.0);
            bp.z1 = z1;
            bp.z2 = z2;
        }
        // Half a sine: silent at the start, loudest midway, and fading back towards silence.
        const double env = std::sin(M_PI * p);
        out.add(first + i, static_cast<float>(bp.run(noiseAt(static_cast<uint32_t>(first + i) * 17u)) * env * gain * 2));
    }
}

} // namespace assetgen
