/*
 * Plain settings for a window and its drawing context; the defaults describe a resizable 1280 by
 * 720 window, and an empty optional means no value was given, which is not the same as zero.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

namespace flixel {

struct ContextAttributes {
    int antialiasing = 0;
    // RGB integer; empty means none.
    std::optional<int> background = 0;
    int colorDepth = 32;
    bool depth = true;
    bool hardware = true;
    bool stencil = true;
    std::optional<std::string> type;
    std::optional<std::string> version;
    bool vsync = false;
};

struct WindowAttributes {
    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    std::optional<int> frameRate;
    bool fullscreen = false;
    int height = 720;
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    std::map<std::string, std::string> parameters;
    bool resizable = true;
    std::string title;
    int width = 1280;
    // Empty rather than 0 by default, since 0 is itself a usable position.
    std::optional<int> x;
    std::optional<int> y;
    ContextAttributes context;
};

} // namespace flixel
