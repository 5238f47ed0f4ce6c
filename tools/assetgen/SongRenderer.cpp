/*
 * Turns a score into two stereo buffers: renderInst layers drums, chords, bass, arpeggio, an
 * optional lead and effects, and renderVoices sings the notes. Each takes its length from the
 * score and its times from the score's tempo map, which keeps the two aligned across tempo
 * changes. The style picks the instrument timbres and the section level decides which parts play
 * and how densely. Sounds are added to a buffer first, and echo and level adjustment are applied
 * to the whole mix at the end.
 */
#include "SongRenderer.h"

#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

Timbre padTimbre(SongStyle style) {
    Timbre t;
    // Each case sets only what it needs and leaves the other fields at Timbre's defaults; Chip,
    // Funk and Soft, for example, do not set a cutoff. A new style without a case would get a bare
    // default Timbre.
    switch (style) {
    case SongStyle::Church:
        t.sine = 0.7f; t.square = 0.25f; t.pulseWidth = 0.3f; t.attack = 0.08f; t.decay = 0.2f; t.sustain = 0.8f;
        t.release = 0.25f; t.cutoff = 2200;
        break;
    case SongStyle::Dark:
        t.saw = 0.8f; t.detuneCents = 9; t.attack = 0.12f; t.decay = 0.3f; t.sustain = 0.7f; t.release = 0.4f;
        t.cutoff = 900;
        break;
    case SongStyle::Chip:
        t.square = 0.6f; t.pulseWidth = 0.25f; t.attack = 0.005f; t.decay = 0.1f; t.sustain = 0.5f; t.release = 0.05f;
        break;
    case SongStyle::Funk:
        t.sine = 0.8f; t.triangle = 0.3f; t.attack = 0.005f; t.decay = 0.35f; t.sustain = 0.3f; t.release = 0.2f;
        break;
    case SongStyle::Soft:
        t.triangle = 0.8f; t.sine = 0.3f; t.attack = 0.05f; t.decay = 0.3f; t.sustain = 0.6f; t.release = 0.3f;
        break;
    case SongStyle::Bright:
        t.saw = 0.7f; t.detuneCents = 7; t.attack = 0.04f; t.decay = 0.25f; t.sustain = 0.7f; t.release = 0.3f;
        t.cutoff = 1800;
        break;
    }
    return t;
}

Timbre bassTimbre(SongStyle style) {
    Timbre t;
    if (style == SongStyle::Chip) {
        t.triangle = 1.0f; t.attack = 0.003f; t.decay = 0.08f; t.sustain = 0.8f; t.release = 0.03f;
    } else {
        t.saw = 0.8f; t.sine = 0.5f; t.attack = 0.004f; t.decay = 0.12f; t.sustain = 0.6f; t.release = 0.06f;
        t.cutoff = 320; t.cutoffEnvelope = 900;
    }
    return t;
}

Timbre pluckTimbre(SongStyle style) {
    Timbre t;
    if (style == SongStyle::Church || style == SongStyle::Soft) {
        // Sustain is 0 in all three plucks, so a note fades out over its decay however long it is
        // held.
        t.sine = 0.8f; t.triangle = 0.3f; t.attack = 0.002f; t.decay = 0.4f; t.sustain = 0.0f; t.release = 0.2f;
    } else if (style == SongStyle::Chip) {
        t.square = 0.5f; t.pulseWidth = 0.125f; t.attack = 0.002f; t.decay = 0.12f; t.sustain = 0.0f; t.release = 0.02f;
    } else {
        t.saw = 0.6f; t.square = 0.2f; t.attack = 0.002f; t.decay = 0.18f; t.sustain = 0.0f; t.release = 0.08f;
        t.cutoff = 1200; t.cutoffEnvelope = 2500;
    }
    return t;
}

} // namespace

Timbre SongRenderer::voiceTimbre(int voice) {
    Timbre t;
    // These values are shared by the voices; a case below overrides them only where it differs, so
    // a change here reaches each voice that does not set the field itself.
    t.attack = 0.015f;
    t.decay = 0.12f;
    t.sustain = 0.75f;
    t.release = 0.08f;
    t.vibratoDepth = 0.35f;
    t.vibratoRate = 5.8f;
    t.glideSemitones = -1.5f;
    t.glideTime = 0.05f;
    switch (voice) {
    case 0: // deep "oh"
        t.saw = 0.9f; t.square = 0.2f; t.formant1 = 480; t.formant2 = 850; t.formantQ = 3.5f;
        break;
    case 1: // bright "ah"
        t.saw = 0.6f; t.square = 0.5f; t.pulseWidth = 0.35f; t.formant1 = 780; t.formant2 = 1250; t.formantQ = 3.0f;
        t.glideSemitones = -2.5f;
        break;
    case 2: // light "ee"
        t.saw = 0.5f; t.triangle = 0.5f; t.formant1 = 420; t.formant2 = 2200; t.formantQ = 3.0f;
        t.vibratoDepth = 0.45f;
        break;
    case 3: // growl
        t.saw = 1.0f; t.noise = 0.08f; t.detuneCents = 18; t.formant1 = 600; t.formant2 = 1000; t.formantQ = 2.5f;
        t.vibratoDepth = 0.6f; t.vibratoRate = 7.0f;
        break;
    default: // chip lead
        // Any number without a case of its own lands here, including 4, which renderInst asks for
        // as the lead of chip tracks.
        t.square = 0.8f; t.pulseWidth = 0.25f; t.vibratoDepth = 0.25f; t.glideSemitones = 0;
        break;
    }
    return t;
}

