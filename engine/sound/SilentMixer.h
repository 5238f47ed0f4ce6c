#pragma once

#include "sound/AudioBackend.h"

namespace flixel {

// The back-end with no device: every voice is a SilentVoice.
class SilentMixer : public AudioBackend {
public:
    bool isSilent() const override { return true; }
    std::string name() const override { return "silent mixer"; }
    std::unique_ptr<AudioVoice> createVoice(const std::shared_ptr<SoundData>& data) override;
    std::unique_ptr<AudioVoice> createStreamVoice(const std::shared_ptr<SoundData>& data) override;
};

} // namespace flixel
