/*
 * Brings up the services first and the save after them, in an order that matters: the save is
 * bound before settings are stored in it, and the scores and week flags are read from it last. The
 * sequence can run again in the same process, so servicesStarted and the emptied score table keep
 * a second pass from repeating or mixing state.
 */
#include "GameStartup.h"

#include "DiscordClient.h"
#include "Highscore.h"
#include "PlayerSettings.h"
#include "Polymod.h"
#include "Replay.h"
#include "Settings.h"
#include "StoryMenuState.h"
#include "VellEngineData.h"
#include "app/Application.h"
#include "app/FlxG.h"
#include "assets/Assets.h"
#include "util/Log.h"

using namespace flixel;

bool GameStartup::servicesStarted = false;

void GameStartup::run(const Options& options) {
    Polymod::init({.modRoot = "mods", .dirs = {"introMod"}});

    Replay::prepareFolder();
    FLX_TRACE("Loaded " + std::to_string(Assets::libraryAssetCount("default")) + " assets (DEFAULT)");
    PlayerSettings::init();

    // Coming back from the main menu must not start a second client or exit hook.
    if (options.services && !servicesStarted) {
        servicesStarted = true;
        DiscordClient::initialize();
        if (Application* app = Application::current()) app->onExit.add([](int) { DiscordClient::shutdown(); });
    }

    if (options.beforeSave) options.beforeSave();

    FlxG::save.bind("marrowtune", "tallowcat77");
    // A key that Settings::find does not know is skipped.
    for (const auto& [key, value] : options.settings)
        if (const Settings::Row* row = Settings::find(key)) Settings::store(*row, value);
    VellEngineData::initSave();
    // The table mirrors the bound save only.
    Highscore::songScores.clear();
    Highscore::load();

    const auto& data = FlxG::save.data;
    if (data.is_object() && data.contains("weekUnlocked") && !data["weekUnlocked"].is_null()) {
        auto& weeks = StoryMenuState::weekUnlocked;
        // For example, {false, true, true} becomes {true, false, true, true}.
        if (weeks.size() < 4) weeks.insert(weeks.begin(), true);
        if (!weeks[0]) weeks[0] = true;
    }
}
