/*
 * Opens the default OpenAL device, creates voices on it and runs the thread that keeps streamed
 * queues filled. A sound played whole is uploaded once into a buffer held by its SoundData and
 * shared by its voices, while each streamed voice gets its own decoder, source and buffers. Both
 * create methods return a SilentVoice when a sound cannot play, so callers get a voice in either
 * case. Streamed voices add and remove themselves, and must be gone before the backend, whose
 * destructor closes the context they use.
 */
#include "sound/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>

#include "sound/OpenALStreamVoice.h"
#include "sound/OpenALVoice.h"
#include "sound/OggStream.h"
#include "sound/SilentVoice.h"
#include "sound/SoundData.h"
#include "util/Log.h"

namespace flixel {

namespace {

// The header keeps the device and context as void pointers, so including it does not pull in the
// OpenAL headers.
ALCdevice* asDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* asContext(void* p) { return static_cast<ALCcontext*>(p); }

// How often the streamer tops up the queues; a queue holds several times this.
constexpr auto STREAM_INTERVAL = std::chrono::milliseconds(10);

} // namespace

LoadResult<std::unique_ptr<OpenALBackend>> OpenALBackend::open() {
    using Result = LoadResult<std::unique_ptr<OpenALBackend>>;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return Result::failure("no audio device opens");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return Result::failure("the audio device gives no context");
    }
    std::unique_ptr<OpenALBackend> backend(new OpenALBackend());
    backend->device = device;
    backend->context = context;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    backend->deviceName = name ? name : "default device";
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    // The refresh value is in mixes per second: 50 gives a period of 0.02 s. Without a usable
    // answer the default period stays.
    if (refresh > 0) backend->mixPeriod = 1.0 / refresh;
    // Started last, once the fields are set. The raw pointer stays valid when the unique_ptr is
    // moved, and the destructor joins the thread before the object goes.
    backend->streamer = std::thread([b = backend.get()] { b->streamLoop(); });
    return Result::success(std::move(backend));
}

OpenALBackend::~OpenALBackend() {
    {
        // Set under the lock so the change cannot fall between the streamer's test of stopping and
        // its wait, which would delay the exit by an interval.
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // The streamer makes OpenAL calls, so it must end before the context is destroyed.
    if (streamer.joinable()) streamer.join();
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(asContext(context));
    if (device) alcCloseDevice(asDevice(device));
}

void OpenALBackend::streamLoop() {
    // Held through each refill pass and released only while waiting, so voice methods that take
    // the same mutex can block while a pass decodes.
    std::unique_lock lock(mutex);
    while (!stopping) {
        for (OpenALStreamVoice* voice : streams) voice->refill();
        wake.wait_for(lock, STREAM_INTERVAL);
    }
}

void OpenALBackend::addStream(OpenALStreamVoice* voice) {
    std::lock_guard lock(mutex);
    streams.push_back(voice);
}

// Waits for a refill pass in progress, so the voice can be freed once this returns. A voice that
// is not in the list changes nothing.
void OpenALBackend::removeStream(OpenALStreamVoice* voice) {
    std::lock_guard lock(mutex);
    streams.erase(std::remove(streams.begin(), streams.end(), voice), streams.end());
}

double OpenALBackend::sourceFrames(unsigned source) const {
    ALint offset = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    return offset;
}

double OpenALBackend::outputLatencyMs() const {
    ALCdevice* d = asDevice(device);
    // Without the extension the latency is unknown and counts as 0.
    if (!alcIsExtensionPresent(d, "ALC_SOFT_device_clock")) return 0;
    auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(d, "alcGetInteger64vSOFT"));
    if (!get) return 0;
    ALCint64SOFT clockAndLatency[2] = {0, 0};
    get(d, ALC_DEVICE_CLOCK_LATENCY_SOFT, 2, clockAndLatency);
    // The second value is the latency in nanoseconds, so 25000000 becomes 25 ms; a negative one
    // becomes 0.
    return std::max<ALCint64SOFT>(0, clockAndLatency[1]) / 1e6;
}

// One flag covers all messages: after the first warning, later ones are dropped even when their
// text differs.
void OpenALBackend::warnOnce(const std::string& message) {
    if (warned) return;
    warned = true;
    FLX_TRACE(message);
}

std::unique_ptr<AudioVoice> OpenALBackend::createVoice(const std::shared_ptr<SoundData>& data) {
    if (!data || data->frames() <= 0) return std::make_unique<SilentVoice>(0);
    if (data->channels() > 2) {
        FLX_TRACE(data->path() + ": only mono and stereo sounds play; this one stays silent");
        return std::make_unique<SilentVoice>(data->lengthMs());
    }
    // Clears an error left by earlier calls, which the checks below would otherwise blame on this
    // sound.
    alGetError();
    if (!data->deviceBuffer) {
        const std::vector<int16_t>& pcm = data->pcm();
        if (pcm.empty()) return std::make_unique<SilentVoice>(0);
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        ALenum format = data->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        alBufferData(buffer, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), data->rate());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            FLX_TRACE(data->path() + ": the audio device refused the sound; it stays silent");
            return std::make_unique<SilentVoice>(data->lengthMs());
        }
        // The last owner to let go deletes the OpenAL buffer, which needs the context still open.
        data->deviceBuffer = std::shared_ptr<void>(new ALuint(buffer), [](void* p) {
            auto* b = static_cast<ALuint*>(p);
            alDeleteBuffers(1, b);
            delete b;
        });
        // alBufferData has copied the samples, and later voices find deviceBuffer set and skip the
        // upload.
        data->releasePcm();
    }
    ALuint source = 0;
    alGenSources(1, &source);
    // The uploaded buffer stays with the sound, so a later attempt needs only a source.
    if (alGetError() != AL_NO_ERROR) {
        warnOnce("The audio device has no free source; further sounds keep time silently");
        return std::make_unique<SilentVoice>(data->lengthMs());
    }
    ALuint buffer = *static_cast<ALuint*>(data->deviceBuffer.get());
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    return std::make_unique<OpenALVoice>(*this, data, source);
}

std::unique_ptr<AudioVoice> OpenALBackend::createStreamVoice(const std::shared_ptr<SoundData>& data) {
    if (!data || data->frames() <= 0) return std::make_unique<SilentVoice>(0);
    if (data->channels() > 2) {
        FLX_TRACE(data->path() + ": only mono and stereo sounds play; this one stays silent");
        return std::make_unique<SilentVoice>(data->lengthMs());
    }
    // A decoder has a single read position, so each voice opens the file for itself.
    auto stream = OggStream::open(data->path());
    if (!stream) {
        FLX_TRACE("Could not stream " + stream.error());
        return std::make_unique<SilentVoice>(data->lengthMs());
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        warnOnce("The audio device has no free source; further sounds keep time silently");
        return std::make_unique<SilentVoice>(data->lengthMs());
    }
    unsigned buffers[OpenALStreamVoice::BUFFER_COUNT] = {};
    alGenBuffers(OpenALStreamVoice::BUFFER_COUNT, buffers);
    if (alGetError() != AL_NO_ERROR) {
        // alGenBuffers creates all the buffers or none, so only the source needs deleting; the
        // decoder closes with its own pointer.
        alDeleteSources(1, &source);
        warnOnce("The audio device has no memory for more streams; further sounds keep time silently");
        return std::make_unique<SilentVoice>(data->lengthMs());
    }
    return std::make_unique<OpenALStreamVoice>(*this, data, std::move(stream.value()), source, buffers);
}

} // namespace flixel