// Voices 0 and 3 sound an octave below the written note: 60 is sung at 48. The score keeps the
// written pitch, so the shift has to be applied when rendering, as renderVoices does.
int SongRenderer::voiceTranspose(int voice) { return voice == 0 || voice == 3 ? -12 : 0; }

AudioBuffer SongRenderer::renderInst(const SongScore& score, bool withLead) {
    AudioBuffer out(2, score.lengthSeconds());
    const TempoMap& tm = score.tempo;
    const Timbre pad = padTimbre(score.style);
    const Timbre bass = bassTimbre(score.style);
    const Timbre pluck = pluckTimbre(score.style);
    const int total = score.totalSteps();

    for (int step = 0; step < total; ++step) {
        const int section = step / TempoMap::SECTION_STEPS;
        // The level is looked up per step, so the drums change exactly at the section line. This
        // needs a section entry for each step up to total.
        const int level = score.sections[section].intensity;
        const double t = tm.secondsAtStep(step);
        const int inBar = step % 16;
        const bool chip = score.style == SongStyle::Chip;
        // Drums: the beat stays audible from level 1 up.
        if (level >= 1) {
            // Level 1 kicks on steps 0 and 8 of the bar, level 2 on 0, 4, 8 and 12, and level 3
            // adds a pickup at 14. The hats thicken in the same way: offbeats, then eighths, then
            // quiet sixteenths on the other side.
            const bool kick = level >= 2 ? (inBar % 4 == 0 || (level >= 3 && inBar == 14)) : (inBar == 0 || inBar == 8);
            if (kick) Synth::kick(out, t, chip ? 0.7f : 0.95f);
            if (inBar == 4 || inBar == 12) {
                Synth::snare(out, t, level >= 2 ? 0.55f : 0.4f);
                if (level >= 3) Synth::clap(out, t, 0.35f);
            }
            if (level >= 2 ? (inBar % 2 == 0) : (inBar % 4 == 2)) Synth::hat(out, t, 0.16f, false, 0.35f);
            if (level >= 3 && inBar % 2 == 1) Synth::hat(out, t, 0.08f, false, -0.35f);
            // Marks the end of each group of four sections, the first time in section 3.
            if (level >= 2 && inBar == 14 && section % 4 == 3) Synth::hat(out, t, 0.12f, true, 0.2f);
        } else if (inBar % 4 == 0) {
            Synth::hat(out, t, 0.07f, false, 0.2f);
        }
    }

    for (const ScoreChord& ch : score.chords) {
        if (ch.step >= total) break;
        const int section = ch.step / TempoMap::SECTION_STEPS;
        const int level = score.sections[section].intensity;
        const double start = tm.secondsAtStep(ch.step);
        // Lengths are differences between two step times, not a step count times a fixed duration,
        // so they stay right at any tempo.
        const double dur = tm.secondsAtStep(ch.step + ch.length) - start;
        const int third = ch.minor ? 3 : 4;
        // Root, third and fifth, an octave above the stored root; 19 is 12 + 7. The loop below
        // spreads them left, centre and right.
        const int voicing[3] = {ch.root + 12, ch.root + 12 + third, ch.root + 19};
        const float padGain = level == 0 ? 0.06f : 0.085f;
        for (int i = 0; i < 3; ++i)
            Synth::note(out, start, dur * 0.98, Synth::midiToHz(voicing[i]), pad, padGain, -0.4f + 0.4f * i);
        // Bass follows the chord root; busier as the song heats up.
        const int bassStep = level >= 2 ? 2 : 4;
        if (level >= 1) {
            for (int s = 0; s < ch.length; s += bassStep) {
                const double bt = tm.secondsAtStep(ch.step + s);
                const double bd = tm.secondsAtStep(ch.step + s + bassStep) - bt;
                // At level 3 every second bass note jumps an octave: a root of 45 gives 33, 45,
                // 33, 45 over the eight steps of a chord.
                const int note = ch.root - 12 + ((level >= 3 && (s / bassStep) % 2 == 1) ? 12 : 0);
                Synth::note(out, bt, bd * 0.8, Synth::midiToHz(note), bass, 0.3f);
            }
        }
        // Arpeggio over the chord at the higher levels.
        if (level >= 2) {
            // A chord of 8 steps runs through the four tones once at level 2 and twice at level 3.
            // Each note lasts a single step at either level.
            const int arpStep = level >= 3 ? 1 : 2;
            const int arp[4] = {ch.root + 24, ch.root + 24 + third, ch.root + 31, ch.root + 36};
            for (int s = 0; s < ch.length; s += arpStep) {
                const double at = tm.secondsAtStep(ch.step + s);
                const double ad = tm.secondsAtStep(ch.step + s + 1) - at;
                Synth::note(out, at, ad, Synth::midiToHz(arp[(s / arpStep) % 4]), pluck, 0.05f,
                            ((s / arpStep) % 2) ? 0.5f : -0.5f);
            }
        }
    }

    if (withLead) {
        Timbre lead = voiceTimbre(4);
        if (score.style != SongStyle::Chip) {
            // Starts again from a blank Timbre, since the square wave of voice 4 would otherwise
            // stay in the softer lead.
            lead = Timbre{};
            lead.triangle = 0.6f; lead.sine = 0.5f; lead.saw = 0.15f; lead.attack = 0.01f; lead.decay = 0.2f;
            lead.sustain = 0.6f; lead.release = 0.15f; lead.vibratoDepth = 0.2f;
        }
        for (const ScoreNote& n : score.notes) {
            const double start = tm.secondsAtStep(n.step);
            const double dur = tm.secondsAtStep(n.step + n.length) - start;
            Synth::note(out, start, dur * 0.9, Synth::midiToHz(n.midi + 12), lead, 0.16f, n.player ? 0.15f : -0.15f);
        }
    }

    for (int step : score.accents) {
        // A crash exactly at total is let through, as that is the moment the last section ends.
        if (step <= total) Synth::crash(out, tm.secondsAtStep(step), 0.22f);
    }
    for (int step : score.risersTo) {
        const double end = tm.secondsAtStep(step);
        // The sweep lasts the 16 steps before its target and ends on it; near the start it is cut
        // to begin at step 0. A riser to 384 starts at 368, which at 130 bpm takes about 1.85
        // seconds.
        const double start = tm.secondsAtStep(std::max(0, step - 16));
        Synth::sweep(out, start, end - start, 300, 6000, 0.12f);
    }
    for (const auto& [from, to] : score.longRisers) {
        const double start = tm.secondsAtStep(from), end = tm.secondsAtStep(to);
        Synth::sweep(out, start, end - start, 150, 5000, 0.1f);
    }

    // Final chord rings out after the last section.
    const double endT = tm.totalMs() / 1000.0;
    // The chord is held for the outro less 1.3 seconds, which leaves room for the 1.2-second
    // release. An outro above 1.5 seconds keeps the held part longer than 0.2.
    if (!score.chords.empty() && score.outroSeconds > 1.5) {
        // This takes the song's first chord, not its last, so the ending returns to where the
        // progression began. The catalog's progressions all start on degree 0, the home chord.
        const ScoreChord& last = score.chords.front();
        const int third = last.minor ? 3 : 4;
        Timbre ring = pad;
        ring.release = 1.2f;
        for (int v : {last.root, last.root + 12, last.root + 12 + third, last.root + 19})
            Synth::note(out, endT, score.outroSeconds - 1.3, Synth::midiToHz(v), ring, 0.1f);
        Synth::kick(out, endT, 0.9f);
        Synth::crash(out, endT, 0.25f, 2.0);
    }
    // The order matters: the echo comes before the fade so that its tail fades as well, and
    // normalize runs last because both change the peaks it has to measure.
    out.echo(0.18, 0.3f, 0.18f);
    // Loops (no outro) must not dip at the seam.
    if (score.outroSeconds > 0) out.fadeOut(0.3);
    out.normalize(0.84f);
    return out;
}

