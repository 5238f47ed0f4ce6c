#pragma once

namespace assetgen {

// Sound of one synthesizer voice: oscillator mix, envelope, vibrato, filter and vowel formants.
struct Timbre {
    float sine = 0, saw = 0, square = 0, triangle = 0, noise = 0;
    float pulseWidth = 0.5f;
    float attack = 0.01f, decay = 0.1f, sustain = 0.7f, release = 0.1f;
    float vibratoDepth = 0, vibratoRate = 5.5f, vibratoDelay = 0.15f;
    float cutoff = 0;          // one-pole low-pass in Hz; 0 = open
    float cutoffEnvelope = 0;  // extra cutoff at the attack, decaying with the envelope
    float detuneCents = 0;     // second oscillator for a chorus
    float formant1 = 0, formant2 = 0, formantQ = 5; // vowel band-passes; 0 = none
    float glideSemitones = 0;  // start this far off pitch and slide in
    float glideTime = 0.04f;
    float pitchDrop = 0;       // semitones per second (falling effects)
};

} // namespace assetgen
