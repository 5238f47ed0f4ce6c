/*
 * Numbers the keys and declares the conversions between a key and its name. The codes double as
 * indices into the keyboard's state array, while the two negative values stand for no single key.
 */
#pragma once

#include <optional>
#include <string_view>

namespace flixel {

// Keyboard key codes, as the game's bindings number them.
enum class FlxKey : int {
    ANY = -2,
    NONE = -1,
    // An enumerator without a value counts on from the one before, so Z is 90 and NINE is 57;
    // inserting a name mid-run renumbers the rest.
    A = 65, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    ZERO = 48, ONE, TWO, THREE, FOUR, FIVE, SIX, SEVEN, EIGHT, NINE,
    PAGEUP = 33, PAGEDOWN = 34, HOME = 36, END = 35, INSERT = 45,
    ESCAPE = 27, MINUS = 189, PLUS = 187, DELETE = 46, BACKSPACE = 8,
    LBRACKET = 219, RBRACKET = 221, BACKSLASH = 220, CAPSLOCK = 20,
    SEMICOLON = 186, QUOTE = 222, ENTER = 13, SHIFT = 16, COMMA = 188,
    PERIOD = 190, SLASH = 191, GRAVEACCENT = 192, CONTROL = 17, ALT = 18,
    SPACE = 32, UP = 38, DOWN = 40, LEFT = 37, RIGHT = 39, TAB = 9, PRINTSCREEN = 301,
    F1 = 112, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    NUMPADZERO = 96, NUMPADONE, NUMPADTWO, NUMPADTHREE, NUMPADFOUR, NUMPADFIVE,
    NUMPADSIX, NUMPADSEVEN, NUMPADEIGHT, NUMPADNINE,
    NUMPADMULTIPLY = 106, NUMPADPLUS = 107, NUMPADMINUS = 109, NUMPADPERIOD = 110, NUMPADSLASH = 111,
};

// Size of the keyboard's state array. Real keys must stay below it; the largest code above is 301.
constexpr int FLX_KEY_CODE_LIMIT = 512;

// "ENTER" -> FlxKey::ENTER; empty when the name is unknown.
std::optional<FlxKey> flxKeyFromString(std::string_view name);
std::string_view flxKeyToString(FlxKey key);

} // namespace flixel
