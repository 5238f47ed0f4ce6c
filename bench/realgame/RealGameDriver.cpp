// Plays the real game in this fresh process, as a player would: the title, the main menu, the
// story menu, the first week's first song for 30 s of play, then its second song. The window is
// SDL's offscreen GL one, the sound OpenAL Soft's null output, the presence client runs. Every
// frame is stamped just before its buffer swap; the report (JSON on stdout) gives the longest
// frame of each screen change, the play frames' times, the main thread's allocations per steady
// frame, shaded pixels per frame on each screen and the resident memory in the song.
// Usage: realgame_driver <asset tree folder>; REALGAME_REPORT names the report file;
// REALGAME_STOP_AT_TITLE ends the run at the first frame with the title's art.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <string>
#include <vector>

#include "ApplicationMain.h"
#include "MainMenuState.h"
#include "Note.h"
#include "PlayState.h"
#include "StoryMenuState.h"
#include "TitleState.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "platform/Platform.h"
#include "Conductor.h"
#include "render/Renderer.h"

// --- the main thread's operator new calls ---
namespace {
std::atomic<long> mainAllocations{0};
thread_local bool onMainThread = false;

// REALGAME_ALLOC_TRACE=1: where the steady play frames' allocations come from, as backtraces
// kept in place (no allocation of their own) and printed to stderr at the end.
constexpr int TRACE_DEPTH = 14;
constexpr int TRACE_MAX = 2048;
bool tracing = false;
void* traces[TRACE_MAX][TRACE_DEPTH];
int traceDepths[TRACE_MAX];
int traceCount = 0;

void* allocate(std::size_t size) {
    if (onMainThread) {
        mainAllocations.fetch_add(1, std::memory_order_relaxed);
        if (tracing && traceCount < TRACE_MAX) {
            tracing = false; // backtrace() may allocate on its first use
            traceDepths[traceCount] = backtrace(traces[traceCount], TRACE_DEPTH);
            ++traceCount;
            tracing = true;
        }
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;
using namespace flixel;

enum Screen : int { OTHER, TITLE, MAIN_MENU, STORY_MENU, SONG_ONE, SONG_TWO, SCREEN_COUNT };
const char* const SCREEN_NAMES[SCREEN_COUNT] = {"other", "title", "main_menu", "story_menu", "song_1", "song_2"};

struct Frame {
    double atMs;
    int screen;
    long allocations;
    double shaded;
    bool playing;
};

constexpr double PLAY_SECONDS = 30;
constexpr double GIVE_UP_SECONDS = 150;

struct Driver {
    std::vector<Frame> frames;
    Clock::time_point start = Clock::now();
    const FlxState* lastState = nullptr;
    Screen screen = OTHER;
    double screenSince = 0;
    int songsSeen = 0;
    int step = 0;
    double songStartMs = -1;
    long allocationsBefore = 0;
    long residentSongKb = 0;
    // Since main: the first frame, and the first with the title's art on it.
    double firstFrameMs = -1;
    double titleArtMs = -1;
    bool stopAtTitleArt = false;
    bool traceAllocations = false;
    double gameArea = 1280.0 * 720.0;
    // Arrow held per lane, and when to let it go (song ms).
    double releaseAt[4] = {-1, -1, -1, -1};
    std::vector<SDL_Event> pending;

    double nowMs() const { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

    static Screen classify(FlxState* state, int songsSeen) {
        if (dynamic_cast<TitleState*>(state)) return TITLE;
        if (dynamic_cast<MainMenuState*>(state)) return MAIN_MENU;
        if (dynamic_cast<StoryMenuState*>(state)) return STORY_MENU;
        if (dynamic_cast<PlayState*>(state)) return songsSeen <= 1 ? SONG_ONE : SONG_TWO;
        return OTHER;
    }

    void key(SDL_Keycode sym, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        e.key.windowID = 0;
        SDL_PushEvent(&e);
    }
    void tap(SDL_Keycode sym) {
        key(sym, true);
        SDL_Event up{};
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        up.key.keysym.sym = sym;
        up.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        pending.push_back(up);
    }

    // Presses the arrows of the player's notes on time, as a steady player would.
    void playNotes(PlayState& play) {
        static const SDL_Keycode ARROWS[4] = {SDLK_LEFT, SDLK_DOWN, SDLK_UP, SDLK_RIGHT};
        const double pos = Conductor::songPosition;
        for (int lane = 0; lane < 4; ++lane) {
            if (releaseAt[lane] >= 0 && pos >= releaseAt[lane]) {
                key(ARROWS[lane], false);
                releaseAt[lane] = -1;
            }
        }
        if (!play.notes) return;
        for (const auto& note : play.notes->members) {
            if (!note || !note->alive || !note->mustPress || note->isSustainNote || note->wasGoodHit) continue;
            const int lane = note->noteData % 4;
            if (releaseAt[lane] >= 0 || pos < note->strumTime - 4) continue;
            key(ARROWS[lane], true);
            releaseAt[lane] = note->strumTime + note->sustainLength + 40;
        }
        // The benchmark measures frames, not the player: nobody loses the song here.
        play.health = std::max(play.health, 1.0);
    }

    static long residentKb() {
        char text[128] = {};
        int fd = ::open("/proc/self/statm", O_RDONLY);
        if (fd < 0) return 0;
        ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        if (n <= 0) return 0;
        long size = 0, resident = 0;
        std::sscanf(text, "%ld %ld", &size, &resident);
        return resident * (sysconf(_SC_PAGESIZE) / 1024);
    }

    void onFrame(Renderer& renderer) {
        // The driver's own work (the song's end it calls) is not the frame's.
        tracing = false;
        for (SDL_Event& e : pending) SDL_PushEvent(&e);
        pending.clear();

        const double now = nowMs();
        FlxState* state = FlxG::state();
        if (state != lastState) {
            lastState = state;
            if (dynamic_cast<PlayState*>(state)) ++songsSeen;
            screen = classify(state, songsSeen);
            screenSince = now;
            step = 0;
            songStartMs = -1;
        }
        if (firstFrameMs < 0) firstFrameMs = now;
        if (auto* title = dynamic_cast<TitleState*>(state); title && title->logoBl && titleArtMs < 0) {
            titleArtMs = now;
            if (stopAtTitleArt) FlxG::game->requestQuit(0);
        }
        auto* play = dynamic_cast<PlayState*>(state);
        const bool playing = play && play->songStarted && !play->paused;
        if (playing && songStartMs < 0) songStartMs = now;
        const long allocs = mainAllocations.load() - allocationsBefore;
        frames.push_back({now, screen, allocs, renderer.lastFrameShadedPixels / gameArea, playing});
        allocationsBefore = mainAllocations.load();

        const double onScreen = (now - screenSince) / 1000.0;
        switch (screen) {
        case TITLE:
            // Past the intro, then the confirm.
            if (step == 0 && onScreen > 2.0) tap(SDLK_RETURN), ++step;
            else if (step == 1 && onScreen > 3.5) tap(SDLK_RETURN), ++step;
            break;
        case MAIN_MENU:
        case STORY_MENU:
            if (step == 0 && onScreen > 1.5) tap(SDLK_RETURN), ++step;
            break;
        case SONG_ONE:
        case SONG_TWO:
            if (play) playNotes(*play);
            if (playing && screen == SONG_ONE && residentSongKb == 0 && now - songStartMs > 10000)
                residentSongKb = residentKb();
            if (playing && screen == SONG_ONE && now - songStartMs > PLAY_SECONDS * 1000 && step == 0) {
                ++step;
                play->endSong();
                // The song's end belongs to the change to the next song.
                screen = SONG_TWO;
            }
            if (playing && songsSeen >= 2 && now - songStartMs > 5000) FlxG::game->requestQuit(0);
            break;
        default:
            break;
        }
        if (now > GIVE_UP_SECONDS * 1000) FlxG::game->requestQuit(3);
        // The next frame's allocations, when it is a steady one.
        tracing = traceAllocations && playing && screen == SONG_ONE;
    }

    static double percentile(std::vector<double> v, double p) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
    }

    void report(std::FILE* out) const {
        // Frame i lasted from the swap before it to its own.
        std::vector<double> play;
        double worstSwitch[SCREEN_COUNT] = {}, worst[SCREEN_COUNT] = {};
        double shadedSum[SCREEN_COUNT] = {}, shadedMax[SCREEN_COUNT] = {};
        int shadedFrames[SCREEN_COUNT] = {};
        int sinceChange = 0;
        long steadyAllocs = 0, steadyFrames = 0;
        for (size_t i = 1; i < frames.size(); ++i) {
            const Frame& f = frames[i];
            const double ms = f.atMs - frames[i - 1].atMs;
            sinceChange = f.screen != frames[i - 1].screen ? 0 : sinceChange + 1;
            // The switch frame and the first frames that upload the new screen's textures.
            if (sinceChange < 10) worstSwitch[f.screen] = std::max(worstSwitch[f.screen], ms);
            worst[f.screen] = std::max(worst[f.screen], ms);
            if (f.playing && f.screen == SONG_ONE && frames[i - 1].playing) {
                play.push_back(ms);
                ++steadyFrames;
                steadyAllocs += f.allocations;
            }
            if (sinceChange >= 10) {
                shadedSum[f.screen] += f.shaded;
                shadedMax[f.screen] = std::max(shadedMax[f.screen], f.shaded);
                ++shadedFrames[f.screen];
            }
        }
        std::fprintf(out, "{\n  \"frames\": %zu,\n  \"first_frame_ms\": %.1f,\n  \"title_art_frame_ms\": %.1f,\n",
                     frames.size(), firstFrameMs, titleArtMs);
        for (int s = OTHER; s < SCREEN_COUNT; ++s)
            std::fprintf(out,
                         "  \"switch_ms_%s\": %.2f,\n  \"worst_ms_%s\": %.2f,\n  \"shaded_mean_%s\": %.3f,\n"
                         "  \"shaded_max_%s\": %.3f,\n",
                        SCREEN_NAMES[s], worstSwitch[s], SCREEN_NAMES[s], worst[s], SCREEN_NAMES[s],
                        shadedFrames[s] ? shadedSum[s] / shadedFrames[s] : 0.0, SCREEN_NAMES[s], shadedMax[s]);
        std::fprintf(out, "  \"play_frames\": %zu,\n  \"play_p50_ms\": %.3f,\n  \"play_p99_ms\": %.3f,\n"
                    "  \"play_max_ms\": %.3f,\n  \"allocs_per_steady_frame\": %.4f,\n  \"resident_song_mb\": %.1f,\n"
                    "  \"songs\": %d\n}\n",
                    play.size(), percentile(play, 0.5), percentile(play, 0.99), percentile(play, 1.0),
                    steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0.0, residentSongKb / 1024.0,
                    songsSeen);
    }
};

Driver* driver = nullptr;

} // namespace

int main(int argc, char** argv) {
    onMainThread = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (argc > 1 && chdir(argv[1]) != 0) {
        std::fprintf(stderr, "no asset tree at %s\n", argv[1]);
        return 2;
    }
    static Driver d;
    d.frames.reserve(40000);
    d.stopAtTitleArt = std::getenv("REALGAME_STOP_AT_TITLE") != nullptr;
    d.pending.reserve(16);
    d.traceAllocations = std::getenv("REALGAME_ALLOC_TRACE") != nullptr;
    if (d.traceAllocations) {
        void* warm[1];
        backtrace(warm, 1);
    }
    driver = &d;
    FlxG::postStateSwitch.addOnce([] {
        FlxG::game->beforePresent = [](Renderer& renderer) { driver->onFrame(renderer); };
        driver->gameArea = static_cast<double>(FlxG::width) * FlxG::height;
    });
    const char* args[] = {"marrowtune"};
    const int code = ApplicationMain::create(nullptr, 1, args);
    // The game's log goes to stdout: the report goes to its own file when one is named.
    const char* path = std::getenv("REALGAME_REPORT");
    std::FILE* out = path ? std::fopen(path, "w") : stdout;
    if (!out) return 2;
    d.report(out);
    tracing = false;
    for (int i = 0; i < traceCount; ++i) {
        std::fprintf(stderr, "--- allocation %d\n", i);
        std::fflush(stderr);
        backtrace_symbols_fd(traces[i], traceDepths[i], 2);
    }
    if (out != stdout) std::fclose(out);
    return code;
}
