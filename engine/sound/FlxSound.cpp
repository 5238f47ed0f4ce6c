/*
 * Wraps one back-end voice with volume, fades, a pause flag and completion callbacks. loadEmbedded
 * obtains the voice and registers the sound; tick then moves the fade, sends gain and loop changes
 * to the voice, and turns ended passes into onComplete calls. A null voice means the sound is
 * empty, and the playback methods return early on it. Callbacks may unload, replay or destroy the
 * sound, so tick checks the state again after they return.
 */
#include "sound/FlxSound.h"

#include <algorithm>
#include <cmath>

#include "app/FlxG.h"
#include "sound/AudioVoice.h"
#include "sound/SoundData.h"

namespace flixel {

namespace {
// Frame times summed in floating point land a hair short of whole durations.
constexpr double FADE_EPSILON = 1e-9;

// NaN and both infinities give 0, so +infinity means silence, not full volume. std::clamp alone
// would let NaN through.
double clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }
} // namespace

FlxSound::FlxSound() { visible = false; }

FlxSound::~FlxSound() { unload(); }

// A running fade is dropped without calling its callback. The name, volume and onComplete stay;
// loadEmbedded overwrites them.
void FlxSound::unload() {
    if (registryIndex >= 0) FlxG::sound.unregisterSound(this);
    voice.reset();
    data.reset();
    pausedFlag = false;
    focusPaused = false;
    fadeActive = false;
    fadeDone = nullptr;
    // Means no gain sent yet, so applyGain does not skip the first gain of the next voice.
    appliedGain = -1;
}

FlxSound& FlxSound::loadEmbedded(const std::string& id, bool looped, bool autoDestroy,
                                 std::function<void()> onComplete, bool stream) {
    if (destroyed) return *this;
    unload();
    name = id;
    this->looped = looped;
    this->autoDestroy = autoDestroy;
    this->onComplete = std::move(onComplete);
    volume_ = 1;
    voice = FlxG::sound.openVoice(id, stream, data);
    if (!voice) return *this;
    FlxG::sound.registerSound(this);
    voice->setLooping(looped);
    appliedLooped = looped;
    applyGain();
    return *this;
}

FlxSound& FlxSound::play(bool forceRestart, double startTime) {
    if (!voice) return *this;
    if (forceRestart) {
        // Held first so the seek below acts on a voice that is not running; clearing pausedFlag
        // keeps the call from turning into a resume, which ignores startTime.
        voice->pause();
        pausedFlag = false;
    } else if (voice->isPlaying()) {
        return *this;
    }
    if (pausedFlag) return resume();
    focusPaused = false;
    voice->seek(std::clamp(std::isfinite(startTime) ? startTime : 0.0, 0.0, length()));
    voice->setLooping(looped);
    appliedLooped = looped;
    applyGain();
    voice->play();
    return *this;
}

FlxSound& FlxSound::pause() {
    // A stopped sound must not become paused, or the next play would resume it and ignore its
    // startTime.
    if (!voice || !voice->isPlaying()) return *this;
    voice->pause();
    pausedFlag = true;
    return *this;
}

FlxSound& FlxSound::resume() {
    if (!voice || !pausedFlag) return *this;
    pausedFlag = false;
    focusPaused = false;
    applyGain();
    voice->play();
    return *this;
}

FlxSound& FlxSound::stop() {
    if (!voice) return *this;
    // Held before the rewind, because a voice sought while playing carries on from the new
    // position.
    voice->pause();
    voice->seek(0);
    pausedFlag = false;
    focusPaused = false;
    if (autoDestroy) destroy();
    return *this;
}

bool FlxSound::playing() const { return voice && voice->isPlaying(); }

double FlxSound::time() const { return voice ? voice->time() : 0.0; }

void FlxSound::setTime(double ms) {
    if (!voice) return;
    voice->seek(std::clamp(std::isfinite(ms) ? ms : 0.0, 0.0, length()));
}

double FlxSound::length() const { return voice && data ? data->lengthMs() : 0.0; }

