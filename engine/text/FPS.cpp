/*
 * Shows a smoothed frame rate from a ring of frame times. Each ENTER_FRAME event reads the clock
 * and passes the time to countFrame(), which drops times a full second old and averages the count
 * with the previous frame's. The text is set only when the figure changes.
 */
#include "text/FPS.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/Event.h"
#include "app/FlxG.h"
#include "platform/Platform.h"

namespace flixel {

namespace {

double defaultNowMs() {
    if (FlxG::platform) return FlxG::platform->ticksMs();
    using namespace std::chrono;
    // Fixed on the first call, so this fallback clock starts near zero.
    static const steady_clock::time_point start = steady_clock::now();
    return duration<double, std::milli>(steady_clock::now() - start).count();
}

} // namespace

FPS::FPS(double px, double py, uint32_t color) {
    x = px;
    y = py;
    setTextFormat("_sans", 12, color);
    setText("FPS: ");
    addEventListener(Event::ENTER_FRAME, [this](Event&) { onEnterFrame(); });
}

void FPS::setClock(Clock c) { clock = std::move(c); }

void FPS::onEnterFrame() { countFrame(clock ? clock() : defaultNowMs()); }

void FPS::countFrame(double nowMs) {
    // A full ring gives up its oldest time, which caps the count at 4096.
    if (count == CAPACITY) {
        head = (head + 1) % CAPACITY;
        --count;
    }
    times[(head + count) % CAPACITY] = nowMs;
    ++count;
    while (count > 0 && times[head] <= nowMs - 1000) {
        head = (head + 1) % CAPACITY;
        --count;
    }
    // Halves round up: 60 frames now and 57 before give 58.5, shown as 59.
    currentFPS = static_cast<int>(std::floor((static_cast<double>(count) + cacheCount) / 2 + 0.5));
    cacheCount = count;
    if (currentFPS != shown) {
        shown = currentFPS;
        char line[32];
        const int n = std::snprintf(line, sizeof line, "FPS: %d", currentFPS);
        setText(std::string_view(line, static_cast<size_t>(n > 0 ? n : 0)));
    }
}

} // namespace flixel
