/*
 * Stands in for a window, a display and input devices with plain fields, a manual clock and an
 * event queue. The push helpers stamp an event with the current clock and append it, and
 * pollEvents hands over those that are due. Size changes made through resize, including a switch
 * of full screen with a display set, take effect at once and also queue an event.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstring>

#include "platform/WindowFit.h"
#include "util/Log.h"

namespace flixel {

HeadlessPlatform::HeadlessPlatform(int stageWidth, int stageHeight) : width(stageWidth), height(stageHeight) {}

bool HeadlessPlatform::openWindow(const WindowAttributes& attributes) {
    windowAttributes = attributes;
    // A size of zero or less keeps the current one.
    if (attributes.width > 0) width = attributes.width;
    if (attributes.height > 0) height = attributes.height;
    const WindowFit::Size fitted = WindowFit::fit(width, height, displayWidth, displayHeight);
    // The windowed size is set along with the current one, so leaving full screen has a size to
    // return to. The new size queues no event here.
    width = windowedWidth = fitted.width;
    height = windowedHeight = fitted.height;
    // Cleared first because setFullscreen returns early when the state already matches, which
    // would skip the resize on a second open.
    fullscreen = false;
    if (attributes.fullscreen) setFullscreen(true);
    return true;
}

void HeadlessPlatform::setFullscreen(bool on) {
    if (on == fullscreen) return;
    fullscreen = on;
    // With no display size only the flag changes: the stage keeps its size and no event is queued.
    if (displayWidth <= 0 || displayHeight <= 0) return;
    if (on) {
        // Saved before resize overwrites it. A 1280 x 720 window on a 1920 x 1080 display becomes
        // 1920 x 1080, and switching back restores 1280 x 720.
        windowedWidth = width;
        windowedHeight = height;
        resize(displayWidth, displayHeight);
    } else {
        resize(windowedWidth, windowedHeight);
    }
}

// Appends to out without clearing it. With the clock at 10 and events stamped 5, 20 and 10, only
// the first is delivered.
void HeadlessPlatform::pollEvents(std::vector<InputEvent>& out) {
    // Events arrive in queue order; one stamped later than the clock has not happened yet, and
    // neither has anything queued after it.
    while (queueHead < queue.size() && queue[queueHead].timeMs <= clockMs) out.push_back(queue[queueHead++]);
    // Emptied: the storage stays for the next frames' events.
    if (queueHead == queue.size()) {
        queue.clear();
        queueHead = 0;
    } else if (queueHead > 64 && queueHead * 2 > queue.size()) {
        // Events queued well ahead: the delivered ones do not pile up before them.
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(queueHead));
        // With 100 events stored and 65 delivered, 65 > 64 and 130 > 100, so the first 65 are
        // erased and the remaining 35 start at index 0. Waiting until more than half are delivered
        // means an erase moves fewer events than it removes.
        queueHead = 0;
    }
}

void HeadlessPlatform::showMessageBox(const std::string& title, const std::string& text) {
    messageBoxes.push_back({title, text});
    FLX_TRACE(title + ": " + text);
}

bool HeadlessPlatform::openURL(const std::string& url) {
    openedURLs.push_back(url);
    FLX_TRACE("open " + url);
    return true;
}

// The stamp equals the clock, so the event is due at the next poll unless a later-stamped one
// waits ahead of it.
InputEvent HeadlessPlatform::stamped(InputEventType type) const {
    InputEvent e;
    e.type = type;
    e.timeMs = clockMs;
    return e;
}

void HeadlessPlatform::pushKey(FlxKey key, bool down, bool repeat) {
    InputEvent e = stamped(down ? InputEventType::KeyDown : InputEventType::KeyUp);
    e.key = static_cast<int>(key);
    e.repeat = repeat;
    queue.push_back(e);
}

void HeadlessPlatform::pushText(const std::string& utf8) {
    InputEvent e = stamped(InputEventType::TextInput);
    // The text goes into a fixed array inside the event. The limit counts bytes, not characters,
    // and leaves the last byte unwritten; longer text is cut.
    std::memcpy(e.text, utf8.data(), std::min(utf8.size(), sizeof(e.text) - 1));
    queue.push_back(e);
}

void HeadlessPlatform::pushMouseMove(double x, double y) {
    InputEvent e = stamped(InputEventType::MouseMove);
    e.x = x;
    e.y = y;
    queue.push_back(e);
}

void HeadlessPlatform::pushMouseButton(int button, bool down, double x, double y) {
    InputEvent e = stamped(down ? InputEventType::MouseDown : InputEventType::MouseUp);
    e.button = button;
    e.x = x;
    e.y = y;
    queue.push_back(e);
}

void HeadlessPlatform::pushMouseWheel(double steps) {
    InputEvent e = stamped(InputEventType::MouseWheel);
    // The steps go into both value and y, so a reader of either field sees them.
    e.value = steps;
    e.y = steps;
    queue.push_back(e);
}

void HeadlessPlatform::pushGamepadAdded(int instanceId) {
    InputEvent e = stamped(InputEventType::GamepadAdded);
    e.deviceId = instanceId;
    queue.push_back(e);
}

void HeadlessPlatform::pushGamepadRemoved(int instanceId) {
    InputEvent e = stamped(InputEventType::GamepadRemoved);
    e.deviceId = instanceId;
    queue.push_back(e);
}

void HeadlessPlatform::pushGamepadButton(int instanceId, int button, bool down) {
    InputEvent e = stamped(down ? InputEventType::GamepadButtonDown : InputEventType::GamepadButtonUp);
    e.deviceId = instanceId;
    e.button = button;
    queue.push_back(e);
}

void HeadlessPlatform::pushGamepadAxis(int instanceId, int axis, double value) {
    InputEvent e = stamped(InputEventType::GamepadAxis);
    e.deviceId = instanceId;
    // The axis index travels in the button field and its position in value.
    e.button = axis;
    e.value = value;
    queue.push_back(e);
}

void HeadlessPlatform::pushFocus(bool gained) {
    queue.push_back(stamped(gained ? InputEventType::FocusGained : InputEventType::FocusLost));
}

void HeadlessPlatform::pushQuit() { queue.push_back(stamped(InputEventType::Quit)); }

void HeadlessPlatform::resize(int stageWidth, int stageHeight) {
    // stageWidth and stageHeight report the new size immediately, before the event below has been
    // polled. The event carries the size in x and y.
    width = stageWidth;
    height = stageHeight;
    InputEvent e = stamped(InputEventType::Resize);
    e.x = stageWidth;
    e.y = stageHeight;
    queue.push_back(e);
}

} // namespace flixel
