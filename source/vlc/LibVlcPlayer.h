#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "vlc/LibVlcFunctions.h"

// libvlc for one video: its instance, media and media player; decoded frames land in two
// alternating RV32 buffers, and the player's events become status words the main thread
// polls. libvlc's threads run only the callbacks below, which write the buffers under the
// frame mutex and store status words; everything else runs on the main thread.
class LibVlcPlayer {
public:
    // Status words by index, and the events that set them.
    enum Word : int {
        PLAYING = 1,
        PAUSED = 2,
        STOPPED = 3,
        END_REACHED = 4,
        TIME = 5,
        POSITION = 6,
        LENGTH = 7,
        ERROR = 9,
        SEEKABLE = 10,
        OPENING = 11,
        BUFFERING = 12,
        FORWARD = 13,
        BACKWARD = 14,
    };

    // The opaque value of the video callbacks.
    struct FrameContext {
        // Empty until the first format callback.
        std::array<std::vector<uint8_t>, 2> frameBuffers;
        std::mutex frameMutex;
        // true: buffer 1 was handed out last.
        bool flip = false;
        // The format the buffers are laid out by (libvlc pads it: 854-wide rows come as 864).
        unsigned width = 0;
        unsigned height = 0;
        unsigned pitch = 0;
    };

    // A decoded picture as the decoder left it; valid only inside readFrame's copy.
    struct Frame {
        const uint8_t* pixels = nullptr;
        unsigned width = 0;
        unsigned height = 0;
        unsigned pitch = 0;
    };

    // Arguments of every new instance after "--no-lua"; the game adds none (tests quiet
    // libvlc down).
    static std::vector<std::string> instanceArguments;
    // The libvlc calls of every new player; libvlc's own unless a test put a fake in.
    static const LibVlcFunctions* functions;

    // Word 0 is -1, the others 0; the instance is made now (a null one is logged, and the
    // player then only reports an error when asked to play).
    LibVlcPlayer();
    // release().
    ~LibVlcPlayer();
    LibVlcPlayer(const LibVlcPlayer&) = delete;
    LibVlcPlayer& operator=(const LibVlcPlayer&) = delete;

    std::array<std::atomic<int32_t>, 16> status;
    FrameContext frameContext;
    libvlc_instance_t* instance = nullptr;
    // Borrowed from the media player once that exists.
    libvlc_media_t* media = nullptr;
    libvlc_media_player_t* mediaPlayer = nullptr;
    libvlc_event_manager_t* eventManager = nullptr;
    // Written into the media option "input-repeat=".
    int32_t repeat = 0;

    // Opens a location (a URL such as file:///...): media, player, options.
    void openPath(const std::string& location);
    void attachEvents();
    // In libvlc's own window.
    void playInWindow(const std::optional<std::string>& location, bool fullscreen);
    // Decoding into the frame buffers, silent until the playing event.
    void playToBuffers(const std::string& location);
    void playCurrent();
    // libvlc toggles between paused and playing.
    void pause();
    void stop();
    // A fraction of the media, 0 to 1.
    void setPosition(float position);
    // Percent, capped at 100 (no lower bound); returns the capped value.
    float applyVolume(float volume);
    // Each 0 while there is no player.
    int getVolume() const;
    // Milliseconds; 0 when the call fails too.
    int64_t getTime() const;
    float getFps() const;
    int videoWidth() const;
    int videoHeight() const;
    int64_t mediaDuration() const;
    int64_t playerLength() const;

    // Runs copy(const Frame&) on the buffer last handed to the decoder, under the frame mutex,
    // so it sees a whole picture that no format change frees meanwhile. false (copy not run)
    // while there is no buffer.
    template <typename Copy>
    bool readFrame(Copy&& copy) {
        std::lock_guard<std::mutex> hold(frameContext.frameMutex);
        const std::vector<uint8_t>& buffer = frameContext.frameBuffers[frameContext.flip ? 1 : 0];
        if (buffer.empty()) return false;
        copy(Frame{buffer.data(), frameContext.width, frameContext.height, frameContext.pitch});
        return true;
    }

    // Stops and releases the player and the instance, then frees the buffers; the owner then
    // drops the object. Safe to call twice.
    void release();

    // --- libvlc's callbacks (its video output and event threads) ---
    static unsigned formatCallback(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                                   unsigned* lines);
    static void formatCleanupCallback(void* opaque);
    // Holds the frame mutex until unlockCallback.
    static void* lockCallback(void* opaque, void** planes);
    static void unlockCallback(void* opaque, void* picture, void* const* planes);
    static void displayCallback(void* opaque, void* picture);
    static void eventCallback(const libvlc_event_t* event, void* data);

private:
    // Stops and releases the media player only (a second openPath).
    void releaseMediaPlayer();
    void clearBuffers();

    const LibVlcFunctions& vlc;
    bool released = false;
};
