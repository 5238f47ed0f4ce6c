/*
 * Translates between key names and key codes, in both directions, through one constant table. Each
 * lookup walks the table from the top and stops at the first match, so if two entries shared a
 * code, the earlier one would supply its name. Name lookup ignores letter case, while the reverse
 * lookup returns the table's own upper-case spelling.
 */
#include "input/FlxKey.h"

#include <array>
#include <cctype>
#include <utility>

namespace flixel {

namespace {
// The name views a string literal, which lives as long as the program, so views of it can be
// handed out freely.
struct KeyName {
    std::string_view name;
    FlxKey key;
};

// Every named key; letters and digits are spelled out so the table reads plainly.
constexpr std::array KEY_NAMES{
    KeyName{"ANY", FlxKey::ANY}, KeyName{"NONE", FlxKey::NONE},
    KeyName{"A", FlxKey::A}, KeyName{"B", FlxKey::B}, KeyName{"C", FlxKey::C}, KeyName{"D", FlxKey::D},
    KeyName{"E", FlxKey::E}, KeyName{"F", FlxKey::F}, KeyName{"G", FlxKey::G}, KeyName{"H", FlxKey::H},
    KeyName{"I", FlxKey::I}, KeyName{"J", FlxKey::J}, KeyName{"K", FlxKey::K}, KeyName{"L", FlxKey::L},
    KeyName{"M", FlxKey::M}, KeyName{"N", FlxKey::N}, KeyName{"O", FlxKey::O}, KeyName{"P", FlxKey::P},
    KeyName{"Q", FlxKey::Q}, KeyName{"R", FlxKey::R}, KeyName{"S", FlxKey::S}, KeyName{"T", FlxKey::T},
    KeyName{"U", FlxKey::U}, KeyName{"V", FlxKey::V}, KeyName{"W", FlxKey::W}, KeyName{"X", FlxKey::X},
    KeyName{"Y", FlxKey::Y}, KeyName{"Z", FlxKey::Z},
    KeyName{"ZERO", FlxKey::ZERO}, KeyName{"ONE", FlxKey::ONE}, KeyName{"TWO", FlxKey::TWO},
    KeyName{"THREE", FlxKey::THREE}, KeyName{"FOUR", FlxKey::FOUR}, KeyName{"FIVE", FlxKey::FIVE},
    KeyName{"SIX", FlxKey::SIX}, KeyName{"SEVEN", FlxKey::SEVEN}, KeyName{"EIGHT", FlxKey::EIGHT},
    KeyName{"NINE", FlxKey::NINE},
    KeyName{"PAGEUP", FlxKey::PAGEUP}, KeyName{"PAGEDOWN", FlxKey::PAGEDOWN}, KeyName{"HOME", FlxKey::HOME},
    KeyName{"END", FlxKey::END}, KeyName{"INSERT", FlxKey::INSERT}, KeyName{"ESCAPE", FlxKey::ESCAPE},
    KeyName{"MINUS", FlxKey::MINUS}, KeyName{"PLUS", FlxKey::PLUS}, KeyName{"DELETE", FlxKey::DELETE},
    KeyName{"BACKSPACE", FlxKey::BACKSPACE}, KeyName{"LBRACKET", FlxKey::LBRACKET},
    KeyName{"RBRACKET", FlxKey::RBRACKET}, KeyName{"BACKSLASH", FlxKey::BACKSLASH},
    KeyName{"CAPSLOCK", FlxKey::CAPSLOCK}, KeyName{"SEMICOLON", FlxKey::SEMICOLON},
    KeyName{"QUOTE", FlxKey::QUOTE}, KeyName{"ENTER", FlxKey::ENTER}, KeyName{"SHIFT", FlxKey::SHIFT},
    KeyName{"COMMA", FlxKey::COMMA}, KeyName{"PERIOD", FlxKey::PERIOD}, KeyName{"SLASH", FlxKey::SLASH},
    KeyName{"GRAVEACCENT", FlxKey::GRAVEACCENT}, KeyName{"CONTROL", FlxKey::CONTROL},
    KeyName{"ALT", FlxKey::ALT}, KeyName{"SPACE", FlxKey::SPACE}, KeyName{"UP", FlxKey::UP},
    KeyName{"DOWN", FlxKey::DOWN}, KeyName{"LEFT", FlxKey::LEFT}, KeyName{"RIGHT", FlxKey::RIGHT},
    KeyName{"TAB", FlxKey::TAB}, KeyName{"PRINTSCREEN", FlxKey::PRINTSCREEN},
    KeyName{"F1", FlxKey::F1}, KeyName{"F2", FlxKey::F2}, KeyName{"F3", FlxKey::F3}, KeyName{"F4", FlxKey::F4},
    KeyName{"F5", FlxKey::F5}, KeyName{"F6", FlxKey::F6}, KeyName{"F7", FlxKey::F7}, KeyName{"F8", FlxKey::F8},
    KeyName{"F9", FlxKey::F9}, KeyName{"F10", FlxKey::F10}, KeyName{"F11", FlxKey::F11},
    KeyName{"F12", FlxKey::F12},
    KeyName{"NUMPADZERO", FlxKey::NUMPADZERO}, KeyName{"NUMPADONE", FlxKey::NUMPADONE},
    KeyName{"NUMPADTWO", FlxKey::NUMPADTWO}, KeyName{"NUMPADTHREE", FlxKey::NUMPADTHREE},
    KeyName{"NUMPADFOUR", FlxKey::NUMPADFOUR}, KeyName{"NUMPADFIVE", FlxKey::NUMPADFIVE},
    KeyName{"NUMPADSIX", FlxKey::NUMPADSIX}, KeyName{"NUMPADSEVEN", FlxKey::NUMPADSEVEN},
    KeyName{"NUMPADEIGHT", FlxKey::NUMPADEIGHT}, KeyName{"NUMPADNINE", FlxKey::NUMPADNINE},
    KeyName{"NUMPADMULTIPLY", FlxKey::NUMPADMULTIPLY}, KeyName{"NUMPADPLUS", FlxKey::NUMPADPLUS},
    KeyName{"NUMPADMINUS", FlxKey::NUMPADMINUS}, KeyName{"NUMPADPERIOD", FlxKey::NUMPADPERIOD},
    KeyName{"NUMPADSLASH", FlxKey::NUMPADSLASH},
};

// Only the first argument is upper-cased; the second must already be in upper case, as the table's
// names are. A lower-case letter in a new table entry would keep that entry from ever matching.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Unequal lengths are refused first, which keeps the loop inside both views and stops a prefix
    // from matching: "F1" is not taken for "F10".
    if (a.size() != b.size()) return false;
    // The casts to unsigned char matter because toupper is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII text.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != static_cast<unsigned char>(b[i])) return false;
    return true;
}
} // namespace

// Gives nullopt for an unknown or empty name. That differs from the name "NONE", which is in the
// table and gives FlxKey::NONE. Names must match in full, with no trimming: "enter" finds ENTER,
// but " enter" finds nothing, and the digit key is found as "one", not "1".
std::optional<FlxKey> flxKeyFromString(std::string_view name) {
    for (const auto& entry : KEY_NAMES)
        if (equalsIgnoreCase(name, entry.name)) return entry.key;
    return std::nullopt;
}

std::string_view flxKeyToString(FlxKey key) {
    for (const auto& entry : KEY_NAMES)
        if (entry.key == key) return entry.name;
    // A code without a table entry gives an empty view, which no real entry has as its name.
    return {};
}

} // namespace flixel
