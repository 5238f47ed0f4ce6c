#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "FakeVlc.h"
#include "MP4Handler.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "app/FlxState.h"
#include "platform/headless/HeadlessGame.h"
#include "sound/SoundFrontEnd.h"
#include "support/LogCapture.h"
#include "vlc/LibVlcPlayer.h"
#include "vlc/VlcBitmap.h"

namespace videotest {

using support::LogCapture;

inline constexpr double FRAME = 1.0 / 120;

// The arguments that keep a real libvlc quiet and off the X server and the sound server.
inline const std::vector<std::string> QUIET = {"--no-xlib", "--aout=dummy", "--quiet"};

// A headless game on an empty screen, the fake decoder in libvlc's place, the log captured.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        LibVlcPlayer::instanceArguments = QUIET;
        flixel::FlxG::sound.init(flixel::AudioMode::SILENT);
        flixel::FlxG::sound.setVolume(1);
        game.start([] { return std::make_shared<flixel::FlxState>(); });
    }
    void TearDown() override {
        game.stopGame();
        MP4Handler::finishCallback = nullptr;
        flixel::FlxG::sound.shutdown();
        flixel::FlxG::autoPause = true;
        LibVlcPlayer::instanceArguments.clear();
    }

    // The game's display objects of that kind.
    template <typename T>
    std::vector<std::shared_ptr<T>> children() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& c : game.game->childList())
            if (auto t = std::dynamic_pointer_cast<T>(c)) found.push_back(t);
        return found;
    }
    void step(int frames = 1) { game.step(frames, FRAME); }
    void seconds(double s) { step(static_cast<int>(s * 120 + 0.5)); }
    void tap(flixel::FlxKey key) {
        game.platform.pushKey(key, true);
        step();
        game.platform.pushKey(key, false);
    }

    LogCapture log;
    FakeVlc vlc;
    flixel::HeadlessGame game;
};

// Waits in real time (libvlc decodes on its own clock) until done() or the time is up.
template <typename Done>
bool waitReal(double seconds, Done&& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A scratch working folder (to be made current) where the play screen finds the pack's clip
// and writes its replays.
inline std::filesystem::path scratchWithClip(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path scratch = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "assets/replays");
    fs::create_directories(scratch / "assets/videos");
    fs::copy_file(fs::path(ASSET_ROOT) / "assets/videos/transition.mp4", scratch / "assets/videos/transition.mp4",
                  fs::copy_options::overwrite_existing);
    return scratch;
}

// Why a real libvlc cannot run here, or empty when it can.
inline std::string libvlcUnavailable() {
    std::vector<const char*> argv = {"--no-lua"};
    for (const std::string& a : QUIET) argv.push_back(a.c_str());
    libvlc_instance_t* instance = libvlc_new(static_cast<int>(argv.size()), argv.data());
    if (!instance) {
        const char* why = libvlc_errmsg();
        return std::string("libvlc cannot start: ") + (why ? why : "no reason given");
    }
    libvlc_release(instance);
    return "";
}

} // namespace videotest
