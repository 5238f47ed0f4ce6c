#pragma once

namespace flixel {

// Window sizes that fit a display.
class WindowFit {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    // The requested size when the usable area holds it; otherwise the largest size of exactly
    // the requested ratio that fits (a whole multiple of the ratio's smallest integer form, so
    // the game area fitted to it keeps its size), or the plain scaled size for ratios with no
    // small integer form.
    static Size fit(int requestedWidth, int requestedHeight, int usableWidth, int usableHeight);
};

} // namespace flixel
