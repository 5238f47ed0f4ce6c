#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "display/FlxTypedGroup.h"
#include "sound/AudioBackend.h"
#include "sound/FlxSound.h"
#include "sound/SoundCache.h"

namespace flixel {

class SoundData;

// FlxG::sound: the music, the screen's sounds, the master volume and the audio back-end.
// The back-end starts on first use (or init): the default OpenAL device, else the silent mixer.
class SoundFrontEnd {
public:
    // Files longer than this stream from disk instead of being decoded whole.
    static constexpr double STREAM_OVER_MS = 10000;

    SoundFrontEnd() = default;
    ~SoundFrontEnd();
    SoundFrontEnd(const SoundFrontEnd&) = delete;
    SoundFrontEnd& operator=(const SoundFrontEnd&) = delete;

    // The current music; null until playMusic.
    std::shared_ptr<FlxSound> music;
    // The screen's sounds (one-shots from play() and sounds from load() go here too): the master
    // volume and the focus pause apply, and a switch destroys those that do not persist.
    FlxTypedGroup<FlxSound> list;
    bool muted = false;

    // The master volume, 0..1.
    double volume() const { return volume_; }
    void setVolume(double v);

    // Starts the sound system afresh on a back-end: every sound made so far is destroyed and the
    // cache emptied. AUTO honours MARROWTUNE_AUDIO=silent|openal and picks the silent mixer on a
    // headless platform; a device that does not open gives one log line and the silent mixer.
    void init(AudioMode mode = AudioMode::AUTO);
    // The same on a back-end made by the caller (a loopback device, for measurements).
    void init(std::unique_ptr<AudioBackend> backend);
    // Destroys every sound and closes the device.
    void shutdown();
    bool isSilent();
    std::string backendName();
    // How long after a sound's reported time that moment is heard (see AudioBackend).
    double outputLatencyMs();

    // Replaces the music (the old one is destroyed) with a streamed, persistent track. A missing
    // file logs its id and leaves an empty, silent music object: music is never null afterwards.
    void playMusic(const std::string& id, double volume = 1, bool looped = true);
    // A one-shot, added to list, destroyed when it ends. Never null; empty when the file is missing.
    std::shared_ptr<FlxSound> play(const std::string& id, double volume = 1, bool looped = false,
                                   bool autoDestroy = true, std::function<void()> onComplete = nullptr);
    // A loaded sound, added to list; it plays at once only with autoPlay.
    std::shared_ptr<FlxSound> load(const std::string& id, double volume = 1, bool looped = false,
                                   bool autoDestroy = false, bool autoPlay = false,
                                   std::function<void()> onComplete = nullptr);

    // Once a frame before the screen's update: advances every loaded sound (fades, ends,
    // onComplete) in the order they were loaded.
    void update(double elapsed);
    // Pauses every playing sound / resumes those that pause() paused. FlxG::focusLost pauses
    // (when FlxG::autoPause is set) and FlxG::focusGained resumes.
    void pause();
    void resume();
    void onFocusLost() { pause(); }
    void onFocus() { resume(); }
    // Destroys the sounds of list and the music unless they persist (all of them when forced).
    void destroySounds(bool forceDestroy = false);
    // Run on FlxG::preStateSwitch: destroySounds(false); the music, which persists, forgets its
    // onComplete, which belonged to the old screen.
    void onStateSwitch();

    SoundCache& cache() { return soundCache; }
    // The length in milliseconds a sound's header gives (opened through the cache, so a later
    // play reuses it); nothing when the file is missing or unreadable.
    std::optional<double> lengthOf(const std::string& id);
    // Loaded sounds alive now.
    size_t loadedCount() const;

    // For FlxSound: a voice for the asset, or null (logged once per id) when it cannot be had.
    std::unique_ptr<AudioVoice> openVoice(const std::string& id, bool stream, std::shared_ptr<SoundData>& data);
    void registerSound(FlxSound* sound);
    void unregisterSound(FlxSound* sound);

private:
    AudioBackend& backend();
    void start(AudioMode mode);
    void compact();
    std::optional<std::string> resolvePath(const std::string& id, std::optional<std::string>& tried) const;

    std::unique_ptr<AudioBackend> backend_;
    SoundCache soundCache;
    // Every loaded sound; a sound unloaded during a walk leaves a null until compact().
    std::vector<FlxSound*> sounds;
    size_t holes = 0;
    bool walking = false;
    double volume_ = 1;
    bool hooked = false;
    std::unordered_set<std::string> reportedMissing;
};

} // namespace flixel
