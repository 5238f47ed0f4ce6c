/*
 * Turns asset ids into playing sounds and drives them frame by frame. openVoice() resolves an id
 * to a path, takes the file from the cache and asks the back-end for a voice, starting the
 * back-end if there is none. Loaded sounds sit as raw pointers in a registry, which owns nothing;
 * ownership lies with the music, the list and the callers. While update() or shutdown() walks the
 * registry, a sound that unregisters leaves a null and a count in holes, so indices hold until the
 * walk is over.
 */
#include "sound/SoundFrontEnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/FlxG.h"
#include "assets/Assets.h"
#include "platform/Platform.h"
#include "sound/OpenALBackend.h"
#include "sound/SilentMixer.h"
#include "sound/SoundData.h"
#include "util/Log.h"

namespace flixel {

SoundFrontEnd FlxG::sound;

SoundFrontEnd::~SoundFrontEnd() { shutdown(); }

// NaN and both infinities become 0, so an infinite volume is silence, while 1.5 becomes 1.
void SoundFrontEnd::setVolume(double v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; }

void SoundFrontEnd::init(AudioMode mode) {
    shutdown();
    start(mode);
}

void SoundFrontEnd::init(std::unique_ptr<AudioBackend> backend) {
    shutdown();
    backend_ = std::move(backend);
    // SILENT skips the environment and device steps, and start() then keeps the back-end set
    // above; a null one is replaced by the silent mixer.
    start(AudioMode::SILENT);
}

void SoundFrontEnd::start(AudioMode mode) {
    if (mode == AudioMode::AUTO) {
        // Read only in AUTO mode and ahead of the headless test, so "openal" opens a device even
        // on a headless platform. Another value counts as unset.
        const char* forced = std::getenv("MARROWTUNE_AUDIO");
        std::string value = forced ? forced : "";
        if (value == "silent") mode = AudioMode::SILENT;
        else if (value == "openal") mode = AudioMode::OPENAL_DEVICE;
        // Headless runs step frames by hand: their sounds must keep the frames' time.
        else if (FlxG::platform && FlxG::platform->isHeadless()) mode = AudioMode::SILENT;
    }
    if (mode != AudioMode::SILENT) {
        auto device = OpenALBackend::open();
        if (device) backend_ = std::move(device.value());
        else FLX_TRACE("No audio output (" + device.error() + "): sounds keep time on the silent mixer");
    }
    if (!backend_) backend_ = std::make_unique<SilentMixer>();
    // The flag outlives shutdown(), so a second init() does not add the handlers again and run
    // them twice per signal.
    if (!hooked) {
        // Here rather than in the constructor: FlxG's signals are statics of another file.
        FlxG::preStateSwitch.add([this] { onStateSwitch(); });
        FlxG::focusLost.add([this] {
            if (FlxG::autoPause) onFocusLost();
        });
        FlxG::focusGained.add([this] { onFocus(); });
        hooked = true;
    }
}

void SoundFrontEnd::shutdown() {
    // Voices go before the device that plays them.
    walking = true;
    // With walking set, a sound that unregisters here only empties its slot, so the index neither
    // skips a sound nor runs past the end.
    for (size_t i = 0; i < sounds.size(); ++i) {
        if (FlxSound* s = sounds[i]) s->destroy();
    }
    walking = false;
    sounds.clear();
    holes = 0;
    music.reset();
    list.clear();
    soundCache.clear();
    reportedMissing.clear();
    backend_.reset();
}

AudioBackend& SoundFrontEnd::backend() {
    // The queries below come through here too, so merely asking for the name can open the device,
    // and a call after shutdown() starts the system again.
    if (!backend_) start(AudioMode::AUTO);
    return *backend_;
}

bool SoundFrontEnd::isSilent() { return backend().isSilent(); }

std::string SoundFrontEnd::backendName() { return backend().name(); }

double SoundFrontEnd::outputLatencyMs() { return backend().outputLatencyMs(); }

std::optional<std::string> SoundFrontEnd::resolvePath(const std::string& id, std::optional<std::string>& tried) const {
    std::error_code ec;
    tried = Assets::getPath(id);
    // With the error code passed in, a path that cannot be examined counts as not a file instead
    // of throwing.
    if (tried && std::filesystem::is_regular_file(*tried, ec)) return tried;
    // Plain file paths work too (tools and tests).
    if (!id.empty() && std::filesystem::is_regular_file(id, ec)) return id;
    return std::nullopt;
}

std::optional<double> SoundFrontEnd::lengthOf(const std::string& id) {
    std::optional<std::string> tried;
    const std::optional<std::string> path = resolvePath(id, tried);
    if (!path) return std::nullopt;
    const std::shared_ptr<SoundData> data = soundCache.get(*path);
    if (!data) return std::nullopt;
    return data->lengthMs();
}

std::unique_ptr<AudioVoice> SoundFrontEnd::openVoice(const std::string& id, bool stream,
                                                     std::shared_ptr<SoundData>& data) {
    AudioBackend& out = backend();
    std::optional<std::string> tried;
    std::optional<std::string> path = resolvePath(id, tried);
    if (!path) {
        // insert() reports true only for a new id, which gives one log line per id until
        // shutdown() empties the set.
        if (reportedMissing.insert(id).second) {
            FLX_TRACE("Missing sound " + id + (tried && *tried != id ? " (" + *tried + ")" : ""));
        }
        return nullptr;
    }
    data = soundCache.get(*path);
    if (!data) return nullptr;
    // The limit itself is decoded whole: at 44100 Hz, 441000 frames last exactly 10000 ms and are
    // not streamed by length, but 441001 are.
    if (stream || data->lengthMs() > STREAM_OVER_MS) return out.createStreamVoice(data);
    return out.createVoice(data);
}

void SoundFrontEnd::registerSound(FlxSound* sound) {
    if (sound->registryIndex >= 0) return;
    sound->registryIndex = static_cast<int>(sounds.size());
    sounds.push_back(sound);
}

void SoundFrontEnd::unregisterSound(FlxSound* sound) {
    int index = sound->registryIndex;
    sound->registryIndex = -1;
    // The slot must still hold this very sound; a stale index would otherwise clear another
    // sound's place and upset holes.
    if (index < 0 || static_cast<size_t>(index) >= sounds.size() || sounds[index] != sound) return;
    sounds[index] = nullptr;
    ++holes;
    if (!walking) compact();
}

// Closes the gaps in place and keeps the order, which is the order of ticking: A, null, B becomes
// A, B, and B's index goes from 2 to 1. The write position never passes the read position, so no
// sound is overwritten before it is moved.
void SoundFrontEnd::compact() {
    if (holes == 0) return;
    size_t out = 0;
    for (FlxSound* s : sounds) {
        if (!s) continue;
        s->registryIndex = static_cast<int>(out);
        sounds[out++] = s;
    }
    sounds.resize(out);
    holes = 0;
}

size_t SoundFrontEnd::loadedCount() const { return sounds.size() - holes; }

void SoundFrontEnd::playMusic(const std::string& id, double volume, bool looped) {
    if (music) music->destroy();
    music = std::make_shared<FlxSound>();
    music->loadEmbedded(id, looped, false, nullptr, true);
    // Lets the track survive the destroySounds(false) of a state switch; the music is not in list.
    music->persist = true;
    music->setVolume(volume);
    music->play();
}

std::shared_ptr<FlxSound> SoundFrontEnd::play(const std::string& id, double volume, bool looped, bool autoDestroy,
                                              std::function<void()> onComplete) {
    auto sound = std::make_shared<FlxSound>();
    sound->loadEmbedded(id, looped, autoDestroy, std::move(onComplete));
    sound->setVolume(volume);
    // A missing one-shot would never end: keep it out of the list.
    if (!sound->loaded()) return sound;
    list.add(sound);
    sound->play();
    return sound;
}

std::shared_ptr<FlxSound> SoundFrontEnd::load(const std::string& id, double volume, bool looped, bool autoDestroy,
                                              bool autoPlay, std::function<void()> onComplete) {
    auto sound = std::make_shared<FlxSound>();
    sound->loadEmbedded(id, looped, autoDestroy, std::move(onComplete));
    sound->setVolume(volume);
    // Unlike play(), this adds the sound even when its file did not load.
    list.add(sound);
    if (autoPlay) sound->play();
    return sound;
}

void SoundFrontEnd::update(double elapsed) {
    if (!backend_) return;
    // Sounds loaded during the walk wait for the next frame; those unloaded leave a null.
    walking = true;
    size_t count = sounds.size();
    // Indices rather than iterators, because a sound registered by a callback may reallocate the
    // vector.
    for (size_t i = 0; i < count; ++i) {
        FlxSound* s = sounds[i];
        if (!s) continue;
        // A callback may drop the last owner of the sound it runs for.
        std::shared_ptr<FlxBasic> keep = s->weak_from_this().lock();
        s->tick(elapsed);
    }
    walking = false;
    compact();
    // Destroyed members become null in place, so the list's other members keep their positions.
    for (auto& member : list.members) {
        if (member && member->isDestroyed()) member = nullptr;
    }
}

void SoundFrontEnd::pause() {
    for (FlxSound* s : sounds) {
        if (s && s->playing()) {
            s->pause();
            s->focusPaused = true;
        }
    }
}

void SoundFrontEnd::resume() {
    for (FlxSound* s : sounds) {
        if (s && s->focusPaused) s->resume();
    }
}

void SoundFrontEnd::destroySounds(bool forceDestroy) {
    for (size_t i = 0; i < list.members.size(); ++i) {
        // A copy, so the sound outlives its own destroy() even if the list lets go of it
        // meanwhile.
        std::shared_ptr<FlxSound> member = list.members[i];
        if (member && (forceDestroy || !member->persist)) {
            member->destroy();
            list.members[i] = nullptr;
        }
    }
    if (music && (forceDestroy || !music->persist)) {
        music->destroy();
        music.reset();
    }
}

void SoundFrontEnd::onStateSwitch() {
    destroySounds(false);
    if (music) music->onComplete = nullptr;
}

} // namespace flixel
