#pragma once

#include <string>

#include "display/FlxSprite.h"

// One glyph of letter-sprite text, cut from the shared "alphabet" atlas; its one animation
// is named after the character it shows.
class AlphaCharacter : public flixel::FlxSprite {
public:
    static inline const std::string alphabet = "abcdefghijklmnopqrstuvwxyz";
    static inline const std::string numbers = "1234567890";
    static inline const std::string symbols = "|~#$%()*+-:;<=>@[]^_.,'!?";

    AlphaCharacter(double x, double y);

    // Line of typed text the glyph sits on.
    int row = 0;

    void createBold(const std::string& letter);
    // Sits on the line's base: y = 110 - height + row x 60.
    void createLetter(const std::string& letter);
    void createNumber(const std::string& letter);
    // Only ".", "'", "?" and "!" have frames; any other symbol keeps the atlas's first frame.
    void createSymbol(const std::string& letter);

    // The atlas frame prefix each create uses (empty: none).
    static std::string boldPrefix(const std::string& letter);
    static std::string letterPrefix(const std::string& letter);
    static std::string symbolPrefix(const std::string& letter);
};