void FlxSound::setVolume(double v) {
    volume_ = clamp01(v);
    applyGain();
}

double FlxSound::gain() const { return FlxG::sound.muted ? 0.0 : FlxG::sound.volume() * volume_; }

void FlxSound::applyGain() {
    if (!voice) return;
    float g = static_cast<float>(gain());
    if (g == appliedGain) return;
    voice->setGain(g);
    appliedGain = g;
}

FlxSound& FlxSound::fadeIn(double duration, double from, double to, std::function<void()> onFinish) {
    if (!voice) return *this;
    // A paused sound continues from where it was held, since play hands it to resume.
    if (!playing()) play();
    startFade(duration, from, to, std::move(onFinish));
    return *this;
}

// Moves only the volume: a sound faded to 0 keeps running silently unless onFinish stops it.
FlxSound& FlxSound::fadeOut(double duration, double to, std::function<void()> onFinish) {
    if (!voice) return *this;
    startFade(duration, volume_, to, std::move(onFinish));
    return *this;
}

void FlxSound::startFade(double duration, double from, double to, std::function<void()> onFinish) {
    fadeFrom = clamp01(from);
    fadeTo = clamp01(to);
    fadeDuration = std::isfinite(duration) ? duration : 0.0;
    fadeElapsed = 0;
    setVolume(fadeFrom);
    // With a zero, negative or non-finite duration the volume jumps to the end value and onFinish
    // runs before this call returns.
    if (fadeDuration <= 0) {
        fadeActive = false;
        fadeDone = nullptr;
        setVolume(fadeTo);
        if (onFinish) onFinish();
        return;
    }
    fadeDone = std::move(onFinish);
    fadeActive = true;
}

void FlxSound::tick(double elapsed) {
    if (!voice) return;
    if (fadeActive) {
        if (std::isfinite(elapsed) && elapsed > 0) fadeElapsed += elapsed;
        // Ten frames of 0.1 s sum to 0.9999999999999999, so without the tolerance a 1 s fade would
        // need an eleventh frame.
        double k = fadeElapsed >= fadeDuration - FADE_EPSILON ? 1.0 : fadeElapsed / fadeDuration;
        setVolume(fadeFrom + (fadeTo - fadeFrom) * k);
        if (k >= 1.0) {
            fadeActive = false;
            // Moved out before the call, so the callback can start another fade without its new
            // fadeDone being cleared afterwards.
            auto done = std::move(fadeDone);
            fadeDone = nullptr;
            if (done) done();
            if (!voice) return;
        }
    }
    // Picks up master volume and mute changes, which do not pass through setVolume.
    applyGain();
    if (looped != appliedLooped) {
        voice->setLooping(looped);
        appliedLooped = looped;
    }
    int passes = voice->update(elapsed);
    if (passes <= 0) return;
    if (voice->isPlaying()) {
        // A looping sound went round.
        if (onComplete) {
            // Called through a copy, because the callback may replace onComplete or destroy the
            // sound, which would free the function while it runs.
            auto callback = onComplete;
            callback();
        }
        return;
    }
    // Stopped and rewound before the callback, so the callback may start it again.
    voice->seek(0);
    pausedFlag = false;
    if (onComplete) {
        auto callback = onComplete;
        callback();
    }
    // Skipped when the callback started the sound again or already destroyed it.
    if (autoDestroy && !destroyed && !playing()) destroy();
}

void FlxSound::destroy() {
    if (destroyed) return;
    unload();
    onComplete = nullptr;
    FlxBasic::destroy();
}

bool FlxSound::getProperty(std::string_view key, double& out) const {
    if (key == "volume") out = volume_;
    else if (key == "time") out = time();
    else return FlxBasic::getProperty(key, out);
    return true;
}

bool FlxSound::setProperty(std::string_view key, double value) {
    if (key == "volume") setVolume(value);
    else if (key == "time") setTime(value);
    else return FlxBasic::setProperty(key, value);
    return true;
}

} // namespace flixel
