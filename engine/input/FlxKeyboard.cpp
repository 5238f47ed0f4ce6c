/*
 * Turns key and text events into state that holds still for a frame. handleEvent passes presses
 * and releases to the key's FlxInput and queues the events; update then advances the keys,
 * recounts the totals behind FlxKey::ANY and moves the queues to the lists that callers read.
 * Queries by name or by list end in checkStatus for a single key.
 */
#include "input/FlxKeyboard.h"

#include <cstring>

#include "app/FlxG.h"

#include <limits>

namespace flixel {

FlxKeyboard FlxG::keys;

namespace {
bool validCode(int code) { return code >= 0 && code < FLX_KEY_CODE_LIMIT; }
} // namespace

FlxKeyboard::FlxKeyboard() {
    // Enough for any burst of key events in one frame, so a steady frame never allocates.
    pendingList.reserve(64);
    frameList.reserve(64);
}

void FlxKeyboard::handleEvent(const InputEvent& event) {
    if (event.type == InputEventType::TextInput) {
        // The length is bounded by the array, so text filling all 32 bytes without a terminator is
        // not read past its end.
        const size_t n = strnlen(event.text, sizeof event.text);
        if (n > 0) pendingText.push_back({std::string(event.text, n), event.timeMs});
        return;
    }
    bool down = event.type == InputEventType::KeyDown;
    if (!down && event.type != InputEventType::KeyUp) return;
    // The code becomes an array index below, so -1 or 512 has to be dropped here.
    if (!validCode(event.key)) return;
    pendingList.push_back({static_cast<FlxKey>(event.key), down, event.repeat, event.timeMs});
    if (event.repeat) return;
    if (down) keys[event.key].press(event.timeMs);
    else keys[event.key].release();
}

void FlxKeyboard::update() {
    pressedCount = justPressedCount = justReleasedCount = 0;
    for (FlxInput& key : keys) {
        key.update();
        pressedCount += key.pressed();
        justPressedCount += key.justPressed();
        justReleasedCount += key.justReleased();
    }
    // Swapping and then clearing hands last frame's buffer back to the pending side, so the two
    // buffers are reused in turn. Clearing first would lose this frame's events.
    frameList.swap(pendingList);
    pendingList.clear();
    typed.swap(pendingText);
    pendingText.clear();
}

void FlxKeyboard::reset() {
    for (FlxInput& key : keys) key.reset();
    pressedCount = justPressedCount = justReleasedCount = 0;
    pendingList.clear();
    frameList.clear();
    pendingText.clear();
    typed.clear();
}

// The pending lists are left alone, so events that arrived after the last update still show in the
// next frame.
void FlxKeyboard::maskFrame() {
    for (FlxInput& key : keys) key.mask();
    pressedCount = justPressedCount = justReleasedCount = 0;
    frameList.clear();
    typed.clear();
}

bool FlxKeyboard::checkStatus(FlxKey key, FlxInputState state) const {
    if (key == FlxKey::ANY) {
        switch (state) {
        case FlxInputState::JUST_RELEASED: return justReleasedCount > 0;
        // Asks whether at least one key is up, not whether all are: with 3 keys held, 3 < 512
        // gives true.
        case FlxInputState::RELEASED: return pressedCount < FLX_KEY_CODE_LIMIT;
        case FlxInputState::PRESSED: return pressedCount > 0;
        case FlxInputState::JUST_PRESSED: return justPressedCount > 0;
        }
        return false;
    }
    int code = static_cast<int>(key);
    // NONE and out-of-range codes answer false for every state, RELEASED included.
    if (!validCode(code)) return false;
    return keys[code].check(state);
}

double FlxKeyboard::pressTimeMs(FlxKey key) const {
    const int code = static_cast<int>(key);
    return validCode(code) ? keys[code].pressTimeMs() : std::numeric_limits<double>::quiet_NaN();
}

bool FlxKeyboard::checkStatus(std::string_view name, FlxInputState state) const {
    auto key = flxKeyFromString(name);
    return key && checkStatus(*key, state);
}

bool FlxKeyboard::anyCheck(std::span<const FlxKey> list, FlxInputState state) const {
    for (FlxKey key : list)
        if (checkStatus(key, state)) return true;
    return false;
}

} // namespace flixel
