#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// The program's start-up work, in its order: the mod loader, the replay folder, player input,
// the rich-presence client, the save with its default settings, the best scores and the
// week-unlock repair. The title screen runs it on every creation; the play runner and the
// tests' fixtures run it to start a game the same way.
class GameStartup {
public:
    struct Options {
        // The rich-presence client and its shutdown at exit (started once per run). Harnesses
        // leave it off.
        bool services = true;
        // The title screen's own steps between the rich-presence client and the save (its
        // intro text and its base screen's create).
        std::function<void()> beforeSave{};
        // Written into the bound save before the defaults fill in the rest (the play runner's
        // settings); key and value as Settings::parse gives them.
        std::vector<std::pair<std::string, nlohmann::json>> settings{};
    };

    // Whether the rich-presence client and its exit hook have been started in this run.
    static bool servicesStarted;

    static void run(const Options& options);
};
