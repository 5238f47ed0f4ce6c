#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/FlxText.h"

namespace flixel {

class FlxSound;

// A text that types itself out one character at a time. text() is what has been typed so
// far; the whole text is given to the constructor or to resetText.
class FlxTypeText : public FlxText {
public:
    FlxTypeText(double x, double y, double width, std::string_view text, int size = 8, bool embeddedFont = true);

    // Seconds per character.
    double delay = 0.05;
    // One of them, picked at random, plays (from its start) on each frame that types.
    std::vector<std::shared_ptr<FlxSound>> sounds;
    // Called once when the last character is typed.
    std::function<void()> completeCallback;
    // Holds the typing where it is.
    bool paused = false;

    // The text to type next; clears what was typed and stops typing.
    void resetText(std::string_view text);
    // Starts typing at delay seconds per character; forceRestart types again from nothing,
    // otherwise it goes on from what is typed.
    void start(double delay = 0.04, bool forceRestart = true);
    // Shows the whole text at once (the complete callback runs).
    void skip();

    bool typing() const { return isTyping; }
    const std::string& finalText() const { return target; }

    void update(double elapsed) override;

private:
    void showTyped();
    void finish();

    std::string target;
    // Byte offset in target after each character.
    std::vector<size_t> ends;
    size_t typed = 0;
    double timer = 0;
    bool isTyping = false;
};

} // namespace flixel
