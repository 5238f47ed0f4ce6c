/*
 * Runs a chart on a headless game and reports how it ended. Options come from the command line or
 * from code; start() loads the chart, binds a save folder, sets the play screen's statics and
 * makes the game. Each step() then turns the due script events into keyboard events and advances
 * one frame, and outcome() tells whether the song is over. run() wraps that cycle and ends with
 * finish(), which takes down the game and unbinds the save. The game, its save and the play
 * screen's statics are process-wide, so runs have to follow one another.
 */
#include "PlayRunner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

#include "Conductor.h"
#include "GameOverSubstate.h"
#include "GameStartup.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "ManifestResources.h"
#include "Note.h"
#include "PlayHandover.h"
#include "PlayState.h"
#include "Section.h"
#include "Settings.h"
#include "Song.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "input/FlxKey.h"
#include "platform/headless/HeadlessGame.h"
#include "save/FlxSave.h"
#include "util/Log.h"
#include "util/Std.h"

using flixel::LoadResult;
using namespace flixel;

namespace {

// The default keyboard scheme's arrow keys, by lane.
constexpr FlxKey LANE_KEYS[4] = {FlxKey::LEFT, FlxKey::DOWN, FlxKey::UP, FlxKey::RIGHT};

// On failure out keeps its old value.
bool parseNumber(const std::string& text, double& out) {
    const std::optional<double> value = Std::parseNumber(text);
    if (value) out = *value;
    return value.has_value();
}

// Goes through the double parser, so "1e3" is accepted as 1000 and "2.5" is refused. The 1e9 bound
// keeps the cast inside the int range.
bool parseInt(const std::string& text, int& out) {
    double v = 0;
    if (!parseNumber(text, v) || std::trunc(v) != v || std::fabs(v) > 1e9) return false;
    out = static_cast<int>(v);
    return true;
}

// Only builds a name; start() creates the folder. The process id separates concurrent processes
// and the counter separates runs within one process.
std::string freshSaveDirectory() {
    static std::atomic<int> counter{0};
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    return (base / ("marrowtune-playtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
}

} // namespace

nlohmann::ordered_json PlayRunner::Result::toJson() const {
    nlohmann::ordered_json out;
    out["result"] = result;
    out["songScore"] = songScore;
    out["misses"] = misses;
    out["sicks"] = sicks;
    out["goods"] = goods;
    out["bads"] = bads;
    out["shits"] = shits;
    out["accuracy"] = accuracy;
    out["health"] = health;
    out["combo"] = combo;
    out["frames"] = frames;
    return out;
}

// Stops at the first bad line and names it, so a script is taken whole or not at all. "1500 2
// down" becomes a press of lane 2 at 1500 ms.
LoadResult<std::vector<PlayRunner::KeyEvent>> PlayRunner::parsePresses(std::string_view text) {
    using Failure = LoadResult<std::vector<KeyEvent>>;
    std::vector<KeyEvent> events;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without this, a blank line ending in a carriage return would not count as blank and
        // would fail as a bad time.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream fields(line);
        std::string time, lane, state, extra;
        // A missing field stays empty and is refused by its own check below.
        fields >> time >> lane >> state;
        KeyEvent event;
        int laneValue = 0;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!parseNumber(time, event.time)) return Failure::failure(where + "\"" + time + "\" is not a song time in ms");
        if (!parseInt(lane, laneValue) || laneValue < 0 || laneValue > 3)
            return Failure::failure(where + "\"" + lane + "\" is not a lane 0-3");
        if (state != "down" && state != "up") return Failure::failure(where + "\"" + state + "\" is neither down nor up");
        if (fields >> extra) return Failure::failure(where + "unexpected \"" + extra + "\" after the key state");
        event.lane = laneValue;
        event.down = state == "down";
        events.push_back(event);
    }
    // Delivered in time order; events of one time keep their order in the file.
    std::stable_sort(events.begin(), events.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.time < b.time; });
    return LoadResult<std::vector<KeyEvent>>::success(std::move(events));
}

LoadResult<nlohmann::json> PlayRunner::settingValue(const std::string& key, const std::string& value) {
    return Settings::parse(key, value);
}

