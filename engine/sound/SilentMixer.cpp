/*
 * Builds voices from a sound's length alone, so no PCM is decoded; streamed sounds get the same
 * voice, null data length zero.
 */
#include "sound/SilentMixer.h"

#include "sound/SilentVoice.h"
#include "sound/SoundData.h"

namespace flixel {

std::unique_ptr<AudioVoice> SilentMixer::createVoice(const std::shared_ptr<SoundData>& data) {
    return std::make_unique<SilentVoice>(data ? data->lengthMs() : 0.0);
}

std::unique_ptr<AudioVoice> SilentMixer::createStreamVoice(const std::shared_ptr<SoundData>& data) {
    return createVoice(data);
}

} // namespace flixel
