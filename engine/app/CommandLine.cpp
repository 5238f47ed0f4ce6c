/*
 * Splits each argument into key and value and tries the key in turn as a flag, as a value
 * attribute and as a plain parameter. flagFor and setValue report whether they know the name, and
 * that answer decides whether the next step runs. Arguments are applied in order, so a later
 * window attribute overwrites an earlier one, while a repeated parameter keeps its first value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "util/Log.h"

namespace flixel {

namespace {
constexpr std::string_view PREFIX = "--window-";

std::string unquote(std::string_view value) {
    // The size test keeps a lone quote character from counting as both the opening and the closing
    // quote.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// Decimal, or hexadecimal after "0x" / "#" (colours).
std::optional<int> parseInt(std::string_view text) {
    int base = 10;
    bool negative = false;
    // The sign comes off before the base prefix is looked for, so "-0x10" loses "-", then "0x",
    // and the remaining "10" read in base 16 ends as -16.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '#') {
        base = 16;
        text.remove_prefix(1);
    }
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The whole text must be used up: "12px" stops at "p" and gives no number.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) value = -value;
    if (value < INT32_MIN || value > 0xFFFFFFFFLL) return std::nullopt;
    // The upper limit leaves room for full 32-bit colours, whose low 32 bits are kept: "#FF8800"
    // gives 16746496, and "0xFFFFFFFF" gives -1 as an int.
    return static_cast<int>(static_cast<int64_t>(value) & 0xFFFFFFFF);
}

// The result points into the caller's attributes, and null tells apply to try setValue next.
bool* flagFor(std::string_view name, WindowAttributes& a) {
    if (name == "allow-high-dpi") return &a.allowHighDPI;
    if (name == "always-on-top") return &a.alwaysOnTop;
    if (name == "borderless") return &a.borderless;
    if (name == "fullscreen") return &a.fullscreen;
    if (name == "hidden") return &a.hidden;
    if (name == "maximized") return &a.maximized;
    if (name == "minimized") return &a.minimized;
    if (name == "resizable") return &a.resizable;
    if (name == "hardware") return &a.context.hardware;
    if (name == "vsync") return &a.context.vsync;
    if (name == "stencil" || name == "stencil-buffer") return &a.context.stencil;
    if (name == "depth" || name == "depth-buffer") return &a.context.depth;
    return nullptr;
}

// Sets a value attribute; false when the name is not one.
bool setValue(std::string_view name, const std::string& value, WindowAttributes& a) {
    if (name == "render-type" || name == "renderer") {
        a.context.type = value;
        return true;
    }
    if (name == "render-version" || name == "renderer-version") {
        a.context.version = value;
        return true;
    }
    // This word must be caught before parseInt, which would reject it and leave the old colour in
    // place.
    if (name == "background" && value == "null") {
        a.context.background.reset();
        return true;
    }
    int* plain = nullptr;
    std::optional<int>* optional = nullptr;
    if (name == "width") plain = &a.width;
    else if (name == "height") plain = &a.height;
    else if (name == "colorDepth") plain = &a.context.colorDepth;
    else if (name == "antialiasing") plain = &a.context.antialiasing;
    else if (name == "x") optional = &a.x;
    else if (name == "y") optional = &a.y;
    else if (name == "background") optional = &a.context.background;
    else return false;
    std::optional<int> number = parseInt(value);
    if (!number) {
        FLX_TRACE("ignored --window-" + std::string(name) + "=" + value + ": not a number");
        // The name was recognised, so true is returned even though nothing was set; false would
        // make apply store the bad value as a parameter.
        return true;
    }
    if (plain) *plain = *number;
    else *optional = *number;
    return true;
}
} // namespace

void CommandLine::apply(const std::vector<std::string>& arguments, WindowAttributes& attributes) {
    for (const std::string& argument : arguments) {
        // Only the first "=" splits, so "a=b=c" has the key "a" and the value "b=c".
        const size_t eq = argument.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        const std::string key = argument.substr(0, eq);
        const std::string value = unquote(std::string_view(argument).substr(eq + 1));
        if (key.starts_with(PREFIX)) {
            const std::string_view name = std::string_view(key).substr(PREFIX.size());
            if (bool* flag = flagFor(name, attributes)) {
                *flag = value == "true";
                continue;
            }
            if (setValue(name, value, attributes)) continue;
        }
        attributes.parameters.try_emplace(key, value);
    }
}

void CommandLine::apply(int argc, const char* const* argv, WindowAttributes& attributes) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        if (argv[i]) arguments.emplace_back(argv[i]);
    apply(arguments, attributes);
}

} // namespace flixel
