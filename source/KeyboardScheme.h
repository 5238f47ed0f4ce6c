#pragma once

// Which keys a player's actions are bound to. Duo carries a flag: true for W A S D plus
// the arrows, false for the arrows with O, P, ENTER and BACKSPACE.
struct KeyboardScheme {
    enum class Kind { Solo, Duo, None, Custom };

    Kind kind = Kind::None;
    bool duoFirst = false;

    static KeyboardScheme Solo() { return {Kind::Solo, false}; }
    static KeyboardScheme Duo(bool first) { return {Kind::Duo, first}; }
    static KeyboardScheme None() { return {Kind::None, false}; }
    static KeyboardScheme Custom() { return {Kind::Custom, false}; }

    bool operator==(const KeyboardScheme&) const = default;
};
