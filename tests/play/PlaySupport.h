#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Conductor.h"
#include "CoolUtil.h"
#include "GameStartup.h"
#include "Note.h"
#include "PlayHandover.h"
#include "PlayRunner.h"
#include "PlayState.h"
#include "Section.h"
#include "Song.h"
#include "app/FlxG.h"
#include "save/FlxSave.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"
#include "util/Log.h"

namespace playtest {

namespace fs = std::filesystem;

// Every test of this program runs in a scratch working folder, with the generated asset tree
// loaded from the build folder.
class PlayEnvironment : public support::ScratchFolder {
public:
    PlayEnvironment() : ScratchFolder("marrowtune-play") {}
    void SetUp() override {
        ScratchFolder::SetUp();
        PlayRunner::loadAssets(std::string(ASSET_ROOT) + "/");
    }
};

using support::LogCapture;

// [time ms, note data, sustain ms]
struct ChartNote {
    double time;
    double data;
    double sustain = 0;
};

// A chart made in code: sections of 16 steps, "bf" against "ulvo", no voices.
class ChartBuilder {
public:
    explicit ChartBuilder(std::string name, double bpm = 100, double speed = 1) {
        song = std::make_shared<Song>(std::move(name), std::vector<Section>{}, bpm);
        song->speed = speed;
        song->needsVoices = false;
        song->player2 = "ulvo";
        song->validScore = true;
    }
    ChartBuilder& section(bool mustHit, std::vector<ChartNote> entries, bool altAnim = false) {
        Section s(16);
        s.mustHitSection = mustHit;
        s.altAnim = altAnim;
        for (const ChartNote& n : entries) s.sectionNotes.push_back({n.time, n.data, n.sustain});
        song->notes.push_back(std::move(s));
        return *this;
    }
    std::shared_ptr<Song> build() const { return song; }

    std::shared_ptr<Song> song;
};

// A folder assets/data/<song>/ of the scratch working folder holding exactly these files.
inline fs::path dataFolder(const std::string& song, const std::vector<std::string>& files) {
    fs::path folder = fs::path("assets/data") / song;
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    for (const std::string& f : files) std::ofstream(folder / f).put('\n');
    return folder;
}

inline std::vector<std::string> listFolder(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The title screen's start-up work with the save in the scratch folder, and the play screen's
// statics reset, for a game run outside the play runner; unbindSave lets the save go.
inline void bindScratchSave() {
    flixel::FlxG::save.close();
    flixel::FlxSave::setRootDirectory((fs::current_path() / "screenshot-save").string());
    GameStartup::run({.services = false});
    PlayHandover::reset();
}

inline void unbindSave() {
    flixel::FlxG::save.close();
    flixel::FlxSave::setRootDirectory("");
}

// Runs frames until the song clock reaches a time (or the song is over).
inline void playUntil(PlayRunner& runner, double songTime, long maxFrames = 200000) {
    for (long i = 0; i < maxFrames && Conductor::songPosition < songTime && runner.outcome().empty(); ++i)
        runner.step();
}

// Options for a chart made in code, with a zero offset marker so note times are as charted.
inline PlayRunner::Options optionsFor(const std::shared_ptr<Song>& chart, int difficulty = 0) {
    dataFolder(CoolUtil::toLower(chart->song), {"0.offset"});
    PlayRunner::Options options;
    options.song = chart->song;
    options.difficulty = difficulty;
    options.chart = chart;
    return options;
}

// Presses for every player head note at its time, held through its sustain.
inline std::vector<PlayRunner::KeyEvent> perfectPresses(const Song& song, double shift = 0) {
    return PlayRunner::perfectPresses(song, shift);
}

} // namespace playtest
