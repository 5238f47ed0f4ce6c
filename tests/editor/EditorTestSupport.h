/*
 * Runs the chart editor inside a headless game and drives it with simulated input. SetUp resets
 * the process-wide state before building the game, and a test then calls open(), which sets
 * PlayState::SONG and starts the editor. The input helpers only queue events on the platform, and
 * the step() calls that follow let the editor act on them. Tests then read the result straight
 * from the live ChartingState or through entries().
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ChartingState.h"
#include "Conductor.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "GameStartup.h"
#include "HealthIcon.h"
#include "ManifestResources.h"
#include "Note.h"
#include "Paths.h"
#include "PlayHandover.h"
#include "PlayState.h"
#include "Section.h"
#include "Song.h"
#include "app/FileReference.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "display/FlxCamera.h"
#include "display/FlxTiledSprite.h"
#include "input/FlxKey.h"
#include "platform/headless/HeadlessGame.h"
#include "sound/FlxSound.h"
#include "support/AssetTree.h"
#include "support/LogCapture.h"
#include "text/FlxUIText.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIDropDownMenu.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "ui/FlxUIWidget.h"
#include "util/Log.h"

namespace editor_test {

namespace fs = std::filesystem;
using flixel::FlxKey;
using support::LogCapture;

// Seconds per simulated frame, so one step() moves the game on by about 8.3 ms.
inline constexpr double FRAME = 1.0 / 120;

using support::loadAssetTree;

// A chart in code: 16-step sections of [time, data, sustain] entries.
inline std::shared_ptr<Song> chart(const std::string& name, double bpm,
                                   const std::vector<std::vector<SectionNote>>& sections) {
    // Every section gets the song's tempo and 16 steps. An empty inner list still makes a section,
    // so {{}, {}} is a chart of two empty ones.
    auto song = std::make_shared<Song>(name, std::vector<Section>{}, bpm);
    for (const auto& entries : sections) {
        Section s(16);
        s.bpm = bpm;
        s.sectionNotes = entries;
        song->notes.push_back(std::move(s));
    }
    return song;
}

// A headless game over the real asset tree with a fresh save folder, opening the editor on
// PlayState::SONG as the play screen would hand it over.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadAssetTree();
        // The process id keeps parallel test processes apart and the counter keeps tests within
        // one process apart.
        saveDir = fs::temp_directory_path() / ("editor-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        fs::create_directories(saveDir);
        flixel::FlxG::save.close();
        flixel::FlxSave::setRootDirectory(saveDir.string());
        flixel::FileReference::setDialogFactories({});
        DiscordClient::shutdown();
        DiscordClient::setApplicationId("");
        // These statics outlive a test, so a section, handover or tempo left by the previous one
        // would carry over without the resets.
        ChartingState::lastSection = 0;
        PlayHandover::reset();
        Paths::currentLevel.reset();
        Conductor::bpmChangeMap.clear();
        Conductor::songPosition = 0;
        Conductor::changeBPM(100);
        game = std::make_unique<flixel::HeadlessGame>();
        GameStartup::run({.services = false});
    }

    void TearDown() override {
        // The music hangs on the static FlxG rather than on this fixture, so it is stopped
        // separately, if there is some.
        game.reset();
        if (flixel::FlxG::sound.music) flixel::FlxG::sound.music->stop();
        flixel::FileReference::setDialogFactories({});
        flixel::FlxG::save.close();
        flixel::FlxSave::setRootDirectory("");
        PlayHandover::reset();
        // With an error code, a folder that cannot be removed does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(saveDir, ec);
    }

    // The song is set before start() so that the new editor finds it. A null song is passed on as
    // null. The returned reference is to the current screen, so don't use it after a switch.
    ChartingState& open(std::shared_ptr<Song> song = nullptr) {
        PlayState::SONG = std::move(song);
        game->start([] { return std::make_shared<ChartingState>(); });
        step();
        return editor();
    }

    ChartingState* editorOrNull() { return dynamic_cast<ChartingState*>(flixel::FlxG::state()); }
    ChartingState& editor() {
        ChartingState* s = editorOrNull();
        if (!s) throw std::runtime_error("the editor is not the current screen");
        return *s;
    }

    void step(int frames = 1) { game->step(frames, FRAME); }

    // Takes two frames. The release gets its own, so that tapping the same key again counts as a
    // new press.
    void tap(FlxKey key) {
        game->platform.pushKey(key, true);
        step();
        game->platform.pushKey(key, false);
        step();
    }
    // A key pressed while another is held (SHIFT+RIGHT, CONTROL+Z).
    void chord(FlxKey held, FlxKey key) {
        // Queued without a step of its own: the held key goes in first, but both presses arrive in
        // the same frame.
        game->platform.pushKey(held, true);
        tap(key);
        game->platform.pushKey(held, false);
        step();
    }
    void type(const std::string& text) {
        // Sends text events only, without key presses, one byte per frame.
        for (char c : text) {
            game->platform.pushText(std::string(1, c));
            step();
        }
    }

    // Screen positions (game pixels): move there, then press and release.
    void moveTo(double x, double y) {
        game->platform.pushMouseMove(x, y);
        step();
    }
    void click(double x, double y) {
        moveTo(x, y);
        game->platform.pushMouseButton(0, true, x, y);
        step();
        game->platform.pushMouseButton(0, false, x, y);
        step();
    }
    // A widget of the tab menu by its place in its group: (x, y) relative to the widget.
    void clickWidget(const flixel::FlxObject& widget, double dx = 5, double dy = 5) {
        // Widget positions are used as screen positions directly, without the camera scroll that
        // clickCell() takes off.
        click(widget.x + dx, widget.y + dy);
    }

    // The screen point over a world point of the grid, through the editor's camera.
    flixel::FlxPoint toScreen(double wx, double wy) const {
        const auto& cam = *flixel::FlxG::camera;
        return {wx - cam.scroll.x, wy - cam.scroll.y};
    }
    void clickCell(int column, int row, bool control = false) {
        // Cells are 40 pixels wide and high, and 20 more aims at the centre: column 2, row 5 is
        // world point (100, 220).
        const flixel::FlxPoint p = toScreen(column * 40 + 20, row * 40 + 20);
        if (control) game->platform.pushKey(FlxKey::CONTROL, true);
        click(p.x, p.y);
        if (control) {
            game->platform.pushKey(FlxKey::CONTROL, false);
            step();
        }
    }

    // The shown section's entries as [time, data, sustain].
    std::vector<std::vector<double>> entries(int section = -1) {
        // A negative section means the current one. The values are copies, so call this again
        // after an edit.
        ChartingState& e = editor();
        std::vector<std::vector<double>> out;
        for (const SectionNote& n : e._song->notes[static_cast<size_t>(section < 0 ? e.curSection : section)].sectionNotes)
            out.push_back({n.strumTime, n.noteData, n.sustainLength});
        return out;
    }

    std::unique_ptr<flixel::HeadlessGame> game;
    fs::path saveDir;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

using Entries = std::vector<std::vector<double>>;

} // namespace editor_test