AudioBuffer SongRenderer::renderVoices(const SongScore& score) {
    AudioBuffer out(2, score.lengthSeconds());
    const TempoMap& tm = score.tempo;
    const Timbre opp = voiceTimbre(score.opponentVoice);
    const Timbre pl = voiceTimbre(score.playerVoice);
    for (const ScoreNote& n : score.notes) {
        const double start = tm.secondsAtStep(n.step);
        const double dur = tm.secondsAtStep(n.step + n.length) - start;
        const int voice = n.player ? score.playerVoice : score.opponentVoice;
        const double f = Synth::midiToHz(n.midi + voiceTranspose(voice));
        // The 0.03 seconds taken off separate neighbouring notes, and the floor of 0.05 keeps
        // short ones audible. One step at 200 bpm is 0.075 seconds, which would leave 0.045, so it
        // is raised to 0.05.
        Synth::note(out, start, std::max(0.05, dur - 0.03), f, n.player ? pl : opp, 0.5f, n.player ? 0.25f : -0.25f);
    }
    out.echo(0.24, 0.25f, 0.2f);
    // Voices and instrumental are levelled separately, 0.8 here against 0.84 there, so these
    // targets set the balance when both play together.
    out.normalize(0.8f);
    return out;
}

} // namespace assetgen
