#pragma once

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/FlxInput.h"
#include "input/FlxInputState.h"
#include "input/FlxKey.h"
#include "input/InputEvent.h"

namespace flixel {

// Keyboard state per frame (FlxG::keys). The game object feeds every platform event of the
// frame to handleEvent in arrival order, then calls update once; all queries then answer for
// that frame until the next update. FlxKey::ANY asks about every key at once.
class FlxKeyboard {
public:
    // One key event of the frame, as it arrived.
    struct KeyEvent {
        FlxKey key = FlxKey::NONE;
        bool down = false;
        // A held key's auto-repeat; it never changes the key's state.
        bool repeat = false;
        double timeMs = 0;
    };

    FlxKeyboard();

    void handleEvent(const InputEvent& event);
    void update();
    // Releases every key at once, with no just-released frame, and drops the frame's events.
    void reset();
    // The rest of this frame sees no key down and no events; keys held stay held.
    void maskFrame();

    bool pressed(FlxKey key) const { return checkStatus(key, FlxInputState::PRESSED); }
    bool justPressed(FlxKey key) const { return checkStatus(key, FlxInputState::JUST_PRESSED); }
    bool justReleased(FlxKey key) const { return checkStatus(key, FlxInputState::JUST_RELEASED); }
    bool released(FlxKey key) const { return checkStatus(key, FlxInputState::RELEASED); }
    // By key name ("ENTER", any case); an unknown name is never pressed.
    bool pressed(std::string_view name) const { return checkStatus(name, FlxInputState::PRESSED); }
    bool justPressed(std::string_view name) const { return checkStatus(name, FlxInputState::JUST_PRESSED); }
    bool justReleased(std::string_view name) const { return checkStatus(name, FlxInputState::JUST_RELEASED); }

    bool checkStatus(FlxKey key, FlxInputState state) const;
    // The time (platform clock, ms) of the press that made the key just pressed this frame;
    // NaN when it is not just pressed.
    double pressTimeMs(FlxKey key) const;
    bool checkStatus(std::string_view name, FlxInputState state) const;

    bool anyPressed(std::span<const FlxKey> keys) const { return anyCheck(keys, FlxInputState::PRESSED); }
    bool anyJustPressed(std::span<const FlxKey> keys) const { return anyCheck(keys, FlxInputState::JUST_PRESSED); }
    bool anyJustReleased(std::span<const FlxKey> keys) const { return anyCheck(keys, FlxInputState::JUST_RELEASED); }
    bool anyPressed(std::initializer_list<FlxKey> keys) const { return anyPressed(asSpan(keys)); }
    bool anyJustPressed(std::initializer_list<FlxKey> keys) const { return anyJustPressed(asSpan(keys)); }
    bool anyJustReleased(std::initializer_list<FlxKey> keys) const { return anyJustReleased(asSpan(keys)); }

    // This frame's key events (repeats included, flagged) in arrival order with their times.
    const std::vector<KeyEvent>& frameEvents() const { return frameList; }
    // Text typed this frame (UTF-8, from the platform's text input), in arrival order; the
    // times place each piece among the key events.
    struct TextEvent {
        std::string text;
        double timeMs = 0;
    };
    const std::vector<TextEvent>& frameText() const { return typed; }

private:
    static std::span<const FlxKey> asSpan(std::initializer_list<FlxKey> keys) {
        return {keys.begin(), keys.size()};
    }
    bool anyCheck(std::span<const FlxKey> keys, FlxInputState state) const;

    std::array<FlxInput, FLX_KEY_CODE_LIMIT> keys{};
    // Counts for FlxKey::ANY, taken at update.
    int pressedCount = 0;
    int justPressedCount = 0;
    int justReleasedCount = 0;
    std::vector<KeyEvent> pendingList;
    std::vector<KeyEvent> frameList;
    std::vector<TextEvent> pendingText;
    std::vector<TextEvent> typed;
};

} // namespace flixel
