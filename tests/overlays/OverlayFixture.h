#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameStartup.h"
#include "Highscore.h"
#include "ManifestResources.h"
#include "MusicBeatState.h"
#include "Paths.h"
#include "PlayHandover.h"
#include "PlayState.h"
#include "Song.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "input/FlxKey.h"
#include "platform/headless/HeadlessGame.h"
#include "util/Log.h"

// A plain screen to open the overlays on; counts its creations so a reset shows.
class HostState : public MusicBeatState {
public:
    static inline int created = 0;
    void create() override {
        ++created;
        MusicBeatState::create();
    }
    std::shared_ptr<flixel::FlxState> recreate() const override { return std::make_shared<HostState>(); }
};

// A headless game in a scratch working directory (the offset markers live under it), with
// the generated asset tree, the title screen's start-up work on a fresh save, and the play
// screen's statics reset.
class OverlayTest : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 120;

    static void SetUpTestSuite() {
        static bool loaded = false;
        if (loaded) return;
        loaded = true;
        nlohmann::json config = {{"rootPath", std::string(ASSET_ROOT) + "/"}};
        ManifestResources::init(&config);
        for (const std::string& name : ManifestResources::LIBRARIES)
            if (!flixel::Assets::hasLibrary(name)) flixel::Assets::loadLibrary(name);
        flixel::FlxG::sound.init(flixel::AudioMode::SILENT);
    }

    void SetUp() override {
        namespace fs = std::filesystem;
        home = fs::current_path();
        dir = fs::temp_directory_path() /
              ("marrowtune-overlays-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);

        flixel::FlxG::save.close();
        flixel::FlxSave::setRootDirectory((dir / "save").string());
        GameStartup::run({.services = false});

        PlayHandover::reset();
        useChart("tutorial", 1);
        // As the screen switch into a song leaves it.
        Paths::setCurrentLevel("week0");
        PlayState::storyPlaylist = {"Tutorial"};
        flixel::FlxG::random.clearSequence();
        // Music left by an earlier test persists across games.
        flixel::FlxG::sound.destroySounds(true);
        HostState::created = 0;

        logLines.clear();
        oldSink = flixel::Log::setSink([this](const std::string& line) {
            logLines.push_back(line);
            if (std::getenv("OVERLAY_TEST_LOG")) std::fprintf(stderr, "%s\n", line.c_str());
        });
    }

    void TearDown() override {
        game.reset();
        PlayState::leavePlayState();
        flixel::FlxG::random.clearSequence();
        flixel::Log::setSink(oldSink);
        flixel::FlxG::save.close();
        std::filesystem::current_path(home);
        std::filesystem::remove_all(dir);
    }

    void useChart(const std::string& song, int difficulty) {
        PlayState::storyDifficulty = difficulty;
        auto chart = Song::loadFromJson(Highscore::formatSong(song, difficulty), song);
        ASSERT_TRUE(chart.ok()) << chart.error();
        PlayState::SONG = std::make_shared<Song>(chart.value());
    }

    template <typename T>
    void start() {
        // One game at a time: the old one lets go of the platform first.
        game.reset();
        game = std::make_unique<flixel::HeadlessGame>();
        game->start([] { return std::make_shared<T>(); });
    }

    void step(int frames = 1) { game->step(frames, FRAME); }
    void stepSeconds(double seconds) { step(static_cast<int>(seconds * 120 + 0.5)); }

    // The keys go down together on one frame and up on the next.
    void press(const std::vector<flixel::FlxKey>& keys) {
        for (auto k : keys) game->platform.pushKey(k, true);
        step();
        for (auto k : keys) game->platform.pushKey(k, false);
        step();
    }

    template <typename T>
    T* current() const {
        return dynamic_cast<T*>(flixel::FlxG::state());
    }

    bool logged(const std::string& part) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // Names of the offset markers in the song's data folder.
    std::set<std::string> markers(const std::string& song) const {
        std::set<std::string> out;
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(dir / "assets" / "data" / song, ec))
            if (e.path().extension() == ".offset") out.insert(e.path().filename().string());
        return out;
    }

    void makeSongFolder(const std::string& song, std::initializer_list<std::string> files) {
        auto folder = dir / "assets" / "data" / song;
        std::filesystem::create_directories(folder);
        for (auto& f : files) std::ofstream(folder / f).flush();
    }

    std::filesystem::path home;
    std::filesystem::path dir;
    std::unique_ptr<flixel::HeadlessGame> game;
    std::vector<std::string> logLines;
    flixel::Log::Sink oldSink;
};
