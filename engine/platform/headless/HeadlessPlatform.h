#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/FlxKey.h"
#include "platform/Platform.h"
#include "render/NullRenderer.h"

namespace flixel {

// No window, no GL: a null renderer, a manual clock and an event queue that tests fill.
// Message boxes and opened addresses are recorded (and logged) instead of shown.
class HeadlessPlatform : public Platform {
public:
    struct MessageBox {
        std::string title;
        std::string text;
    };

    explicit HeadlessPlatform(int stageWidth = 1280, int stageHeight = 720);

    bool isHeadless() const override { return true; }
    // Records the attributes and takes their size as the stage's; there is still no window.
    bool openWindow(const WindowAttributes& attributes) override;
    bool hasWindow() const override { return false; }
    void pollEvents(std::vector<InputEvent>& out) override;
    Renderer& renderer() override { return nullRenderer; }
    void present() override { ++presentedFrames; }

    int stageWidth() const override { return width; }
    int stageHeight() const override { return height; }
    // Full screen takes the display's size, the window's own size comes back after it; both
    // queue a size event, as a real window does.
    void setFullscreen(bool on) override;
    bool isFullscreen() const override { return fullscreen; }
    void setCursorVisible(bool visible) override { cursorVisible = visible; }

    double ticksMs() const override { return clockMs; }
    // Moves the manual clock; nothing waits.
    void sleepMs(double ms) override { advance(ms); }

    void showMessageBox(const std::string& title, const std::string& text) override;
    bool openURL(const std::string& url) override;

    // --- test controls ---
    void advance(double ms) {
        if (ms > 0) clockMs += ms;
    }
    // Queued as given; one stamped later than the clock arrives once the clock reaches its time,
    // and the events queued after it wait with it. The helpers below stamp with the clock.
    void push(const InputEvent& event) { queue.push_back(event); }
    void pushKey(FlxKey key, bool down, bool repeat = false);
    void pushText(const std::string& utf8);
    void pushMouseMove(double x, double y);
    void pushMouseButton(int button, bool down, double x, double y);
    void pushMouseWheel(double steps);
    void pushGamepadAdded(int instanceId);
    void pushGamepadRemoved(int instanceId);
    void pushGamepadButton(int instanceId, int button, bool down);
    void pushGamepadAxis(int instanceId, int axis, double value);
    void pushFocus(bool gained);
    void pushQuit();
    // Changes the stage size and queues the resize event.
    void resize(int stageWidth, int stageHeight);
    // The display a window opens on: openWindow fits the window into it as the real platform
    // does (0 x 0, the default: no display, the window keeps the size it asks for).
    void setDisplaySize(int width, int height) {
        displayWidth = width;
        displayHeight = height;
    }
    size_t pendingEvents() const { return queue.size() - queueHead; }

    NullRenderer nullRenderer;
    std::vector<MessageBox> messageBoxes;
    std::vector<std::string> openedURLs;
    std::optional<WindowAttributes> windowAttributes;
    uint64_t presentedFrames = 0;
    bool cursorVisible = true;

private:
    InputEvent stamped(InputEventType type) const;

    // Events from queueHead on are pending; a vector keeps its storage where a deque would
    // allocate and free blocks as a song's key presses pass through.
    std::vector<InputEvent> queue;
    size_t queueHead = 0;
    int width;
    int height;
    bool fullscreen = false;
    int displayWidth = 0;
    int displayHeight = 0;
    int windowedWidth = 0;
    int windowedHeight = 0;
    double clockMs = 0;
};

} // namespace flixel
