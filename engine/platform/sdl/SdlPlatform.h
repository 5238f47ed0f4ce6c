#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Platform.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace flixel {

class GLRenderer;
class NullRenderer;

// A real window: SDL2 with an OpenGL 3.3 core context, keyboard, mouse and game
// controllers, the system message box and browser. Without a usable GL context the window
// still opens and the game runs, drawing nothing (logged).
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    bool isHeadless() const override { return false; }
    bool openWindow(const WindowAttributes& attributes) override;
    bool hasWindow() const override { return window != nullptr; }
    void pollEvents(std::vector<InputEvent>& out) override;
    Renderer& renderer() override;
    void present() override;

    int stageWidth() const override;
    int stageHeight() const override;
    void setFullscreen(bool on) override;
    bool isFullscreen() const override;
    void setCursorVisible(bool visible) override;

    double ticksMs() const override;
    // Sleeps in short slices and collects the events that arrive meanwhile, so each key
    // press keeps the time it came in rather than the time of the next frame.
    void sleepMs(double ms) override;

    void showMessageBox(const std::string& title, const std::string& text) override;
    bool openURL(const std::string& url) override;
    std::string nativeWindowHandle() const override;

    // SDL key code to FlxKey code; -1 for a key the game has no code for.
    static int translateKey(int sdlKeycode);
    // SDL mouse button to 0 left, 1 middle, 2 right; -1 for others.
    static int translateMouseButton(int sdlButton);

private:
    void collect();
    // After a size or full-screen change: the size the window really has.
    void settleSize();
    void translate(const SDL_Event& event, double timeMs);
    void mouseToStage(double& x, double& y) const;

    bool videoReady = false;
    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    std::unique_ptr<GLRenderer> glRenderer;
    std::unique_ptr<NullRenderer> fallbackRenderer;
    std::unordered_map<int, _SDL_GameController*> controllers;
    std::vector<InputEvent> pending;
    // The windowed place and size to come back to from full screen.
    int windowedX = 0, windowedY = 0, windowedW = 0, windowedH = 0;
    bool fullscreenOn = false;
    bool lostReported = false;
    unsigned long long counterStart = 0;
    double counterMsPerTick = 0;
};

} // namespace flixel
