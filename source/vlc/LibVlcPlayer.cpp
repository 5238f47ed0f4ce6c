/*
 * Drives one libvlc player from opening to release and carries its output back to the main thread.
 * openPath builds the media and player, the play methods then attach callbacks and start it, and
 * release tears everything down. Frames pass from the decoder through formatCallback and
 * lockCallback into two buffers guarded by frameMutex, while events become atomic status words.
 * Most calls do nothing or return 0 without a media player, so a failed open needs no special
 * handling by their callers.
 */
#include "vlc/LibVlcPlayer.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "util/Log.h"

// Read only in the constructor, so a change reaches only players made afterwards.
std::vector<std::string> LibVlcPlayer::instanceArguments;
const LibVlcFunctions* LibVlcPlayer::functions = nullptr;

namespace {

const char* const MEDIA_OPTIONS[] = {":hwdec=vaapi",        ":ffmpeg-hw",        ":avcodec-hw=dxva2.lo",
                                     ":avcodec-hw=any",     ":avcodec-hw=dxva2", "--avcodec-hw=dxva2",
                                     ":avcodec-hw=vaapi"};

// The events attachEvents subscribes to, in its order (playing twice, as it always has).
const libvlc_event_type_t SUBSCRIBED[] = {
    libvlc_MediaPlayerPlaying,         libvlc_MediaPlayerSnapshotTaken,   libvlc_MediaPlayerTimeChanged,
    libvlc_MediaPlayerPlaying,         libvlc_MediaPlayerPaused,          libvlc_MediaPlayerStopped,
    libvlc_MediaPlayerEndReached,      libvlc_MediaPlayerPositionChanged, libvlc_MediaPlayerLengthChanged,
    libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerPausableChanged, libvlc_MediaPlayerSeekableChanged};

// The result is bound to a reference member, so a replacement table must outlive each player built
// with it.
const LibVlcFunctions& chosenFunctions() {
    return LibVlcPlayer::functions ? *LibVlcPlayer::functions : LibVlcFunctions::real();
}

} // namespace

LibVlcPlayer::LibVlcPlayer() : vlc(chosenFunctions()) {
    for (auto& word : status) word.store(0);
    status[0].store(-1);
    // libvlc's Lua plugins (Lua 5.2) would bind to the game's LuaJIT symbols and crash as
    // soon as a media is parsed; a cut-scene file needs none of them.
    std::vector<const char*> argv = {"--no-lua"};
    // These pointers borrow the strings' storage, so the list must not change until the instance
    // has been created.
    for (const std::string& a : instanceArguments) argv.push_back(a.c_str());
    instance = vlc.create(static_cast<int>(argv.size()), argv.data());
    if (!instance) {
        // Covers three cases: no errmsg function in the table, a null text and an empty text.
        const char* why = vlc.errmsg ? vlc.errmsg() : nullptr;
        FLX_TRACE(std::string("libvlc could not start: ") + (why && *why ? why : "no reason given"));
    }
}

LibVlcPlayer::~LibVlcPlayer() { release(); }

// Ends with either both media and mediaPlayer set or both null. After release() the instance is
// null, so opening again yields no player.
void LibVlcPlayer::openPath(const std::string& location) {
    std::cout << "settin' path: " << location << std::endl;
    // A second location: the old player's threads must be gone before its buffers are reused.
    releaseMediaPlayer();
    media = instance ? vlc.media_new_location(instance, location.c_str()) : nullptr;
    if (!media) return;
    mediaPlayer = vlc.media_player_new_from_media(media);
    if (mediaPlayer) vlc.media_parse(media);
    // The player keeps the media alive; without a player this frees it.
    vlc.media_release(media);
    if (!mediaPlayer) {
        media = nullptr;
        return;
    }
    // The media is still valid after the release above because the player holds a reference.
    // Options go in before playback starts, since the play methods call this first.
    for (const char* option : MEDIA_OPTIONS) vlc.media_add_option(media, option);
    // The value is read now: repeat 3 gives "input-repeat=3", and a later change to the field
    // waits for the next openPath.
    const std::string repeatOption = "input-repeat=" + std::to_string(repeat);
    vlc.media_add_option(media, repeatOption.c_str());
}

void LibVlcPlayer::attachEvents() {
    if (!eventManager) return;
    // libvlc keeps this pointer as the callback's data, so the object must stay at its address
    // while the player exists; copying is deleted.
    for (libvlc_event_type_t type : SUBSCRIBED) vlc.event_attach(eventManager, type, eventCallback, this);
}

