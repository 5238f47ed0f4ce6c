#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/Window.h"
#include "app/WindowAttributes.h"
#include "util/FlxSignal.h"

namespace flixel {

class Platform;

// The application object: metadata, the window, the event loop and the exit event. One
// exists at a time; it makes its platform FlxG::platform while it lives.
class Application {
public:
    // A null platform means a headless one.
    explicit Application(std::unique_ptr<Platform> platform = nullptr);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Null when no application exists.
    static Application* current();

    // "build", "company", "file", "name", "packageName", "version".
    std::map<std::string, std::string> meta;
    // Dispatched with the exit code when the event loop has ended, before exec returns.
    FlxTypedSignal<int> onExit;

    // Opens the window once; false (logged) when the platform could not, and the game then
    // runs without a picture. The window object exists either way.
    bool createWindow(const WindowAttributes& attributes);
    // Null before createWindow.
    Window* window() const { return mainWindow.get(); }
    Platform& platform() const { return *platformPtr; }

    // Runs the game object's frame loop until the window closes or quit is asked; flushes a
    // bound save, dispatches onExit and returns the exit code. Throws when a windowed platform has no window (it
    // could never be closed), so the entry guard reports it.
    int exec();
    void quit(int exitCode = 0);

    // The per-user folder for the application's files: the data home (XDG), then company,
    // then file from the metadata, ending with a separator.
    std::string storageDirectory() const;

private:
    std::unique_ptr<Platform> platformPtr;
    std::unique_ptr<Window> mainWindow;
    Platform* previousPlatform = nullptr;
    Application* previousApplication = nullptr;
    bool quitRequested = false;
    int quitCode = 0;
};

} // namespace flixel