LoadResult<PlayRunner::Options> PlayRunner::parseArguments(int argc, const char* const* argv) {
    using Result = LoadResult<Options>;
    Options options;
    bool haveSong = false, haveDifficulty = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and moves i past it, whatever it looks like: "--song --chart"
        // names a song "--chart".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--song") {
            if (!value(v) || v.empty()) return Result::failure("--song needs a song name");
            options.song = v;
            haveSong = true;
        } else if (arg == "--difficulty") {
            if (!value(v) || !parseInt(v, options.difficulty) || options.difficulty < 0)
                return Result::failure("--difficulty needs a difficulty index (0 hard, 1 alt, 2 none)");
            haveDifficulty = true;
        } else if (arg == "--chart") {
            if (!value(v) || v.empty()) return Result::failure("--chart needs a chart file");
            options.chartFile = v;
        } else if (arg == "--presses") {
            if (!value(v)) return Result::failure("--presses needs a file");
            std::ifstream file(v, std::ios::binary);
            if (!file) return Result::failure("cannot read the presses file " + v);
            std::stringstream text;
            text << file.rdbuf();
            auto presses = parsePresses(text.str());
            if (!presses) return Result::failure(v + ", " + presses.error());
            options.presses = std::move(presses.value());
        } else if (arg == "--set") {
            if (!value(v)) return Result::failure("--set needs <key>=<value>");
            // Splits at the first '=', so the value may itself contain one. An empty key is
            // refused here; an empty value is left to settingValue.
            const size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) return Result::failure("--set needs <key>=<value>, not \"" + v + "\"");
            auto typed = settingValue(v.substr(0, eq), v.substr(eq + 1));
            if (!typed) return Result::failure(typed.error());
            // Repeated --set arguments add up in order, whereas a repeated --song or --presses
            // replaces the earlier one.
            options.settings.emplace_back(v.substr(0, eq), std::move(typed.value()));
        } else {
            return Result::failure("unknown argument \"" + arg + "\"");
        }
    }
    if (!haveSong) return Result::failure("--song is required");
    if (!haveDifficulty) return Result::failure("--difficulty is required");
    return Result::success(std::move(options));
}

void PlayRunner::loadAssets(const std::string& assetRoot) {
    std::string root = assetRoot.empty() ? "./" : assetRoot;
    if (root.back() != '/') root += '/';
    nlohmann::json config = {{"rootPath", root}};
    ManifestResources::init(&config);
    // Libraries already present are skipped, so a second call does not load them again.
    for (const std::string& name : ManifestResources::LIBRARIES)
        if (!Assets::hasLibrary(name)) Assets::loadLibrary(name);
}

// Looks at the chart file first, then at the song's own chart. A chart record in the options is
// not considered here; start() takes that one before calling this.
LoadResult<Song> PlayRunner::loadChart(const Options& options) {
    if (options.chartFile) {
        std::ifstream file(*options.chartFile, std::ios::binary);
        if (!file) return LoadResult<Song>::failure("cannot read the chart file " + *options.chartFile);
        std::stringstream text;
        text << file.rdbuf();
        auto song = Song::parseJSONshit(text.str());
        if (!song) return LoadResult<Song>::failure(*options.chartFile + ": " + song.error());
        song->reportOddities(*options.chartFile);
        return song;
    }
    return Song::loadFromJson(Highscore::formatSong(options.song, options.difficulty), options.song);
}

