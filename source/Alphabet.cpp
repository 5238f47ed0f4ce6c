#include "Alphabet.h"

#include "CoolUtil.h"
#include "Paths.h"
#include "app/FlxG.h"
#include "util/FlxTimer.h"

using flixel::FlxG;

namespace {
bool inSet(const std::string& set, const std::string& ch) { return !ch.empty() && set.find(ch) != std::string::npos; }
} // namespace

Alphabet::Alphabet(double x, double y, const std::string& textIn, bool bold, bool typed)
    : FlxTypedSpriteGroup(x, y), widthOfWords(FlxG::width) {
    _finalText = text = textIn;
    isBold = bold;
    if (text.empty()) return;
    if (typed) startTypedText();
    else addText();
}

void Alphabet::doSplitWords() {
    splitWords.clear();
    splitWords.reserve(_finalText.size());
    for (char c : _finalText) splitWords.emplace_back(1, c);
}

void Alphabet::addText() {
    doSplitWords();
    double px = 0;
    for (const std::string& ch : splitWords) {
        if (ch == " " || ch == "-") lastWasSpace = true;
        if (!inSet(AlphaCharacter::alphabet, CoolUtil::toLower(ch))) continue;
        // The previous letter's x already holds the group's x (it was added before).
        if (lastSprite) px = lastSprite->x + lastSprite->width;
        if (lastWasSpace) {
            px += 40;
            lastWasSpace = false;
        }
        auto letter = std::make_shared<AlphaCharacter>(px, 0);
        if (isBold) letter->createBold(ch);
        else letter->createLetter(ch);
        add(letter);
        lastSprite = letter;
    }
}

void Alphabet::startTypedText() {
    _finalText = text;
    doSplitWords();
    // A timer with no ticks would run for ever.
    if (splitWords.empty()) return;

    struct Pen {
        size_t i = 0;
        double px = 0;
        int row = 0;
    };
    auto pen = std::make_shared<Pen>();
    // Typing may start in the constructor, before any shared owner exists: the token tells
    // whether this text is still there.
    std::weak_ptr<int> token = lifeToken;
    Alphabet* me = this;
    auto tick = [token, me, pen](flixel::FlxTimer& timer) {
        if (token.expired() || me->isDestroyed() || pen->i >= me->splitWords.size()) return;
        if (pen->i < me->_finalText.size() && me->_finalText[pen->i] == '\n') {
            me->yMulti += 1;
            me->xPosResetted = true;
            pen->px = 0;
            pen->row += 1;
        }
        const std::string& ch = me->splitWords[pen->i];
        if (ch == " ") me->lastWasSpace = true;
        bool isNumber = inSet(AlphaCharacter::numbers, ch);
        bool isSymbol = inSet(AlphaCharacter::symbols, ch);
        if (inSet(AlphaCharacter::alphabet, CoolUtil::toLower(ch)) || isNumber || isSymbol) {
            if (me->lastSprite && !me->xPosResetted) {
                me->lastSprite->updateHitbox();
                pen->px += me->lastSprite->width + 3;
            } else {
                me->xPosResetted = false;
            }
            if (me->lastWasSpace) {
                pen->px += 20;
                me->lastWasSpace = false;
            }
            auto letter = std::make_shared<AlphaCharacter>(pen->px, 55 * me->yMulti);
            letter->row = pen->row;
            if (me->isBold) letter->createBold(ch);
            else if (isNumber) letter->createNumber(ch);
            else if (isSymbol) letter->createSymbol(ch);
            else letter->createLetter(ch);
            letter->x += 90;
            if (FlxG::random.float_(0, 100) < 40)
                FlxG::sound.play(Paths::sound("GF_" + std::to_string(FlxG::random.int_(1, 4))));
            me->add(letter);
            me->lastSprite = letter;
        }
        pen->i += 1;
        timer.time = FlxG::random.float_(0.04, 0.09);
    };
    flixel::FlxTimer::create()->start(0.05, tick, static_cast<int>(splitWords.size()));
}

double Alphabet::menuY(double row) { return row * 1.3 * 120 + FlxG::height * 0.48; }

double Alphabet::menuX(double row) { return row * 20 + 90; }

void Alphabet::update(double elapsed) {
    if (isMenuItem) {
        y += (menuY(targetY) - y) * 0.3;
        x += (menuX(targetY) - x) * 0.3;
    }
    FlxTypedSpriteGroup::update(elapsed);
}
