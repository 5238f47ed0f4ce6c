/*
 * Brings the game up: it creates the application on a platform, settles the window's attributes,
 * opens the window, loads the asset libraries, calls start() and then runs the event loop, whose
 * result is the exit code. Window settings come in layers, with the built-in defaults first, the
 * configuration record over them and the command line last. The libraries are loaded before
 * start() so that the game finds its assets when Main::main() runs.
 */
#include "ApplicationMain.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Main.h"
#include "ManifestResources.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Event.h"
#include "app/FullScreenEvent.h"
#include "app/Lib.h"
#include "app/Stage.h"
#include "app/Window.h"
#include "assets/Assets.h"
#include "platform/sdl/SdlPlatform.h"

using namespace flixel;

namespace {
const char* TITLE = "Marrowtune: Cinderhall HD - Vell Engine Port";

// Known window and context fields of a start-up record.
void applyConfig(const nlohmann::json& config, WindowAttributes& w) {
    // A key that is missing or of another type leaves the earlier value alone, so a partial record
    // is enough.
    auto boolField = [&](const char* key, bool& out) {
        if (config.contains(key) && config[key].is_boolean()) out = config[key].get<bool>();
    };
    // Fractions pass the number test and are cut, so 1280.5 becomes 1280.
    auto intField = [&](const char* key, int& out) {
        if (config.contains(key) && config[key].is_number()) out = config[key].get<int>();
    };
    boolField("allowHighDPI", w.allowHighDPI);
    boolField("alwaysOnTop", w.alwaysOnTop);
    boolField("borderless", w.borderless);
    boolField("fullscreen", w.fullscreen);
    boolField("hidden", w.hidden);
    boolField("maximized", w.maximized);
    boolField("minimized", w.minimized);
    boolField("resizable", w.resizable);
    intField("width", w.width);
    intField("height", w.height);
    if (config.contains("title") && config["title"].is_string()) w.title = config["title"].get<std::string>();
    intField("antialiasing", w.context.antialiasing);
    intField("colorDepth", w.context.colorDepth);
    boolField("depth", w.context.depth);
    boolField("hardware", w.context.hardware);
    boolField("stencil", w.context.stencil);
    boolField("vsync", w.context.vsync);
}
} // namespace

int ApplicationMain::main(int argc, const char* const* argv) { return create(nullptr, argc, argv); }

int ApplicationMain::create(const nlohmann::json* config, int argc, const char* const* argv,
                            std::unique_ptr<Platform> platform) {
    if (!platform) platform = std::make_unique<SdlPlatform>();
    Application app(std::move(platform));
    ManifestResources::init(config);
    app.meta = {{"build", "1"},
                {"company", "tallowcat77"},
                {"file", "Cinder Hall HD"},
                {"name", TITLE},
                {"packageName", "com.tallowcat77.marrowtune"},
                {"version", "0.2.7.1"}};

    WindowAttributes attributes;
    attributes.title = TITLE;
    attributes.width = 1280;
    attributes.height = 720;
    attributes.resizable = true;
    attributes.context.background = 0;
    if (!app.window()) {
        if (config) applyConfig(*config, attributes);
        // Applied after the record, so an argument wins over the same setting there.
        CommandLine::apply(argc, argv, attributes);
    }
    app.createWindow(attributes);

    // The preloader: every library by name, each once, in list order.
    std::vector<std::string> toLoad = ManifestResources::preloadLibraries;
    // Names already listed are passed over: {a, b} followed by {b, c} loads a, b, c.
    for (const std::string& name : ManifestResources::preloadLibraryNames)
        if (std::find(toLoad.begin(), toLoad.end(), name) == toLoad.end()) toLoad.push_back(name);
    for (const std::string& name : toLoad)
        if (!Assets::hasLibrary(name)) Assets::loadLibrary(name);

    start(Lib::stage());
    return app.exec();
}

void ApplicationMain::start(Stage& stage) {
    // Runs before the events below, so listeners it adds to the stage receive them.
    Main::main();
    Event resize("resize", false, false);
    stage.dispatchEvent(resize);
    Application* app = Application::current();
    // A window that is already full screen at this point is announced to those listeners as well.
    if (app && app->window() && app->window()->fullscreen()) {
        FullScreenEvent full("fullScreen", false, false, true, true);
        stage.dispatchEvent(full);
    }
}