std::vector<PlayRunner::KeyEvent> PlayRunner::perfectPresses(const Song& chart, double shift) {
    struct Head {
        double time;
        double sustain;
    };
    std::vector<Head> lanes[4];
    for (const Section& section : chart.notes) {
        // A note is the player's when its side matches the section: with mustHitSection data 2 is
        // kept as lane 2 and data 6 is skipped; without it data 6 is kept as lane 2 and data 2 is
        // skipped.
        for (const SectionNote& n : section.sectionNotes) {
            // Data 4-7 belongs to the other side of the section's player.
            if (!std::isfinite(n.noteData) || section.mustHitSection == (n.noteData > 3)) continue;
            const int lane = static_cast<int>(std::fmod(n.noteData, 4));
            // fmod keeps the sign, so data -1 gives lane -1 and is dropped instead of indexing
            // before the array.
            if (lane < 0 || lane > 3) continue;
            lanes[lane].push_back({std::max(0.0, n.strumTime), n.sustainLength});
        }
    }
    std::vector<KeyEvent> presses;
    for (int lane = 0; lane < 4; ++lane) {
        auto& heads = lanes[lane];
        // Each release looks at the lane's next head, so the heads must be in time order whatever
        // order the sections hold them in.
        std::stable_sort(heads.begin(), heads.end(), [](const Head& a, const Head& b) { return a.time < b.time; });
        for (size_t i = 0; i < heads.size(); ++i) {
            double up = heads[i].time + std::max(0.0, heads[i].sustain) + 30;
            // Heads at 1000 and 1100 with a 200 ms hold on the first: the release moves from 1230
            // to 1088, so the key is up before the second press.
            if (i + 1 < heads.size()) up = std::min(up, heads[i + 1].time - 12);
            presses.push_back({heads[i].time + shift, lane, true});
            presses.push_back({up + shift, lane, false});
        }
    }
    // Merges the four lanes into one timeline.
    std::stable_sort(presses.begin(), presses.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.time < b.time; });
    return presses;
}

void PlayRunner::handOver(const Options& options, const std::shared_ptr<Song>& chart) {
    // The game as the title screen starts it (no rich presence), with the run's settings
    // written before the defaults, and the play screen's statics as the game starts with them.
    GameStartup::run({.services = false, .settings = options.settings});
    // The reset comes before the chart and difficulty are set, so that it cannot undo them.
    // prepare runs last and can therefore change what was set here.
    PlayHandover::reset();
    PlayState::SONG = chart;
    PlayState::storyDifficulty = options.difficulty;
    if (options.prepare) options.prepare();
}

PlayRunner::PlayRunner() = default;

PlayRunner::~PlayRunner() { finish(); }

LoadResult<bool> PlayRunner::start(const Options& options) {
    // Must come before current is overwritten: finish() reads the previous run's options to decide
    // whether its save folder is to be deleted.
    finish();
    std::shared_ptr<Song> chart = options.chart;
    if (!chart) {
        // Loaded before any folder or game is made, so a failure leaves nothing to clean up.
        auto loaded = loadChart(options);
        if (!loaded) return LoadResult<bool>::failure(loaded.error());
        chart = std::make_shared<Song>(std::move(loaded.value()));
    }
    current = options;

    // A throwaway save, so a run never touches the player's settings or scores.
    saveDirectory = options.saveDirectory.empty() ? freshSaveDirectory() : options.saveDirectory;
    std::error_code ec;
    std::filesystem::create_directories(saveDirectory, ec);
    // The save still open belongs to the old root; it is closed before the root moves to this
    // run's folder.
    FlxG::save.close();
    FlxSave::setRootDirectory(saveDirectory);

    headless = std::make_unique<HeadlessGame>();
    handOver(options, chart);

    const int fps = std::max(1, options.framesPerSecond);
    headless->start(
        [this] {
            state = std::make_shared<PlayState>();
            // The callback is copied when the screen is made, so onNoteHit has to be set before
            // start().
            state->onNoteHit = onNoteHit;
            return LoadingState::getNextState(state, false);
        },
        1280, 720, -1, fps);
    if (onStart) onStart(*state);

    setPresses(options.presses);
    frames = 0;
    return LoadResult<bool>::success(true);
}

// Sorts the script again, since callers may pass events in any order and deliverKeys stops at the
// first one not yet due. Delivery restarts from the beginning.
void PlayRunner::setPresses(std::vector<KeyEvent> presses) {
    events = std::move(presses);
    std::stable_sort(events.begin(), events.end(), [](const KeyEvent& a, const KeyEvent& b) { return a.time < b.time; });
    firstPending = 0;
}

