/*
 * Synthesizes the game's short sounds from oscillators and drum hits. A key passed to render
 * selects a branch, which either calls one of the small builders in the unnamed namespace or mixes
 * the sound in place. The builders share one pattern: make an empty buffer, set up a Timbre, layer
 * Synth calls into the buffer by start time, then normalize once the mix is complete. Nothing in
 * this code is kept between calls.
 */
#include "SoundEffects.h"

#include "Synth.h"

#include <cmath>

namespace assetgen {

namespace {

// Returns a fresh Timbre by value, so callers change decay, sustain or release on their own copy
// after the call; doing it the other way round would lose the changes.
Timbre blip(bool pixel) {
    Timbre t;
    if (pixel) {
        t.square = 0.7f;
        t.pulseWidth = 0.5f;
    } else {
        t.sine = 0.7f;
        t.triangle = 0.4f;
        t.saw = 0.1f;
    }
    t.attack = 0.003f;
    t.decay = 0.15f;
    t.sustain = 0.3f;
    t.release = 0.08f;
    return t;
}

// beat is 1 to 3 for the counted steps and 0 for "go". render maps intro3 to 1 and intro1 to 3, so
// the notes climb 69, 72, 76 as the spoken number falls. Entry 0 of the table is padding that lets
// beat index it directly; a beat above 3 would read past its end.
AudioBuffer countdown(int beat, bool pixel) {
    // 3, 2, 1 rise in pitch; "go" is a bright chord.
    AudioBuffer out(1, 0.9);
    Timbre t = blip(pixel);
    if (beat > 0) {
        const int notes[] = {0, 69, 72, 76};
        Synth::note(out, 0.0, 0.16, Synth::midiToHz(notes[beat]), t, 0.6f);
        Synth::note(out, 0.0, 0.12, Synth::midiToHz(notes[beat] + 12), t, 0.2f);
    } else {
        t.decay = 0.4f;
        for (int m : {72, 76, 79, 84}) Synth::note(out, 0.0, 0.45, Synth::midiToHz(m), t, 0.3f);
        if (!pixel) Synth::crash(out, 0.0, 0.15f, 0.6);
    }
    out.normalize(0.8f);
    return out;
}

// variant runs from 0 to 2. Each step lowers the note by two semitones, deepens the pitch drop and
// raises the tom, so variant 2 gives note 48, drop 20 and tom 120.
AudioBuffer miss(int variant) {
    AudioBuffer out(1, 0.5);
    Timbre t;
    t.saw = 0.5f;
    t.square = 0.4f;
    t.attack = 0.005f;
    t.decay = 0.25f;
    t.sustain = 0.2f;
    t.release = 0.1f;
    t.cutoff = 700;
    t.pitchDrop = 14.0f + variant * 3;
    Synth::note(out, 0, 0.22, Synth::midiToHz(52 - variant * 2), t, 0.7f);
    Synth::tom(out, 0, 90 + variant * 15, 0.4f);
    out.normalize(0.8f);
    return out;
}

AudioBuffer loss(bool pixel) {
    AudioBuffer out(1, 2.6);
    Timbre t = blip(pixel);
    t.decay = 0.3f;
    t.sustain = 0.6f;
    t.release = 0.3f;
    t.vibratoDepth = pixel ? 0 : 0.6f;
    const int notes[] = {67, 66, 65, 60};
    // Three short notes step down by semitones, then the fourth is held. It starts at 3 * 0.32 =
    // 0.96, the time the tom below uses, so a change of spacing must move the tom as well.
    for (int i = 0; i < 4; ++i) Synth::note(out, i * 0.32, i == 3 ? 1.2 : 0.28, Synth::midiToHz(notes[i]), t, 0.5f);
    if (!pixel) Synth::tom(out, 0.96, 70, 0.6f);
    out.normalize(0.8f);
    return out;
}

AudioBuffer voiceBlip(int n) {
    AudioBuffer out(1, 0.18);
    Timbre t;
    t.saw = 0.5f;
    t.triangle = 0.5f;
    // n runs from 0 to 3 and shifts formants and pitch together: n = 3 gives 870, 2100 and note
    // 76.
    t.formant1 = 600 + n * 90;
    t.formant2 = 1500 + n * 200;
    t.attack = 0.005f;
    t.decay = 0.06f;
    t.sustain = 0.4f;
    t.release = 0.04f;
    t.glideSemitones = 2;
    Synth::note(out, 0, 0.08, Synth::midiToHz(70 + n * 2), t, 0.8f);
    out.normalize(0.7f);
    return out;
}

} // namespace

// A key added here needs a branch in render too, because an unknown key raises no error there.
std::vector<SoundEffects::Effect> SoundEffects::all() {
    return {{"missnote1", true},  {"missnote2", true},      {"missnote3", true},         {"intro3", true},
            {"intro2", true},     {"intro1", true},         {"introGo", true},           {"intro3-pixel", true},
            {"intro2-pixel", true}, {"intro1-pixel", true}, {"introGo-pixel", true},     {"train_passes", true},
            {"Lights_Shut_off", true}, {"mrt_loss_sfx", true}, {"mrt_loss_sfx-pixel", true}, {"GF_1", true},
            {"GF_2", true},       {"GF_3", true},           {"GF_4", true},              {"ANGRY_TEXT_BOX", true},
            {"clickText", true},  {"pixelText", true},      {"confirmMenu", false},      {"scrollMenu", false},
            {"cancelMenu", false}};
}

AudioBuffer SoundEffects::render(const std::string& key) {
    if (key.rfind("missnote", 0) == 0) return miss(key.back() - '1');
    // Tested once, so the prefix checks below catch both forms of a key: intro3 and intro3-pixel
    // reach the same builder with a different flag. The size check keeps the unsigned subtraction
    // from wrapping on short keys.
    const bool pixel = key.size() > 6 && key.compare(key.size() - 6, 6, "-pixel") == 0;
    if (key.rfind("intro3", 0) == 0) return countdown(1, pixel);
    if (key.rfind("intro2", 0) == 0) return countdown(2, pixel);
    if (key.rfind("intro1", 0) == 0) return countdown(3, pixel);
    if (key.rfind("introGo", 0) == 0) return countdown(0, pixel);
    if (key.rfind("mrt_loss_sfx", 0) == 0) return loss(pixel);
    if (key.rfind("GF_", 0) == 0) return voiceBlip(key.back() - '1');
    if (key == "train_passes") {
        AudioBuffer out(2, 8.0);
        Synth::sweep(out, 0.0, 8.0, 120, 400, 0.5f);
        // The last tom lands at 1.0 + 23 * 0.25 = 6.75, inside the sweep that runs for the full
        // 8.0.
        for (int i = 0; i < 24; ++i) {
            Synth::tom(out, 1.0 + i * 0.25, 60, 0.5f);
            Synth::hat(out, 1.05 + i * 0.25, 0.2f, false);
        }
        Timbre horn;
        horn.saw = 0.6f;
        horn.square = 0.3f;
        horn.cutoff = 1500;
        horn.attack = 0.05f;
        horn.release = 0.3f;
        Synth::note(out, 0.3, 0.8, Synth::midiToHz(63), horn, 0.25f);
        Synth::note(out, 0.3, 0.8, Synth::midiToHz(67), horn, 0.25f);
        out.normalize(0.75f);
        return out;
    }
    if (key == "Lights_Shut_off") {
        AudioBuffer out(1, 1.2);
        Synth::snare(out, 0.0, 0.6f);
        Synth::tom(out, 0.0, 55, 0.8f);
        Synth::kick(out, 0.02, 0.7f);
        out.normalize(0.8f);
        return out;
    }
    if (key == "ANGRY_TEXT_BOX") {
        AudioBuffer out(1, 0.8);
        Synth::kick(out, 0, 0.9f);
        Synth::snare(out, 0, 0.7f);
        Timbre t;
        t.square = 0.7f;
        t.attack = 0.002f;
        t.decay = 0.3f;
        t.sustain = 0.2f;
        t.release = 0.1f;
        t.pitchDrop = 20;
        Synth::note(out, 0, 0.3, Synth::midiToHz(45), t, 0.5f);
        out.normalize(0.8f);
        return out;
    }
    if (key == "clickText" || key == "pixelText" || key == "scrollMenu") {
        AudioBuffer out(1, 0.12);
        Timbre t = blip(key == "pixelText");
        t.decay = 0.04f;
        t.sustain = 0;
        t.release = 0.02f;
        const int m = key == "clickText" ? 84 : key == "pixelText" ? 79 : 88;
        Synth::note(out, 0, 0.03, Synth::midiToHz(m), t, 0.6f);
        if (key == "scrollMenu") Synth::hat(out, 0, 0.3f, false);
        out.normalize(key == "pixelText" ? 0.5f : 0.7f);
        return out;
    }
    if (key == "confirmMenu") {
        AudioBuffer out(1, 1.6);
        Timbre t = blip(false);
        t.decay = 0.6f;
        t.sustain = 0.2f;
        t.release = 0.5f;
        const int notes[] = {72, 76, 79, 84};
        // The notes start 0.05 apart but last 0.5, so they pile up into a chord.
        for (int i = 0; i < 4; ++i) Synth::note(out, i * 0.05, 0.5, Synth::midiToHz(notes[i]), t, 0.35f);
        Synth::crash(out, 0.0, 0.12f, 1.0);
        out.normalize(0.8f);
        return out;
    }
    if (key == "cancelMenu") {
        AudioBuffer out(1, 0.5);
        Timbre t = blip(false);
        Synth::note(out, 0, 0.08, Synth::midiToHz(76), t, 0.5f);
        Synth::note(out, 0.09, 0.15, Synth::midiToHz(69), t, 0.5f);
        out.normalize(0.75f);
        return out;
    }
    // An unrecognized key gets a short buffer with nothing mixed into it.
    AudioBuffer out(1, 0.2);
    return out;
}

AudioBuffer SoundEffects::gameOverEnd(bool pixel) {
    AudioBuffer out(2, 4.5);
    Timbre t = blip(pixel);
    t.decay = 0.5f;
    t.sustain = 0.5f;
    t.release = 0.6f;
    const int melody[] = {60, 64, 67, 72};
    // The last melody note ends at 3 * 0.18 + 0.16 = 0.70, just before the chord, kick and crash
    // arrive together at 0.75.
    for (int i = 0; i < 4; ++i) Synth::note(out, i * 0.18, 0.16, Synth::midiToHz(melody[i]), t, 0.35f);
    for (int m : {60, 64, 67, 72, 76}) Synth::note(out, 0.75, 2.2, Synth::midiToHz(m), t, 0.2f);
    Synth::kick(out, 0.75, 0.8f);
    if (!pixel) Synth::crash(out, 0.75, 0.2f, 2.5);
    // The echo comes before the fade so that its repeats fade too, and normalize comes last to
    // work on the final levels.
    out.echo(0.2, 0.3f, 0.2f);
    out.fadeOut(0.4);
    out.normalize(0.8f);
    return out;
}

} // namespace assetgen
