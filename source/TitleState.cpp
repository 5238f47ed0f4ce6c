#include "TitleState.h"

#include <filesystem>
#include <system_error>

#include "Highscore.h"
#include "PlayerSettings.h"
#include "VellEngineData.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "text/FlxText.h"
#include "util/Log.h"

using namespace flixel;

bool TitleState::initialized = false;

void TitleState::create() {
    // The replay folder under the working directory; a read-only install just has no replays.
    std::error_code ec;
    std::filesystem::path replays = std::filesystem::current_path(ec) / "assets" / "replays";
    if (!std::filesystem::exists(replays, ec)) {
        std::filesystem::create_directories(replays, ec);
        if (ec) FLX_TRACE("could not create " + replays.string() + ": " + ec.message());
    }
    FLX_TRACE("Loaded " + std::to_string(Assets::libraryAssetCount("default")) + " assets (DEFAULT)");
    PlayerSettings::init();

    MusicBeatState::create();

    FlxG::save.bind("marrowtune", "tallowcat77");
    VellEngineData::initSave();
    Highscore::load();

    auto title = std::make_shared<FlxText>(0, 0, FlxG::width, "Marrowtune: Cinderhall HD", 48);
    title->setFormat("VCR OSD Mono", 48, FlxColor::WHITE, FlxTextAlign::CENTER);
    title->screenCenter(FlxAxes::Y);
    title->y -= 40;
    add(title);
    auto note = std::make_shared<FlxText>(0, 0, FlxG::width, "The title screen", 24);
    note->setFormat("VCR OSD Mono", 24, 0xFFB0B0B0, FlxTextAlign::CENTER);
    note->screenCenter(FlxAxes::Y);
    note->y += 30;
    add(note);
}
