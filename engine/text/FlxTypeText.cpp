/*
 * Reveals a stored text bit by bit through FlxText::setText. resetText records where each
 * character ends, start arms the run, and update turns elapsed time into a count of typed
 * characters. showTyped maps that count to a byte prefix, and both update and skip end a run
 * through finish.
 */
#include "text/FlxTypeText.h"

#include "app/FlxG.h"
#include "sound/FlxSound.h"

namespace flixel {

FlxTypeText::FlxTypeText(double px, double py, double width, std::string_view text, int size, bool embeddedFont)
    : FlxText(px, py, width, "", size, embeddedFont) {
    resetText(text);
}

void FlxTypeText::resetText(std::string_view text) {
    target.assign(text);
    // For "aé" (bytes 61 C3 A9) ends becomes {1, 3}; an empty text leaves it empty.
    ends.clear();
    // Characters end where the next UTF-8 lead byte starts, so typing never splits one.
    for (size_t i = 1; i <= target.size(); ++i)
        if (i == target.size() || (static_cast<unsigned char>(target[i]) & 0xC0) != 0x80) ends.push_back(i);
    typed = 0;
    timer = 0;
    isTyping = false;
    setText("");
}

void FlxTypeText::start(double d, bool forceRestart) {
    delay = d;
    paused = false;
    timer = 0;
    if (forceRestart) typed = 0;
    isTyping = true;
    showTyped();
}

void FlxTypeText::skip() {
    // A run that has already ended returns here, so a second skip doesn't call completeCallback
    // again.
    if (!isTyping && typed == ends.size()) return;
    typed = ends.size();
    showTyped();
    finish();
}

void FlxTypeText::showTyped() {
    const size_t bytes = typed == 0 ? 0 : ends[typed - 1];
    setText(std::string_view(target).substr(0, bytes));
}

void FlxTypeText::finish() {
    // Cleared before the callback, so a callback that calls start leaves the new run typing.
    isTyping = false;
    if (completeCallback) completeCallback();
}

void FlxTypeText::update(double elapsed) {
    if (isTyping && !paused) {
        // Nothing left to type (an empty text too) ends the run at once: no endless typing.
        if (typed >= ends.size()) {
            finish();
        } else {
            const size_t before = typed;
            if (delay <= 0) {
                typed = ends.size();
            } else {
                // The remainder carries over: with delay 0.05, an elapsed 0.12 types two
                // characters and leaves 0.02.
                timer += elapsed;
                while (timer >= delay && typed < ends.size()) {
                    timer -= delay;
                    ++typed;
                }
            }
            if (typed != before) {
                showTyped();
                auto* pick = FlxG::random.getObject(sounds);
                if (pick && *pick) (*pick)->play(true);
            }
            if (typed >= ends.size()) finish();
        }
    }
    FlxText::update(elapsed);
}

} // namespace flixel
