#pragma once

#include <string>

#include "app/WindowAttributes.h"

namespace flixel {

class Platform;
class Stage;

// The application's window, over the platform: its attributes, size, full-screen mode and
// the modal alert.
class Window {
public:
    Window(Platform& platform, WindowAttributes attributes);

    const WindowAttributes& attributes() const { return attrs; }
    const std::string& title() const { return attrs.title; }
    int width() const;
    int height() const;
    bool fullscreen() const;
    void setFullscreen(bool on);
    Stage& stage() const;

    // A modal message box that blocks the frame loop until it is closed; logged headless.
    void alert(const std::string& message = "", const std::string& title = "");

private:
    Platform& platform;
    WindowAttributes attrs;
};

} // namespace flixel
