/*
 * Shows one character of text as an animated sprite from the shared "alphabet" atlas. Each create
 * method builds a frame-name prefix, registers it as an animation named after the character, and
 * plays it.
 */
#include "AlphaCharacter.h"

#include "CoolUtil.h"
#include "Paths.h"

AlphaCharacter::AlphaCharacter(double x, double y) : FlxSprite(x, y) {
    setFrames(Paths::getSparrowAtlas("alphabet"));
    antialiasing = true;
}

std::string AlphaCharacter::boldPrefix(const std::string& letter) { return CoolUtil::toUpper(letter) + " bold"; }

std::string AlphaCharacter::letterPrefix(const std::string& letter) {
    // A character that lowercasing leaves unchanged counts as lowercase: "A" gives "A capital",
    // "a" gives "a lowercase".
    const char* caseWord = CoolUtil::toLower(letter) != letter ? "capital" : "lowercase";
    return letter + " " + caseWord;
}

std::string AlphaCharacter::symbolPrefix(const std::string& letter) {
    if (letter == ".") return "period";
    if (letter == "'") return "apostraphie";
    if (letter == "?") return "question mark";
    if (letter == "!") return "exclamation point";
    return "";
}

void AlphaCharacter::createBold(const std::string& letter) {
    animation.addByPrefix(letter, boldPrefix(letter), 24);
    animation.play(letter);
    updateHitbox();
}

void AlphaCharacter::createLetter(const std::string& letter) {
    animation.addByPrefix(letter, letterPrefix(letter), 24);
    animation.play(letter);
    updateHitbox();
    // Needs the height updateHitbox just set. Letters of different heights share a bottom edge:
    // height 70 in row 1 gives 110 - 70 + 60 = 100.
    y = 110 - height;
    y += row * 60;
}

void AlphaCharacter::createNumber(const std::string& letter) {
    animation.addByPrefix(letter, letter, 24);
    animation.play(letter);
    updateHitbox();
}

void AlphaCharacter::createSymbol(const std::string& letter) {
    std::string prefix = symbolPrefix(letter);
    // An unknown symbol gets no animation and keeps its position.
    if (prefix.empty()) return;
    animation.addByPrefix(letter, prefix, 24);
    animation.play(letter);
    if (letter == ".") y += 50;
}
