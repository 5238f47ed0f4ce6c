#pragma once

#include "AudioBuffer.h"
#include "Timbre.h"

namespace assetgen {

// Our small synthesizer: tones from a Timbre and a drum kit, added into a buffer.
class Synth {
public:
    static double midiToHz(double midi);

    static void note(AudioBuffer& out, double start, double duration, double freq, const Timbre& timbre, float gain,
                     float pan = 0.0f);

    static void kick(AudioBuffer& out, double t, float gain);
    static void snare(AudioBuffer& out, double t, float gain, float pan = 0.0f);
    static void clap(AudioBuffer& out, double t, float gain);
    static void hat(AudioBuffer& out, double t, float gain, bool open, float pan = 0.0f);
    static void crash(AudioBuffer& out, double t, float gain, double length = 1.6);
    static void tom(AudioBuffer& out, double t, double freq, float gain);
    // Rising or falling filtered noise (risers, whooshes, trains).
    static void sweep(AudioBuffer& out, double start, double duration, double fromHz, double toHz, float gain);
};

} // namespace assetgen
