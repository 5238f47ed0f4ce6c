// Plays the real game in this fresh process, as a player would: the title, the main menu, the
// story menu, the first week's first song for 30 s of play, then its second song, and back to the
// story menu as the week ends. The window is SDL's offscreen GL one, the sound OpenAL Soft's null
// output, the presence client runs. Every frame is stamped just before its buffer swap; the
// report (JSON on stdout) gives the longest frame of each screen change, the play frames' times,
// the main thread's allocations per steady frame, shaded pixels per frame on each screen and the
// resident memory and live textures in the song.
// Usage: realgame_driver <asset tree folder>; REALGAME_REPORT names the report file;
// REALGAME_STOP_AT_TITLE ends the run at the first frame with the title's art; REALGAME_MEMORY
// writes where the song's resident memory lies to stderr.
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
#include <malloc.h>
#include <string>
#include <tuple>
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
#include "support/PngShot.h"
#include "sound/SoundData.h"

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

enum Screen : int { OTHER, TITLE, MAIN_MENU, STORY_MENU, SONG_ONE, SONG_TWO, MENU_RETURN, SCREEN_COUNT };
const char* const SCREEN_NAMES[SCREEN_COUNT] = {"other",  "title",  "main_menu",  "story_menu",
                                                "song_1", "song_2", "menu_return"};

struct Frame {
    double atMs;
    int screen;
    long allocations;
    double shaded;
    bool playing;
};

constexpr double PLAY_SECONDS = 30;
constexpr double GIVE_UP_SECONDS = 150;