void PlayRunner::deliverKeys(HeadlessPlatform& platform, const PlayState& playing, double elapsed) {
    // The song position this frame's input handling will see.
    double upcoming = Conductor::songPosition;
    // Until the countdown starts the position is taken as standing still. After that, a frame of
    // 0.01 s at time scale 2 moves it 20 ms.
    if (playing.startedCountdown) upcoming += elapsed * FlxG::timeScale * 1000;
    // The clock the frame will read its events at, which stands for that position: each key is
    // stamped with the moment of its own song time, as a real keyboard stamps it.
    const double frameClock = platform.ticksMs() + elapsed * 1000;
    // Every due event, in order: the keyboard keeps a release and a new press of one key
    // inside a frame apart, as it does for a player faster than the frame rate.
    for (; firstPending < events.size() && events[firstPending].time <= upcoming; ++firstPending) {
        const KeyEvent& e = events[firstPending];
        InputEvent key;
        key.type = e.down ? InputEventType::KeyDown : InputEventType::KeyUp;
        key.key = static_cast<int>(LANE_KEYS[e.lane]);
        // Song time is turned back into clock time. With upcoming at 1000, an event at 995 is
        // stamped 5 ms before the frame's clock at time scale 1, and 2.5 ms before it at scale 2.
        // The small floor avoids dividing by a zero scale.
        key.timeMs = frameClock - std::max(0.0, upcoming - e.time) / std::max(FlxG::timeScale, 1e-9);
        platform.push(key);
    }
}

void PlayRunner::step() {
    if (!headless || !state) return;
    const double elapsed = 1.0 / std::max(1, current.framesPerSecond);
    // Keys are pushed before the frame runs, so that same frame can read them.
    deliverKeys(headless->platform, *state, elapsed);
    headless->step(1, elapsed);
    ++frames;
}

std::string PlayRunner::outcome() const {
    if (!headless || !state || !headless->game) return "";
    if (std::dynamic_pointer_cast<GameOverSubstate>(state->subState)) return "gameover";
    // Leaving the play screen counts as completion, whether the switch is still pending or already
    // done. Game over is tested first because it is a substate of the play screen itself.
    if (headless->game->switchPending() || headless->game->currentState() != state) return "complete";
    return "";
}

// Some counters are statics of PlayState and others belong to the screen object, so read them
// before another run resets the statics. With no screen yet, the fields keep their defaults.
PlayRunner::Result PlayRunner::result() const {
    Result r;
    r.result = outcome();
    if (!state) return r;
    r.songScore = state->songScore;
    r.misses = PlayState::misses;
    r.sicks = PlayState::sicks;
    r.goods = PlayState::goods;
    r.bads = PlayState::bads;
    r.shits = PlayState::shits;
    r.accuracy = state->accuracy;
    r.health = state->health;
    r.combo = state->combo;
    r.frames = frames;
    return r;
}

// A second call does nothing, because headless is already empty. state is kept, so the screen's
// counters remain readable, but outcome() returns an empty string from then on.
void PlayRunner::finish() {
    if (!headless) return;
    // The screen can outlive the game through this pointer, so the caller's callback is dropped
    // first.
    if (state) state->onNoteHit = nullptr;
    headless.reset();
    FlxG::save.close();
    std::error_code ec;
    // Only a folder start() named itself is deleted; one given in the options stays. Removal
    // errors are ignored.
    if (current.saveDirectory.empty() && !saveDirectory.empty()) std::filesystem::remove_all(saveDirectory, ec);
    FlxSave::setRootDirectory("");
    saveDirectory.clear();
}

LoadResult<PlayRunner::Result> PlayRunner::run(const Options& options) {
    auto started = start(options);
    if (!started) return LoadResult<Result>::failure(started.error());
    std::string end;
    // The frame limit is tested before each step, so a limit of 0 ends as "timeout" without a
    // frame played.
    while (end.empty() && frames < options.maxFrames) {
        step();
        end = outcome();
        // Asked only while the song still plays, so a stop request cannot replace "complete" or
        // "gameover".
        if (end.empty() && afterFrame && !afterFrame(*state, frames)) end = "stopped";
    }
    // Collected before finish(), which destroys the game. The ending is then set from end, as
    // result() knows neither "stopped" nor "timeout".
    Result r = result();
    r.result = end.empty() ? "timeout" : end;
    finish();
    return LoadResult<Result>::success(r);
}
