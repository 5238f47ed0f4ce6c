#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "text/TextField.h"

namespace flixel {

// The frame-rate counter: a text field "FPS: n" that counts its "enterFrame" events.
// n = round((frames of the last second + the previous frame's count) / 2).
class FPS : public TextField {
public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<double()>;

    // color is 0xRRGGBB (an alpha byte is ignored).
    explicit FPS(double x = 10, double y = 10, uint32_t color = 0x000000);

    // The figure last computed.
    int currentFPS = 0;

    // Replaces the clock (tests); the default is the platform's ticks, or a steady clock.
    void setClock(Clock clock);
    // Counts one frame at the clock's time; "enterFrame" calls it.
    void onEnterFrame();
    // Counts one frame at the given time.
    void countFrame(double nowMs);

private:
    // Frame times of the last second, oldest first, in a ring that never grows.
    static constexpr size_t CAPACITY = 4096;
    std::array<double, CAPACITY> times{};
    size_t head = 0;
    size_t count = 0;
    size_t cacheCount = 0;
    int shown = -1;
    Clock clock;
};

} // namespace flixel