// Without a location it plays the media already open. If there is no player it returns without
// setting the ERROR word, unlike playToBuffers.
void LibVlcPlayer::playInWindow(const std::optional<std::string>& location, bool fullscreen) {
    if (location) openPath(*location);
    if (!mediaPlayer) return;
    clearBuffers();
    eventManager = vlc.media_player_event_manager(mediaPlayer);
    attachEvents();
    vlc.media_player_play(mediaPlayer);
    vlc.set_fullscreen(mediaPlayer, fullscreen ? 1 : 0);
}

void LibVlcPlayer::playToBuffers(const std::string& location) {
    openPath(location);
    if (!mediaPlayer) {
        // No instance or no player: the owner hears of it as of any location that fails.
        status[ERROR].store(1, std::memory_order_release);
        return;
    }
    // Emptying the buffers makes readFrame return false until the new video's format arrives, so
    // no picture of the previous one is shown.
    clearBuffers();
    // The callbacks must be in place before play, because libvlc chooses its video output when
    // playback starts.
    vlc.video_set_format_callbacks(mediaPlayer, formatCallback, formatCleanupCallback);
    vlc.video_set_callbacks(mediaPlayer, lockCallback, unlockCallback, displayCallback, &frameContext);
    eventManager = vlc.media_player_event_manager(mediaPlayer);
    attachEvents();
    vlc.media_player_play(mediaPlayer);
    vlc.audio_set_volume(mediaPlayer, 0);
}

void LibVlcPlayer::playCurrent() {
    if (mediaPlayer) vlc.media_player_play(mediaPlayer);
}

void LibVlcPlayer::pause() {
    if (mediaPlayer) vlc.media_player_pause(mediaPlayer);
}

void LibVlcPlayer::stop() {
    if (mediaPlayer) vlc.media_player_stop(mediaPlayer);
}

void LibVlcPlayer::setPosition(float position) {
    if (mediaPlayer) vlc.media_player_set_position(mediaPlayer, position);
}

// An input of 250 becomes 100, while -5 stays -5. The player gets whole percents, so 49.9 is sent
// as 49, yet 49.9 is returned. The result is the same with no player.
float LibVlcPlayer::applyVolume(float volume) {
    volume = std::min(volume, 100.0f);
    if (mediaPlayer) {
        const int result = vlc.audio_set_volume(mediaPlayer, static_cast<int>(volume));
        if (result == -1) std::cout << "there was an error with volume: " << result << std::endl;
    }
    return volume;
}

int LibVlcPlayer::getVolume() const { return mediaPlayer ? vlc.audio_get_volume(mediaPlayer) : 0; }

int64_t LibVlcPlayer::getTime() const {
    if (!mediaPlayer) return 0;
    const libvlc_time_t t = vlc.media_player_get_time(mediaPlayer);
    // libvlc reports -1 on failure, which becomes 0 here; the other getters pass a negative result
    // through.
    return t < 0 ? 0 : t;
}

float LibVlcPlayer::getFps() const { return mediaPlayer ? vlc.media_player_get_fps(mediaPlayer) : 0; }

int LibVlcPlayer::videoWidth() const { return mediaPlayer ? vlc.video_get_width(mediaPlayer) : 0; }

int LibVlcPlayer::videoHeight() const { return mediaPlayer ? vlc.video_get_height(mediaPlayer) : 0; }

int64_t LibVlcPlayer::mediaDuration() const { return media ? vlc.media_get_duration(media) : 0; }

int64_t LibVlcPlayer::playerLength() const { return mediaPlayer ? vlc.media_player_get_length(mediaPlayer) : 0; }

// The media is only borrowed from the player, so its pointer is cleared and not released a second
// time.
void LibVlcPlayer::releaseMediaPlayer() {
    if (!mediaPlayer) return;
    // Stop joins libvlc's threads: no callback runs after it.
    vlc.media_player_stop(mediaPlayer);
    vlc.media_player_release(mediaPlayer);
    mediaPlayer = nullptr;
    media = nullptr;
    eventManager = nullptr;
}

// The player goes before the instance it was made from. The flag turns the destructor's call into
// a no-op when the owner has already released.
void LibVlcPlayer::release() {
    if (released) return;
    released = true;
    releaseMediaPlayer();
    if (instance) vlc.release(instance);
    instance = nullptr;
    clearBuffers();
}

