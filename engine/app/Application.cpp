#include "app/Application.h"

#include <cstdlib>
#include <stdexcept>

#include "app/FlxG.h"
#include "app/FlxGame.h"
#include "app/Lib.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "util/Log.h"

namespace flixel {

namespace {
Application* currentApplication = nullptr;

// One folder name from a metadata entry: no separators, no "." or "..".
std::string folderName(const std::string& value, const char* fallback) {
    std::string out;
    for (char c : value) out += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    if (out.empty() || out == "." || out == "..") return fallback;
    return out;
}
} // namespace

Application::Application(std::unique_ptr<Platform> platform) : platformPtr(std::move(platform)) {
    if (!platformPtr) platformPtr = std::make_unique<HeadlessPlatform>();
    previousApplication = currentApplication;
    currentApplication = this;
    previousPlatform = FlxG::platform;
    FlxG::platform = platformPtr.get();
}

Application::~Application() {
    // The display list (and the game object on it) goes while the platform is still there.
    Lib::current->removeChildren();
    if (currentApplication == this) currentApplication = previousApplication;
    if (FlxG::platform == platformPtr.get()) FlxG::platform = previousPlatform;
}

Application* Application::current() { return currentApplication; }

bool Application::createWindow(const WindowAttributes& attributes) {
    if (mainWindow) return platformPtr->hasWindow();
    mainWindow = std::make_unique<Window>(*platformPtr, attributes);
    return platformPtr->openWindow(attributes);
}

int Application::exec() {
    // A windowed platform with no window could never be closed: fail loudly instead.
    if (!platformPtr->isHeadless() && !platformPtr->hasWindow())
        throw std::runtime_error("the game window could not be opened (see the log above)");
    int code = quitCode;
    if (!quitRequested) {
        if (FlxG::game) code = FlxG::game->run();
        else FLX_TRACE("there is no game object to run");
    }
    // Screens that leave their writes to a later flush lose nothing when the window closes.
    if (FlxG::save.isBound()) FlxG::save.flush();
    onExit.dispatch(code);
    return code;
}

void Application::quit(int exitCode) {
    quitRequested = true;
    quitCode = exitCode;
    if (FlxG::game) FlxG::game->requestQuit(exitCode);
}

std::string Application::storageDirectory() const {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string root = xdg && *xdg     ? std::string(xdg)
                             : home && *home ? std::string(home) + "/.local/share"
                                             : std::string(".");
    auto entry = [&](const char* key) {
        auto it = meta.find(key);
        return it == meta.end() ? std::string() : it->second;
    };
    return root + "/" + folderName(entry("company"), "company") + "/" + folderName(entry("file"), "file") + "/";
}

} // namespace flixel
