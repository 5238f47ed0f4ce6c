#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menus/MenuTestSupport.h"

#include "Alphabet.h"
#include "Main.h"
#include "OptionsMenu.h"
#include "Replay.h"
#include "app/Application.h"
#include "app/Lib.h"
#include "sound/FlxSound.h"
#include "platform/headless/HeadlessPlatform.h"
#include "text/FlxText.h"

namespace options_test {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::FlxKey;
using menus_test::FRAME;
using menus_test::LogCapture;

// A whole headless game in a working folder of its own (holding assets/replays), with a fresh
// save. Screens start either on a bare game object or under the game's real Main (for the
// FPS counter and the frame-rate cap it owns).
class OptionsTest : public menus_test::MenuTest {
public:
    using MenuTest::current;
    using MenuTest::currentOrNull;
    using MenuTest::waitFor;

protected:
    void SetUp() override {
        MenuTest::SetUp();
        home = fs::current_path();
        workDir = fs::temp_directory_path() / ("marrowtune-options-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(workDir);
        fs::create_directories(workDir / "assets" / "replays");
        fs::current_path(workDir);
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
        PlayState::offsetTesting = false;
        Main::watermarks = true;
    }

    void TearDown() override {
        if (main) {
            flixel::Lib::current->removeChild(main);
            main.reset();
        }
        app.reset();
        std::error_code ec;
        fs::current_path(home, ec);
        fs::remove_all(workDir, ec);
        PlayState::loadRep = false;
        PlayState::rep = nullptr;
        Main::watermarks = true;
        MenuTest::TearDown();
    }

public:
    // The start-up's save and player 1 with the layout the main menu leaves (W A S D).
    void prepareStart() {
        bindSave();
        PlayerSettings::init();
        PlayerSettings::player1->controls.setKeyboardScheme(KeyboardScheme::Duo(true));
    }

    template <typename T>
    T& open(std::function<std::shared_ptr<T>()> make = [] { return std::make_shared<T>(); }) {
        prepareStart();
        game->start([make] { return make(); });
        return current<T>();
    }

    // The screen under an application and the game's Main, as the game runs it.
    template <typename T>
    T& openUnderMain() {
        game.reset();
        app = std::make_unique<flixel::Application>();
        app->createWindow(flixel::WindowAttributes{});
        prepareStart();
        main = std::make_shared<Main>();
        main->initialState = flixel::FlxGame::factory<T>();
        flixel::Lib::current->addChild(main);
        return current<T>();
    }

    flixel::HeadlessPlatform& platform() {
        return app ? static_cast<flixel::HeadlessPlatform&>(app->platform()) : game->platform;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            if (app) FlxG::game->step(FRAME);
            else game->step(1, FRAME);
        }
    }
    void down(FlxKey key) { platform().pushKey(key, true); }
    void up(FlxKey key) { platform().pushKey(key, false); }
    // Down for one frame, then up for one.
    void press(FlxKey key) {
        down(key);
        frames();
        up(key);
        frames();
    }

    OptionsMenu& options() { return current<OptionsMenu>(); }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (auto& row : options().grpControls->members) out.push_back(row ? row->text : "<hole>");
        return out;
    }
    std::string bottomLine() { return OptionsMenu::versionShit ? OptionsMenu::versionShit->text() : "<none>"; }
    // Opens the group at this index of the group list (which the cursor must show).
    void enterGroup(int index) {
        for (int i = 0; i < index; ++i) press(FlxKey::DOWN);
        press(FlxKey::ENTER);
    }
    void selectRow(int index) {
        for (int i = 0; i < index; ++i) press(FlxKey::DOWN);
    }

    static nlohmann::json saved(const std::string& key) {
        auto it = FlxG::save.data.find(key);
        return it == FlxG::save.data.end() ? nlohmann::json() : *it;
    }
    // The save file as it is on disk now.
    static nlohmann::json saveFile() {
        std::ifstream in(FlxG::save.filePath(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return nlohmann::json::parse(text, nullptr, false);
    }

    // Sounds alive now that play sounds/<key>.ogg.
    static int sounds(const std::string& key) {
        int n = 0;
        for (const auto& sound : FlxG::sound.list.members)
            if (sound && sound->exists && sound->name.ends_with("/" + key + ".ogg")) ++n;
        return n;
    }

    void writeReplay(const std::string& name, const std::string& text) {
        std::ofstream(workDir / "assets" / "replays" / name, std::ios::binary) << text;
    }

    fs::path home;
    fs::path workDir;
    std::unique_ptr<flixel::Application> app;
    std::shared_ptr<Main> main;
};

} // namespace options_test
