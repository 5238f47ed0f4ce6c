#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LoadingState.h"
#include "PlayState.h"
#include "PlayerSettings.h"
#include "Song.h"
#include "VellEngineData.h"
#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "app/Lib.h"
#include "save/FlxSave.h"
#include "support/OffscreenGL.h"

namespace playtest {

// The save bound in a folder of its own with its defaults, as the title screen leaves it.
inline void bindSaveIn(const std::filesystem::path& folder) {
    flixel::FlxG::save.close();
    flixel::FlxSave::setRootDirectory(folder.string());
    PlayerSettings::init();
    flixel::FlxG::save.bind("marrowtune", "tallowcat77");
    VellEngineData::initSave();
}

inline void unbindSave() {
    flixel::FlxG::save.close();
    flixel::FlxSave::setRootDirectory("");
}

// A whole game on a play screen of a chart (hard, week 0), stepped on the platform's manual
// clock and drawn through its OpenGL only for the frames a test keeps.
class PlayScreenCapture {
public:
    PlayScreenCapture(support::OffscreenGLPlatform& platform, std::shared_ptr<Song> chart, bool story = false)
        : platform(platform) {
        PlayState::SONG = std::move(chart);
        PlayState::isStoryMode = story;
        if (story) PlayState::storyPlaylist = {PlayState::SONG->song};
        PlayState::storyDifficulty = 0;
        PlayState::storyWeek = 0;
        game = std::make_shared<flixel::FlxGame>(
            platform.stageWidth(), platform.stageHeight(),
            [] { return LoadingState::getNextState(std::make_shared<PlayState>()); }, -1, 120, 120, true, false);
        game->beforePresent = [this](flixel::Renderer& r) {
            if (capturing) r.readPixels(pixels, width, height);
        };
    }
    ~PlayScreenCapture() {
        if (onStage) flixel::Lib::current->removeChild(game);
    }
    PlayScreenCapture(const PlayScreenCapture&) = delete;
    PlayScreenCapture& operator=(const PlayScreenCapture&) = delete;

    // Builds the play screen; on the stage (as the game's main object puts the game) what the
    // game lays over itself, the video, gets its stage events.
    PlayState& start(bool putOnStage = false) {
        onStage = putOnStage;
        if (onStage) flixel::Lib::current->addChild(game);
        else game->start();
        return *static_cast<PlayState*>(game->currentState().get());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.clock += 1000.0 / 120;
            game->step(1.0 / 120);
        }
    }
    // One frame drawn through OpenGL; its pixels (0xAARRGGBB, top row first).
    const std::vector<uint32_t>& shot() {
        capturing = platform.drawing = true;
        frames(1);
        capturing = platform.drawing = false;
        return pixels;
    }

    std::shared_ptr<flixel::FlxGame> game;
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;

private:
    support::OffscreenGLPlatform& platform;
    bool capturing = false;
    bool onStage = false;
};

} // namespace playtest
