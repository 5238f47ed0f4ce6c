#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "display/FlxBasic.h"

namespace flixel {

class AudioVoice;
class SoundData;

// A sound or a music track. A new FlxSound is empty: silent, length 0, and every method does
// nothing until loadEmbedded finds a file. FlxG::sound advances every loaded sound once a frame
// (fades, the end of a pass, onComplete); their time follows the audio device, or the frames'
// elapsed time on the silent mixer.
class FlxSound : public FlxBasic {
public:
    FlxSound();
    ~FlxSound() override;

    bool looped = false;
    // Destroyed after it finishes or is stopped.
    bool autoDestroy = false;
    // Kept when FlxG::sound destroys the sounds of a screen at a switch.
    bool persist = false;
    // Called on the main thread, inside FlxG::sound.update, each time a pass through the sound
    // ends: once at the end of a non-looping sound (stopped and rewound by then, so it may play
    // again), at every wrap of a looping one.
    std::function<void()> onComplete;
    // The id last given to loadEmbedded.
    std::string name;

    // By asset id (through Assets::getPath) or file path. A missing or broken file leaves the
    // sound empty, with one log line naming the id. Long files are streamed, short ones decoded
    // once and shared through FlxG::sound's cache; stream forces streaming.
    FlxSound& loadEmbedded(const std::string& id, bool looped = false, bool autoDestroy = false,
                           std::function<void()> onComplete = nullptr, bool stream = false);
    bool loaded() const { return voice != nullptr; }

    // Resumes a paused sound, leaves a playing one alone, else starts at startTime ms;
    // forceRestart starts at startTime in any case.
    FlxSound& play(bool forceRestart = false, double startTime = 0);
    FlxSound& pause();
    FlxSound& resume();
    // Ends playback and rewinds to 0 (an autoDestroy sound is destroyed).
    FlxSound& stop();

    bool playing() const;
    bool paused() const { return pausedFlag; }
    // In ms; setting it seeks (a paused or stopped sound starts from there).
    double time() const;
    void setTime(double ms);
    // In ms; 0 when empty.
    double length() const;

    // 0..1 before the master volume.
    double volume() const { return volume_; }
    void setVolume(double v);
    // What reaches the device: volume x master volume, 0 when muted.
    double gain() const;

    // Starts the sound when it is not playing and moves the volume from `from` to `to` over
    // duration seconds; a new fade replaces the old one.
    FlxSound& fadeIn(double duration, double from = 0, double to = 1, std::function<void()> onFinish = nullptr);
    FlxSound& fadeOut(double duration, double to = 0, std::function<void()> onFinish = nullptr);
    bool fading() const { return fadeActive; }
    void stopFade() { fadeActive = false; }

    // FlxG::sound advances sounds; the group walk of a screen does not.
    void update(double) override {}
    void destroy() override;

    bool getProperty(std::string_view key, double& out) const override;
    bool setProperty(std::string_view key, double value) override;

private:
    friend class SoundFrontEnd;

    // Once a frame, from FlxG::sound.update.
    void tick(double elapsed);
    void applyGain();
    void unload();
    void startFade(double duration, double from, double to, std::function<void()> onFinish);

    std::unique_ptr<AudioVoice> voice;
    std::shared_ptr<SoundData> data;
    double volume_ = 1;
    bool pausedFlag = false;
    // Paused by a focus loss, to be resumed by the focus coming back.
    bool focusPaused = false;
    float appliedGain = -1;
    bool appliedLooped = false;

    bool fadeActive = false;
    double fadeFrom = 0;
    double fadeTo = 0;
    double fadeDuration = 0;
    double fadeElapsed = 0;
    std::function<void()> fadeDone;

    // Slot in FlxG::sound's list of loaded sounds; -1 when not there.
    int registryIndex = -1;
};

} // namespace flixel
