/*
 * Lays a string out as glyph sprites in one of three ways: at once in addText(), one character per
 * timer tick in startTypedText(), or late in buildLetters() when the row first comes near a
 * camera. The first two split the text into splitWords and share lastSprite, from which the next
 * position is worked out, and lastWasSpace, a gap still owed to the next glyph. A waiting row is
 * checked in both update() and draw(), and draw() passes over rows whose letters miss the cameras.
 */
#include "Alphabet.h"

#include <algorithm>

#include "CoolUtil.h"
#include "Paths.h"
#include "app/FlxG.h"
#include "display/FlxCamera.h"
#include "util/FlxTimer.h"

using flixel::FlxG;

namespace {
// The empty check is needed because find("") succeeds at 0, which would put an empty string in
// each set.
bool inSet(const std::string& set, const std::string& ch) { return !ch.empty() && set.find(ch) != std::string::npos; }
} // namespace

// typed wins over lettersWhenNear, and an empty text leaves the row with no letters, no timer and
// nothing waiting.
Alphabet::Alphabet(double x, double y, const std::string& textIn, bool bold, bool typed, bool lettersWhenNear)
    : FlxTypedSpriteGroup(x, y), widthOfWords(FlxG::width) {
    _finalText = text = textIn;
    isBold = bold;
    if (text.empty()) return;
    if (typed) startTypedText();
    else if (lettersWhenNear) {
        waiting = true;
        bornX = x;
        bornY = y;
    }
    else addText();
}

void Alphabet::buildLetters() {
    if (!waiting || isDestroyed()) return;
    waiting = false;
    // Laid out where the row was made, then moved to where it is now, as a row built at once.
    const double nowX = x, nowY = y;
    // The group's x at build time enters the spacing through lastSprite->x, so building at the
    // present x would space the letters differently.
    x = bornX;
    y = bornY;
    sync();
    addText();
    setPosition(nowX, nowY);
    for (auto& letter : members)
        if (letter) letter->animation.update(waitedTime);
    waitedTime = 0;
}

// Splits by byte, so splitWords[i] and _finalText[i] are the same character; the typing tick
// relies on that to spot newlines.
void Alphabet::doSplitWords() {
    splitWords.clear();
    splitWords.reserve(_finalText.size());
    for (char c : _finalText) splitWords.emplace_back(1, c);
}

void Alphabet::addText() {
    doSplitWords();
    double px = 0;
    for (const std::string& ch : splitWords) {
        // A run of spaces and dashes leaves a single 40-pixel gap, because the flag is spent only
        // when the next letter is placed.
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

    // Lives on the heap so that copies of the tick closure move one and the same pen after this
    // function has returned.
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
        // The token has to be tested first: once it has expired, me points to a dead object.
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
            // The first glyph of a line stays at pen 0. Later ones advance by the previous width
            // plus 3, so a 40-wide glyph moves the pen 43, or 63 with a space between.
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
            // Added after the pen position was used, so the 90 margin does not build up from glyph
            // to glyph.
            letter->x += 90;
            if (FlxG::random.float_(0, 100) < 40)
                FlxG::sound.play(Paths::sound("GF_" + std::to_string(FlxG::random.int_(1, 4))));
            me->add(letter);
            me->lastSprite = letter;
        }
        pen->i += 1;
        // Sets the wait before the next tick; the 0.05 given to start() holds for the first one
        // only.
        timer.time = FlxG::random.float_(0.04, 0.09);
    };
    flixel::FlxTimer::create()->start(0.05, tick, static_cast<int>(splitWords.size()));
}

void Alphabet::selectRow(flixel::FlxTypedGroup<Alphabet>& rows, int selected) {
    int i = 0;
    for (auto& row : rows.members) {
        if (row) {
            row->targetY = i - selected;
            row->setAlpha(row->targetY == 0 ? 1 : 0.6);
        }
        // Empty slots count too, so index 5 with row 2 selected gets targetY 3 whatever lies
        // between.
        ++i;
    }
}

// With a screen height of 720, row 0 settles at 345.6 and row 1 at 501.6.
double Alphabet::menuY(double row) { return row * 1.3 * 120 + FlxG::height * 0.48; }

double Alphabet::menuX(double row) { return row * 20 + 90; }

void Alphabet::update(double elapsed) {
    if (isMenuItem) {
        // Each update covers 30% of the distance left: 100 away becomes 70, then 49.
        y += (menuY(targetY) - y) * 0.3;
        x += (menuX(targetY) - x) * 0.3;
    }
    // Built before this frame's update so that whatever follows the row (its icon) reads its size.
    if (waiting && nearAnyView()) buildLetters();
    if (waiting) waitedTime += elapsed;
    FlxTypedSpriteGroup::update(elapsed);
}

// Far wider than any row's letters and their followers, so a row is built well before
// anything of it can show.
bool Alphabet::nearAnyView() const {
    // Unbuilt letters have no size, so the width is estimated at 100 per character. At 1280x720 a
    // 10-character row reaches 2280 to the right and 1280 the other ways.
    const double margin = std::max(FlxG::width, FlxG::height);
    const double wide = margin + 100.0 * static_cast<double>(_finalText.size());
    return boxInAnyView(x - margin, y - margin, x + wide, y + margin);
}

bool Alphabet::inAnyView() const {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const auto& letter : members) {
        if (!letter || !letter->exists) continue;
        minX = std::min(minX, letter->x);
        minY = std::min(minY, letter->y);
        maxX = std::max(maxX, letter->x + letter->width);
        maxY = std::max(maxY, letter->y + letter->height);
    }
    // Still true of the starting values when no letter exists, so an empty row is not drawn.
    if (minX > maxX) return false;
    // Offsets and scaling may draw a letter a little outside its box: keep a generous margin.
    const double margin = (maxY - minY) + 64;
    return boxInAnyView(minX - margin, minY - margin, maxX + margin, maxY + margin);
}

bool Alphabet::boxInAnyView(double minX, double minY, double maxX, double maxY) const {
    for (const auto& camera : getCameras()) {
        if (!camera || !camera->canDrawTo()) continue;
        const double sx = camera->scroll.x * scrollFactor.x, sy = camera->scroll.y * scrollFactor.y;
        const flixel::Affine2D& d = camera->displayTransform();
        double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        // All four corners are transformed, since a rotated or flipped view can turn any of them
        // into the extreme.
        for (double cx : {minX, maxX}) {
            for (double cy : {minY, maxY}) {
                double px, py;
                d.applyTo(cx - sx, cy - sy, px, py);
                lo[0] = std::min(lo[0], px);
                lo[1] = std::min(lo[1], py);
                hi[0] = std::max(hi[0], px);
                hi[1] = std::max(hi[1], py);
            }
        }
        if (camera->overlapsView(lo[0], lo[1], hi[0], hi[1])) return true;
    }
    return false;
}

void Alphabet::draw() {
    if (!canDraw()) return;
    if (waiting && nearAnyView()) buildLetters();
    sync();
    if (!waiting && inAnyView()) group.draw();
}