void LibVlcPlayer::clearBuffers() {
    std::lock_guard<std::mutex> hold(frameContext.frameMutex);
    // Swapping with an empty vector frees the memory, where clear() would keep the capacity. The
    // mutex is not recursive, so this must not run inside readFrame's copy.
    for (auto& buffer : frameContext.frameBuffers) std::vector<uint8_t>().swap(buffer);
    frameContext.width = frameContext.height = frameContext.pitch = 0;
}

// Runs when libvlc sets up the video format, before the frames in it. It asks for RV32, four bytes
// a pixel: a width of 864 and a height of 480 give a pitch of 3456 and 1658880 bytes a buffer.
unsigned LibVlcPlayer::formatCallback(void** opaque, char* chroma, unsigned* width, unsigned* height,
                                      unsigned* pitches, unsigned* lines) {
    // opaque points to the pointer given to video_set_callbacks, hence the extra dereference; the
    // later callbacks get that pointer itself.
    auto* context = static_cast<FrameContext*>(*opaque);
    std::memcpy(chroma, "RV32", 4);
    pitches[0] = *width * 4;
    lines[0] = *height;
    const size_t bytes = static_cast<size_t>(pitches[0]) * lines[0];
    // The main thread may be copying from the old buffers: swap them under the mutex.
    std::lock_guard<std::mutex> hold(context->frameMutex);
    for (auto& buffer : context->frameBuffers) buffer = std::vector<uint8_t>(bytes);
    context->width = *width;
    context->height = *height;
    context->pitch = pitches[0];
    // The number of picture buffers reported to libvlc; 0 would mean failure.
    return 1;
}

// Nothing to free: the vectors belong to the frame context and go at the next format or in
// clearBuffers.
void LibVlcPlayer::formatCleanupCallback(void*) {}

void* LibVlcPlayer::lockCallback(void* opaque, void** planes) {
    auto* context = static_cast<FrameContext*>(opaque);
    context->frameMutex.lock();
    // Starting with flip false, the first frame goes to buffer 1 and flip becomes true; the next
    // goes to buffer 0. readFrame uses the updated flip to pick the buffer handed out last, and
    // the mutex held until unlockCallback keeps it from seeing a half-written picture.
    planes[0] = context->frameBuffers[context->flip ? 0 : 1].data();
    context->flip = !context->flip;
    return nullptr;
}

void LibVlcPlayer::unlockCallback(void* opaque, void*, void* const*) {
    static_cast<FrameContext*>(opaque)->frameMutex.unlock();
}

// Frames are not announced; the main thread fetches them through readFrame.
void LibVlcPlayer::displayCallback(void*, void*) {}

// Runs on libvlc's threads, so it reports through atomics. Flags are only set to 1 here, never
// back to 0.
void LibVlcPlayer::eventCallback(const libvlc_event_t* event, void* data) {
    auto* player = static_cast<LibVlcPlayer*>(data);
    auto set = [player](Word word, int32_t value) { player->status[word].store(value, std::memory_order_release); };
    switch (event->type) {
        case libvlc_MediaPlayerPlaying:
            set(PLAYING, 1);
            // Quiet until the main thread applies the bitmap's volume.
            player->applyVolume(1);
            break;
        case libvlc_MediaPlayerPaused: set(PAUSED, 1); break;
        case libvlc_MediaPlayerStopped: set(STOPPED, 1); break;
        case libvlc_MediaPlayerEndReached: set(END_REACHED, 1); break;
        // Keeps the low 32 bits of the milliseconds, exact up to 2147483647, about 24.8 days.
        case libvlc_MediaPlayerTimeChanged:
            set(TIME, static_cast<int32_t>(static_cast<uint32_t>(event->u.media_player_time_changed.new_time)));
            break;
        case libvlc_MediaPlayerPositionChanged:
            set(POSITION, static_cast<int32_t>(event->u.media_player_position_changed.new_position));
            break;
        case libvlc_MediaPlayerLengthChanged:
            set(LENGTH, static_cast<int32_t>(static_cast<uint32_t>(event->u.media_player_length_changed.new_length)));
            break;
        case libvlc_MediaPlayerEncounteredError: set(ERROR, 1); break;
        case libvlc_MediaPlayerSeekableChanged: set(SEEKABLE, 1); break;
        // Snapshot and pausable events are subscribed to but end here, changing no word.
        default: break;
    }
}
