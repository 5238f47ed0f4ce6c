/*
 * Replaces libvlc with an object that logs the player's calls and lets a test drive the player's
 * callbacks. The constructor installs a table of functions; each reaches the current fake through
 * active(), logs its call or returns a set answer, and some store the callbacks they are given. A
 * test opens a player first, which fills in those callbacks, and then uses raise() for events or
 * decode() for pictures. One mutex guards the log and the subscriptions, because calls may come
 * from several threads.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "vlc/LibVlcPlayer.h"

namespace videotest {

// A decoder in libvlc's place: the player's calls go through a function table to this object,
// which records them and keeps the callbacks the player gives it. A test then plays libvlc's
// part: the format, lock, unlock and display callbacks from a thread of its own, and events.
// One fake at a time (the table's functions have no context of their own).
class FakeVlc {
public:
    FakeVlc() {
        // The fake registers itself before its table goes in, so no table function can run while
        // active() is null.
        active() = this;
        previous = LibVlcPlayer::functions;
        LibVlcPlayer::functions = &table();
    }
    ~FakeVlc() {
        // The decoder thread uses this object's members, and destroying a thread that is still
        // joinable ends the program, so the join comes first.
        if (decoder.joinable()) decoder.join();
        LibVlcPlayer::functions = previous;
        active() = nullptr;
    }
    // active() holds the address of one object; calls would never reach a copy.
    FakeVlc(const FakeVlc&) = delete;
    FakeVlc& operator=(const FakeVlc&) = delete;

    // --- what the player did ---
    std::vector<std::string> calls() const {
        // The caller gets a copy made under the lock and can walk through it while other threads
        // go on logging.
        std::lock_guard<std::mutex> hold(mutex);
        return log;
    }
    int count(const std::string& call) const {
        int n = 0;
        // The whole text must match, so counting "volume 1" leaves out "volume 100".
        for (const std::string& c : calls()) n += c == call;
        return n;
    }
    // Every call whose text begins with prefix, in order.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    void clearCalls() {
        // Only the log is emptied. Subscriptions and stored callbacks stay, so events can still be
        // raised afterwards.
        std::lock_guard<std::mutex> hold(mutex);
        log.clear();
    }

    // --- how the fake answers ---
    bool failInstance = false;
    // The size of the video itself. The formats given to decode() may be larger, as a decoder pads
    // its pictures.
    int videoWidth = 320;
    int videoHeight = 180;
    // What audio_set_volume returns.
    int volumeResult = 0;
    // The decoder's pause after each picture.
    std::chrono::microseconds pictureInterval{0};

    // --- libvlc's part ---
    // Calls every callback the player attached for the event type, as libvlc's event thread does.
    void raise(libvlc_event_type_t type, int64_t value = 0) {
        // The braces zero the event, so a type without a branch below carries no value. As value
        // is an integer, only whole positions can be raised.
        libvlc_event_t event{};
        event.type = type;
        if (type == libvlc_MediaPlayerTimeChanged) event.u.media_player_time_changed.new_time = value;
        if (type == libvlc_MediaPlayerLengthChanged) event.u.media_player_length_changed.new_length = value;
        if (type == libvlc_MediaPlayerPositionChanged)
            event.u.media_player_position_changed.new_position = static_cast<float>(value);
        // The targets are copied under the lock and called after it is released. A callback may
        // call the player, which logs through the same mutex: the Playing event sets the volume,
        // for example, and would deadlock if the lock were still held.
        std::vector<std::pair<libvlc_callback_t, void*>> targets;
        {
            std::lock_guard<std::mutex> hold(mutex);
            for (const Attached& a : attached)
                if (a.type == type) targets.push_back({a.callback, a.data});
        }
        for (auto& [callback, data] : targets) callback(&event, data);
    }

    // One stretch of pictures of equal size: {320, 192, 150} is 150 pictures of 320 by 192.
    struct Format {
        unsigned width;
        unsigned height;
        int frames;
    };
    // On a thread of its own: for each format, the format callback, then that many pictures
    // (lock, every byte of the picture written, unlock, display). fill(frame, x, y, bgra) paints
    // one pixel of the format's grid; by default every pixel is the frame number. The counts
    // below start again.
    void decode(std::vector<Format> formats, std::function<void(int, unsigned, unsigned, uint8_t*)> fill = {}) {
        // Assigning to a thread that is still joinable ends the program. The join also makes sure
        // nobody writes the results while they are reset.
        if (decoder.joinable()) decoder.join();
        formatsSeen.clear();
        framesDecoded = 0;
        // The thread owns formats and fill by move, since decode() returns while it is still
        // running.
        decoder = std::thread([this, formats = std::move(formats), fill = std::move(fill)] {
            // The number runs on across formats: after 150 pictures of the first, the second
            // begins with 150.
            int frame = 0;
            for (const Format& f : formats) {
                // The format callback takes the address of this pointer and may replace it, so the
                // thread works on a local copy.
                void* opaque = this->opaque;
                char chroma[5] = "I420";
                // The fake only proposes the chroma and the size; pitch and lines start at 0 and
                // the player has to fill them in.
                unsigned width = f.width, height = f.height, pitch = 0, lines = 0;
                formatCallback(&opaque, chroma, &width, &height, &pitch, &lines);
                // Stored after the callback, so this is the player's answer and not the proposal.
                formatsSeen.push_back({std::string(chroma, 4), width, height, pitch, lines});
                for (int i = 0; i < f.frames; ++i, ++frame) {
                    void* planes[1] = {nullptr};
                    // The player chooses the buffer here by putting its address into planes[0].
                    lock(opaque, planes);
                    auto* bytes = static_cast<uint8_t*>(planes[0]);
                    for (unsigned y = 0; y < lines; ++y)
                        for (unsigned x = 0; x < width; ++x) {
                            // Rows lie pitch bytes apart and pixels 4 bytes: with a pitch of 1280,
                            // pixel x = 2, y = 1 starts at byte 1288.
                            uint8_t* p = bytes + static_cast<size_t>(y) * pitch + x * 4;
                            if (fill) fill(frame, x, y, p);
                            else paintNumber(frame, p);
                        }
                    unlock(opaque, nullptr, planes);
                    display(opaque, nullptr);
                    // Raised last, so a test that sees the full count knows that every picture has
                    // been unlocked and displayed.
                    ++framesDecoded;
                    // The pause gives the reading thread time to copy between pictures.
                    if (pictureInterval.count() > 0) std::this_thread::sleep_for(pictureInterval);
                }
            }
        });
    }
    void waitForDecoder() {
        // The join also makes the plain members written by the thread, such as formatsSeen,
        // readable for the caller.
        if (decoder.joinable()) decoder.join();
    }

    // Frame number n as B, G, R and a padding byte of 0.
    static void paintNumber(int n, uint8_t* bgra) {
        // Each cast keeps the low 8 bits: 300 becomes 44 in blue and 1 in green, as 256 + 44 =
        // 300.
        bgra[0] = static_cast<uint8_t>(n);
        bgra[1] = static_cast<uint8_t>(n >> 8);
        bgra[2] = static_cast<uint8_t>(n >> 16);
        // With 0 here, an opaque alpha in a copy can only have been set on the player's side.
        bgra[3] = 0;
    }

    struct SeenFormat {
        std::string chroma;
        unsigned width, height, pitch, lines;
    };
    // Has no lock of its own: read it after waitForDecoder().
    std::vector<SeenFormat> formatsSeen;
    // Atomic because a test polls it while the decoder counts.
    std::atomic<int> framesDecoded{0};

    // The callbacks the player handed over.
    libvlc_video_format_cb formatCallback = nullptr;
    // These are stored without a lock. The player has to set them before decode() starts its
    // thread, which then sees them.
    libvlc_video_lock_cb lock = nullptr;
    libvlc_video_unlock_cb unlock = nullptr;
    libvlc_video_display_cb display = nullptr;
    void* opaque = nullptr;

private:
    // One subscription. The same type may be attached twice, and raise() then calls both.
    struct Attached {
        libvlc_event_type_t type;
        libvlc_callback_t callback;
        void* data;
    };

    // Returns a reference to the pointer, so the constructor and destructor can assign it. The
    // static inside the function needs no definition outside this header.
    static FakeVlc*& active() {
        static FakeVlc* current = nullptr;
        return current;
    }
    // Valid only while a fake exists, as the pointer is not checked.
    static FakeVlc& me() { return *active(); }
    // Takes the mutex itself, so a caller must not hold it already.
    static void record(const std::string& call) {
        std::lock_guard<std::mutex> hold(me().mutex);
        me().log.push_back(call);
    }
    // Gives a distinct address that is not null for each tag. It stands for a libvlc object and
    // must never be dereferenced.
    template <typename T>
    static T* handle(int tag) {
        // One slot each for the instance, the media, the media player and the event manager, tags
        // 0 to 3.
        static int tags[4];
        return reinterpret_cast<T*>(&tags[tag]);
    }

    // The lambdas capture nothing, which is what lets them convert to the plain function pointers
    // of the table.
    static const LibVlcFunctions& table() {
        static const LibVlcFunctions t = {
            .create =
                [](int argc, const char* const* argv) {
                    std::string line = "new";
                    for (int i = 0; i < argc; ++i) line += std::string(" ") + argv[i];
                    record(line);
                    // The attempt is logged even when it fails, so a test can check that nothing
                    // came after it.
                    return me().failInstance ? nullptr : handle<libvlc_instance_t>(0);
                },
            .errmsg = [] { return "no plugins found"; },
            .release = [](libvlc_instance_t*) { record("release"); },
            .media_new_location =
                [](libvlc_instance_t*, const char* location) {
                    record(std::string("media_new_location ") + location);
                    return handle<libvlc_media_t>(1);
                },
            .media_parse = [](libvlc_media_t*) { record("media_parse"); },
            .media_release = [](libvlc_media_t*) { record("media_release"); },
            .media_add_option = [](libvlc_media_t*, const char* option) { record(std::string("option ") + option); },
            .media_get_duration = [](libvlc_media_t*) -> libvlc_time_t { return 6000; },
            .media_player_new_from_media =
                [](libvlc_media_t*) {
                    record("media_player_new_from_media");
                    return handle<libvlc_media_player_t>(2);
                },
            .media_player_release =
                [](libvlc_media_player_t*) {
                    // Logged before the guard below is taken, because the mutex is not recursive.
                    record("media_player_release");
                    // As libvlc: a released player's subscriptions go with it.
                    std::lock_guard<std::mutex> hold(me().mutex);
                    me().attached.clear();
                },
            .media_player_event_manager =
                [](libvlc_media_player_t*) {
                    record("event_manager");
                    return handle<libvlc_event_manager_t>(3);
                },
            .event_attach =
                [](libvlc_event_manager_t*, libvlc_event_type_t type, libvlc_callback_t callback, void* data) {
                    // Events are logged by number, for example "attach 260".
                    record("attach " + std::to_string(type));
                    std::lock_guard<std::mutex> hold(me().mutex);
                    me().attached.push_back({type, callback, data});
                    return 0;
                },
            .video_set_format_callbacks =
                [](libvlc_media_player_t*, libvlc_video_format_cb setup, libvlc_video_cleanup_cb) {
                    // The cleanup callback is ignored, so the player gets no cleanup call between
                    // formats.
                    record("video_set_format_callbacks");
                    me().formatCallback = setup;
                },
            .video_set_callbacks =
                [](libvlc_media_player_t*, libvlc_video_lock_cb lockCb, libvlc_video_unlock_cb unlockCb,
                   libvlc_video_display_cb displayCb, void* data) {
                    record("video_set_callbacks");
                    me().lock = lockCb;
                    me().unlock = unlockCb;
                    me().display = displayCb;
                    me().opaque = data;
                },
            .media_player_play =
                [](libvlc_media_player_t*) {
                    record("play");
                    return 0;
                },
            .media_player_pause = [](libvlc_media_player_t*) { record("pause"); },
            .media_player_stop = [](libvlc_media_player_t*) { record("stop"); },
            .media_player_set_position =
                [](libvlc_media_player_t*, float position) { record("set_position " + std::to_string(position)); },
            .media_player_get_time = [](libvlc_media_player_t*) -> libvlc_time_t { return 1234; },
            .media_player_get_length = [](libvlc_media_player_t*) -> libvlc_time_t { return 6000; },
            .media_player_get_fps = [](libvlc_media_player_t*) { return 30.0f; },
            .video_get_width = [](libvlc_media_player_t*) { return me().videoWidth; },
            .video_get_height = [](libvlc_media_player_t*) { return me().videoHeight; },
            .audio_set_volume =
                [](libvlc_media_player_t*, int volume) {
                    record("volume " + std::to_string(volume));
                    // The test chooses the result; the call is logged either way.
                    return me().volumeResult;
                },
            .audio_get_volume = [](libvlc_media_player_t*) { return 42; },
            .set_fullscreen =
                [](libvlc_media_player_t*, int on) { record("fullscreen " + std::to_string(on)); },
        };
        return t;
    }

    // Mutable so that the const readers can lock it. It guards log and attached.
    mutable std::mutex mutex;
    std::vector<std::string> log;
    std::vector<Attached> attached;
    std::thread decoder;
    const LibVlcFunctions* previous = nullptr;
};

} // namespace videotest
