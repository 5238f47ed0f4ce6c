#pragma once

#include <memory>
#include <string>

#include "sound/AudioVoice.h"

namespace flixel {

class SoundData;

// How FlxG::sound picks its back-end: AUTO tries the default OpenAL device and falls back to the
// silent mixer (also forced by MARROWTUNE_AUDIO=silent); the others force one.
enum class AudioMode { AUTO, OPENAL_DEVICE, SILENT };

// Where voices play: a real device, or the silent mixer whose clocks advance with the frames.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool isSilent() const = 0;
    virtual std::string name() const = 0;
    // How long after a voice reports a position that position is heard: the output's buffering,
    // as the device reports it (0 when it cannot say, and for the silent mixer).
    virtual double outputLatencyMs() const { return 0; }

    // A voice over the whole decoded sound (decoded on first use, shared by every voice of it).
    virtual std::unique_ptr<AudioVoice> createVoice(const std::shared_ptr<SoundData>& data) = 0;
    // A voice that streams the file from disk in small chunks.
    virtual std::unique_ptr<AudioVoice> createStreamVoice(const std::shared_ptr<SoundData>& data) = 0;
};

} // namespace flixel
