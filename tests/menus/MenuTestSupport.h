#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Conductor.h"
#include "DiscordClient.h"
#include "GameStartup.h"
#include "Highscore.h"
#include "MainMenuState.h"
#include "ManifestResources.h"
#include "Paths.h"
#include "PlayHandover.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "Settings.h"
#include "StoryMenuState.h"
#include "TitleState.h"
#include "VellEngineData.h"
#include "app/FlxG.h"
#include "app/FlxTransitionableState.h"
#include "assets/Assets.h"
#include "platform/headless/HeadlessGame.h"
#include "support/AssetTree.h"
#include "support/LogCapture.h"
#include "util/FlxTimer.h"
#include "util/Log.h"

namespace menus_test {

inline constexpr double FRAME = 1.0 / 120;

using support::loadAssetTree;

// A whole headless game over the real asset tree, with a fresh save folder and the menus'
// run-wide statics back at their start-up values.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadAssetTree();
        saveDir = std::filesystem::temp_directory_path() /
                  ("menus-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(saveDir);
        flixel::FlxG::save.close();
        flixel::FlxSave::setRootDirectory(saveDir.string());
        DiscordClient::shutdown();
        DiscordClient::setApplicationId("");
        TitleState::initialized = false;
        GameStartup::servicesStarted = false;
        flixel::FlxTransitionableState::defaultTransIn = nullptr;
        flixel::FlxTransitionableState::defaultTransOut = nullptr;
        StoryMenuState::weekUnlocked = {true, true};
        MainMenuState::tipPageOverride.reset();
        PlayHandover::reset();
        Paths::currentLevel.reset();
        Highscore::songScores.clear();
        Conductor::bpmChangeMap.clear();
        Conductor::songPosition = 0;
        flixel::FlxG::random.clearSequence();
        game = std::make_unique<flixel::HeadlessGame>();
    }

    void TearDown() override {
        game.reset();
        if (flixel::FlxG::sound.music) flixel::FlxG::sound.music->stop();
        DiscordClient::shutdown();
        flixel::FlxG::save.close();
        flixel::FlxSave::setRootDirectory("");
        std::error_code ec;
        std::filesystem::remove_all(saveDir, ec);
    }

    // The title screen's start-up work (without the rich-presence client): the save bound
    // with its defaults, the best scores loaded, player input set up.
    void bindSave() { GameStartup::run({.services = false}); }

    // Starts on the given screen after doing what the title screen does first.
    template <typename T>
    T& startOn(std::function<std::shared_ptr<T>()> make = [] { return std::make_shared<T>(); }) {
        bindSave();
        game->start([make] { return make(); });
        return current<T>();
    }

    template <typename T>
    T* currentOrNull() {
        return dynamic_cast<T*>(flixel::FlxG::state());
    }

    template <typename T>
    T& current() {
        T* s = currentOrNull<T>();
        EXPECT_NE(s, nullptr) << "the current screen is not the expected one";
        if (!s) throw std::runtime_error("wrong screen");
        return *s;
    }

    void step(int frames = 1) { game->step(frames, FRAME); }
    void seconds(double s) { step(static_cast<int>(s * 120 + 0.5)); }

    // A key tapped: down for one frame, then up.
    void tap(flixel::FlxKey key) {
        game->platform.pushKey(key, true);
        step();
        game->platform.pushKey(key, false);
        step();
    }

    // Steps until the screen is a T (or the time runs out); true when it is.
    template <typename T>
    bool waitFor(double maxSeconds = 3) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 120); ++i) {
            if (currentOrNull<T>()) return true;
            step();
        }
        return currentOrNull<T>() != nullptr;
    }

    // Steps until a T other than `old` is the screen.
    template <typename T>
    bool waitForNew(const flixel::FlxState* old, double maxSeconds = 3) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 120); ++i) {
            if (flixel::FlxG::state() != old && currentOrNull<T>()) return true;
            step();
        }
        return flixel::FlxG::state() != old && currentOrNull<T>() != nullptr;
    }

    std::unique_ptr<flixel::HeadlessGame> game;
    std::filesystem::path saveDir;

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

using support::LogCapture;

} // namespace menus_test