// The frame just drawn, as an opaque PNG.
void writeShot(Renderer& renderer, const std::string& path) {
    std::vector<uint32_t> argb;
    int width = 0, height = 0;
    if (renderer.readPixels(argb, width, height) && !support::writeOpaquePng(path, argb, width, height))
        std::fprintf(stderr, "could not write %s\n", path.c_str());
}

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
    size_t textureSongBytes = 0;
    // Since main: the first frame, and the first with the title's art on it.
    double firstFrameMs = -1;
    double titleArtMs = -1;
    bool stopAtTitleArt = false;
    bool traceAllocations = false;
    bool dumpMemoryAtSong = false;
    // REALGAME_SHOTS=<folder>: a PNG of each screen 1.5 s after it is entered.
    std::string shotFolder;
    bool shotTaken = false;
    double gameArea = 1280.0 * 720.0;
    // Arrow held per lane, and when to let it go (song ms).
    double releaseAt[4] = {-1, -1, -1, -1};
    std::vector<SDL_Event> pending;

    double nowMs() const { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

    static Screen classify(FlxState* state, int songsSeen) {
        if (dynamic_cast<TitleState*>(state)) return TITLE;
        if (dynamic_cast<MainMenuState*>(state)) return MAIN_MENU;
        if (dynamic_cast<StoryMenuState*>(state)) return songsSeen > 0 ? MENU_RETURN : STORY_MENU;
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

    // REALGAME_MEMORY=1: where the resident memory in the song lies, on stderr.
    static void dumpMemory(Renderer& renderer) {
        std::fprintf(stderr, "=== memory at 10 s into the song: resident %.1f MB\n", residentKb() / 1024.0);
        std::fprintf(stderr, "live GL textures: %.1f MB\n", renderer.textureBytes() / 1048576.0);
        double cachedHeld = 0, cachedUnused = 0, cpuCopies = 0;
        FlxG::bitmap.forEach([&](const FlxGraphic& g, long holders) {
            const double mb = g.width() * g.height() * 4.0 / 1048576.0;
            (holders > 0 ? cachedHeld : cachedUnused) += g.hasTexture() ? mb : 0;
            const bool cpu = g.bitmap && !g.bitmap->pixelsReleased();
            if (cpu) cpuCopies += mb;
            if (mb >= 0.25)
                std::fprintf(stderr, "  graphic %-60s %5dx%-5d %6.1f MB holders %ld texture %d cpu %d\n", g.key.c_str(),
                             g.width(), g.height(), mb, holders, g.hasTexture(), cpu);
        });
        std::fprintf(stderr, "cached textures held by the screen: %.1f MB, held by the cache only: %.1f MB, CPU copies %.1f MB\n",
                     cachedHeld, cachedUnused, cpuCopies);
        double pcm = 0, device = 0;
        FlxG::sound.cache().forEach([&](const std::string& path, const SoundData* data) {
            if (!data) return;
            const double mb = data->frames() * data->channels() * 2.0 / 1048576.0;
            if (data->decoded()) pcm += mb;
            if (data->deviceBuffer) device += mb;
            std::fprintf(stderr, "  sound %-60s %6.2f MB decoded %d device %d\n", path.c_str(), mb, data->decoded(),
                         data->deviceBuffer != nullptr);
        });
        std::fprintf(stderr, "sound: PCM held %.1f MB, device buffers %.1f MB\n", pcm, device);
        const struct mallinfo2 mi = mallinfo2();
        std::fprintf(stderr, "heap: arena %.1f MB, mmapped %.1f MB, in use %.1f MB, free %.1f MB, releasable %.1f MB\n",
                     mi.arena / 1048576.0, mi.hblkhd / 1048576.0, mi.uordblks / 1048576.0, mi.fordblks / 1048576.0,
                     mi.keepcost / 1048576.0);
        // Resident memory by mapping: the heap, other anonymous memory, each library.
        std::FILE* smaps = std::fopen("/proc/self/smaps", "r");
        if (!smaps) return;
        char line[512], name[400] = "";
        std::vector<std::pair<std::string, long>> byName;
        std::vector<std::tuple<long, unsigned long, unsigned long>> anon;
        unsigned long mapSize = 0, mapStart = 0;
        while (std::fgets(line, sizeof line, smaps)) {
            unsigned long a, b;
            char perms[8];
            long kb;
            if (std::sscanf(line, "%lx-%lx %7s", &a, &b, perms) == 3) {
                name[0] = 0;
                mapSize = (b - a) / 1024;
                mapStart = a;
                std::sscanf(line, "%*s %*s %*s %*s %*s %399[^\n]", name);
            } else if (std::sscanf(line, "Rss: %ld kB", &kb) == 1) {
                std::string key = name[0] ? name : "[anon]";
                if (!name[0]) anon.emplace_back(kb, mapSize, mapStart);
                if (key.find(".so") != std::string::npos) key = key.substr(key.rfind('/') + 1);
                auto it = std::find_if(byName.begin(), byName.end(), [&](auto& e) { return e.first == key; });
                if (it == byName.end()) byName.emplace_back(key, kb);
                else it->second += kb;
            }
        }
        std::fclose(smaps);
        std::sort(byName.begin(), byName.end(), [](auto& x, auto& y) { return x.second > y.second; });
        for (size_t i = 0; i < byName.size() && i < 14; ++i)
            std::fprintf(stderr, "  rss %-50s %7.1f MB\n", byName[i].first.c_str(), byName[i].second / 1024.0);
        std::sort(anon.begin(), anon.end(), std::greater<>());
        for (size_t i = 0; i < anon.size() && i < 12; ++i)
            std::fprintf(stderr, "  anon mapping at %lx of %7.1f MB, resident %7.1f MB\n", std::get<2>(anon[i]),
                         std::get<1>(anon[i]) / 1024.0, std::get<0>(anon[i]) / 1024.0);
        malloc_trim(0);
        std::fprintf(stderr, "after a malloc_trim now (what it would still give back): resident %.1f MB\n",
                     residentKb() / 1024.0);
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
            shotTaken = false;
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
        if (!shotFolder.empty() && !shotTaken && onScreen > 1.5) {
            shotTaken = true;
            writeShot(renderer, shotFolder + "/" + std::to_string(frames.size()) + "_" + SCREEN_NAMES[screen] + ".png");
        }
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
            if (playing && screen == SONG_ONE && residentSongKb == 0 && now - songStartMs > 10000) {
                residentSongKb = residentKb();
                textureSongBytes = renderer.textureBytes();
                if (dumpMemoryAtSong) dumpMemory(renderer);
            }
            if (playing && screen == SONG_ONE && now - songStartMs > PLAY_SECONDS * 1000 && step == 0) {
                ++step;
                play->endSong();
                // The song's end belongs to the change to the next song.
                screen = SONG_TWO;
            }
            if (playing && songsSeen >= 2 && now - songStartMs > 5000 && step == 0) {
                ++step;
                // The week ends here: back to the story menu, whose images the songs had no use for.
                PlayState::storyPlaylist.resize(1);
                play->endSong();
            }
            break;
        case MENU_RETURN:
            if (onScreen > 2.0) FlxG::game->requestQuit(0);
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
                    "  \"texture_song_mb\": %.1f,\n"
                    "  \"songs\": %d\n}\n",
                    play.size(), percentile(play, 0.5), percentile(play, 0.99), percentile(play, 1.0),
                    steadyFrames ? static_cast<double>(steadyAllocs) / steadyFrames : 0.0, residentSongKb / 1024.0,
                    textureSongBytes / 1048576.0,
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
    d.dumpMemoryAtSong = std::getenv("REALGAME_MEMORY") != nullptr;
    if (const char* shots = std::getenv("REALGAME_SHOTS")) d.shotFolder = shots;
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
