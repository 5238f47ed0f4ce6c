#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/LoadResult.h"

namespace flixel {
class HeadlessGame;
class HeadlessPlatform;
}
class Note;
class PlayState;
class Song;

// Plays one chart on a real play screen with no window and no sound device, frame by frame
// at a fixed rate, pressing keys from a script. The play test tool and the whole-song tests
// run songs through it.
class PlayRunner {
public:
    // One scripted key event: lane 0-3 (the default scheme's arrow keys) at a song time.
    struct KeyEvent {
        double time = 0;
        int lane = 0;
        bool down = true;
    };

    struct Options {
        std::string song;
        int difficulty = 0;
        // A chart file played in place of the song's own.
        std::optional<std::string> chartFile;
        // A chart record played in place of both (tests and benchmarks build charts in code).
        std::shared_ptr<Song> chart;
        std::vector<KeyEvent> presses;
        // Settings written into the save record before the start-up reads it.
        std::vector<std::pair<std::string, nlohmann::json>> settings;
        int framesPerSecond = 120;
        // Where the throwaway save goes; empty: a fresh folder under the system temp folder.
        std::string saveDirectory;
        // Gives up after this many frames (a song that never ends).
        long maxFrames = 120L * 60 * 60;
        // Runs once the hand-over statics are set, before the play screen is made (story mode,
        // offset tests and the like).
        std::function<void()> prepare;
    };

    struct Result {
        // "complete", "gameover" or "timeout".
        std::string result;
        int songScore = 0;
        int misses = 0;
        int sicks = 0;
        int goods = 0;
        int bads = 0;
        int shits = 0;
        double accuracy = 0;
        double health = 0;
        int combo = 0;
        long frames = 0;

        // The printed object, keys in a fixed order.
        nlohmann::ordered_json toJson() const;
    };

    // "<time ms> <lane 0-3> <down|up>" per line; blank lines and lines starting with # are skipped.
    static flixel::LoadResult<std::vector<KeyEvent>> parsePresses(std::string_view text);
    // A --set value typed as its setting is stored (Settings::parse): booleans "true"/"false",
    // numbers (whole numbers as integers). Unknown keys and values of the wrong kind are errors.
    static flixel::LoadResult<nlohmann::json> settingValue(const std::string& key, const std::string& value);
    // The tool's command line (argv[0] is the program).
    static flixel::LoadResult<Options> parseArguments(int argc, const char* const* argv);

    // Presses that hit every player note of a chart on time (shifted by shift ms): down on the
    // head, up 30 ms after its hold, and at least 12 ms before the lane's next press.
    static std::vector<KeyEvent> perfectPresses(const Song& chart, double shift = 0);

    // Reads the ten asset libraries from the tree at assetRoot (a folder with manifest/ and
    // assets/), as the game's start-up does. Once per process is enough.
    static void loadAssets(const std::string& assetRoot);
    // The chart the options ask for.
    static flixel::LoadResult<Song> loadChart(const Options& options);

    // The title screen's start-up work on the bound save folder (the options' settings written
    // before the defaults) and the hand-over statics of a free-play run of chart: what start()
    // does before it makes the game, for a caller that runs the play screen on a game of its own.
    static void handOver(const Options& options, const std::shared_ptr<Song>& chart);

    PlayRunner();
    ~PlayRunner();
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    // Plays the chart to its end, to game over or to the frame limit. Fails only when the
    // chart cannot be loaded.
    flixel::LoadResult<Result> run(const Options& options);

    // The same run a frame at a time: start, then step until outcome() is no longer empty.
    // start fails (with the reason) when the chart cannot be loaded.
    flixel::LoadResult<bool> start(const Options& options);
    // Delivers the key events due this frame, then runs one frame.
    void step();
    // The key script alone, for a play screen of a game the caller runs (a song reached through
    // the menus): setPresses when the screen starts, deliverKeys before each of its frames.
    void setPresses(std::vector<KeyEvent> presses);
    void deliverKeys(flixel::HeadlessPlatform& platform, const PlayState& playing, double elapsed);
    // "" while the song plays, else "complete" (the song ended) or "gameover".
    std::string outcome() const;
    Result result() const;
    // Takes the game down and throws the save away (also done by the destructor).
    void finish();

    PlayState& playState() const { return *state; }
    flixel::HeadlessGame& game() const { return *headless; }
    long frame() const { return frames; }

    // Called once the play screen exists, before its first frame.
    std::function<void(PlayState&)> onStart;
    // Every played note with the song position it was played at.
    std::function<void(const Note&, double songPosition)> onNoteHit;
    // After every frame of run(); returning false stops the run (result "stopped").
    std::function<bool(PlayState&, long frame)> afterFrame;

private:
    Options current;
    std::unique_ptr<flixel::HeadlessGame> headless;
    std::shared_ptr<PlayState> state;
    std::string saveDirectory;
    std::vector<KeyEvent> events;
    size_t firstPending = 0;
    long frames = 0;
};
