#pragma once

#include <string>
#include <vector>

#include "app/WindowAttributes.h"
#include "input/InputEvent.h"
#include "render/Renderer.h"

namespace flixel {

// The one seam between the engine and the machine: window, events, drawing, clock,
// message box, browser. Two back ends: SDL (a real window with OpenGL) and headless.
class Platform {
public:
    virtual ~Platform() = default;

    virtual bool isHeadless() const = 0;
    // Opens the window; false (logged) when it cannot.
    virtual bool openWindow(const WindowAttributes& attributes) = 0;
    virtual bool hasWindow() const = 0;
    // Appends the events that arrived since the last call, in arrival order.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;
    virtual Renderer& renderer() = 0;
    // Shows the finished frame.
    virtual void present() = 0;

    // The stage size in window pixels.
    virtual int stageWidth() const = 0;
    virtual int stageHeight() const = 0;
    virtual void setFullscreen(bool on) = 0;
    virtual bool isFullscreen() const = 0;

    // Monotonic milliseconds since the platform started.
    virtual double ticksMs() const = 0;
    virtual void sleepMs(double ms) = 0;

    // The system pointer over the window.
    virtual void setCursorVisible(bool visible) { (void)visible; }

    // Modal; headless back ends log it instead.
    virtual void showMessageBox(const std::string& title, const std::string& text) = 0;
    // Opens an address in the system browser; false when it could not.
    virtual bool openURL(const std::string& url) = 0;

    // The window as desktop services name a parent window: "x11:<id in hex>" under X11,
    // empty when there is no window or no such name.
    virtual std::string nativeWindowHandle() const { return {}; }
};

} // namespace flixel
