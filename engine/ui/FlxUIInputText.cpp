/*
 * Edits one line of UTF-8 text held in content, with caret as a byte offset that stays on
 * character boundaries. On each update, a click moves the focus and caret, then the frame's key
 * events and typed text are merged by time into handleKey and insert. Those two change content and
 * caret without redrawing; refresh afterwards lays out the text, scroll, clip and caret mark. The
 * static focusedField is shared by all fields and decides which one takes the keyboard.
 */
#include "ui/FlxUIInputText.h"

#include <algorithm>
#include <cmath>

#include "app/FlxG.h"
#include "input/FlxKey.h"
#include "text/FlxUIText.h"
#include "ui/FlxUIStyle.h"

namespace flixel {

// A plain pointer that owns nothing, so both destroy and the destructor clear it when it points to
// the field going away.
FlxUIInputText* FlxUIInputText::focusedField = nullptr;

namespace {

constexpr double PAD = 2;

// UTF-8 bytes after the first of a character have the form 10xxxxxx. In "é" (C3 A9), A9 & C0 gives
// 80, so A9 is a continuation.
bool continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Steps back one whole character: in "aé" (61 C3 A9), offset 3 goes to 2, finds A9 and ends at 1.
size_t previousBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && continuation(static_cast<unsigned char>(s[i]))) --i;
    return i;
}

// The forward counterpart: in "aé", offset 1 goes to 2, skips A9 and ends at 3, the size. At the
// end it stays put, so loops need their own stop.
size_t nextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && continuation(static_cast<unsigned char>(s[i]))) ++i;
    return i;
}

// Typed text without control characters (a pasted line break, a tab).
std::string printable(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Bytes of multi-byte characters are 128 or more, so testing byte by byte never splits one.
    for (unsigned char c : utf8)
        if (c >= 32 && c != 127) out.push_back(static_cast<char>(c));
    return out;
}

} // namespace

FlxUIInputText::FlxUIInputText(double px, double py, int w, const std::string& text, int size)
    : FlxUIWidget(px, py), fieldWidth(std::max(8, w)) {
    shown = std::make_shared<FlxUIText>(0, 0, 0, "", size);
    shown->setFormat(FlxUIStyle::FONT, size, FlxUIStyle::TEXT);
    fieldHeight = std::max(15, static_cast<int>(std::ceil(shown->textHeight())) + 3);
    boxWidth = fieldWidth;
    boxHeight = fieldHeight;
    edge = addRect(0, 0, fieldWidth, fieldHeight, FlxUIStyle::EDGE);
    fieldFace = addRect(1, 1, fieldWidth - 2, fieldHeight - 2, FlxUIStyle::FIELD);
    shown->setPosition(PAD, std::round((fieldHeight - shown->height) / 2));
    add(shown);
    caretMark = addRect(PAD, 2, 1, fieldHeight - 4, FlxUIStyle::TEXT);
    caretMark->visible = false;
    // Last, because refresh needs the shown text, the caret mark and the field's size.
    setText(text);
}

FlxUIInputText::~FlxUIInputText() {
    if (focusedField == this) focusedField = nullptr;
}

void FlxUIInputText::destroy() {
    if (focusedField == this) focusedField = nullptr;
    FlxUIWidget::destroy();
}

void FlxUIInputText::setText(const std::string& text) {
    content = text;
    caret = content.size();
    refresh();
}

void FlxUIInputText::setCaretIndex(size_t index) {
    // Clamps to the text, then backs up to the start of a character: index 2 in "aé" becomes 1, so
    // later edits cannot cut the é in half.
    index = std::min(index, content.size());
    while (index > 0 && index < content.size() && continuation(static_cast<unsigned char>(content[index]))) --index;
    caret = index;
    refresh();
}

void FlxUIInputText::setHasFocus(bool on) {
    if (on) {
        // The previous field gives up the focus through its own call, so its edge and caret mark
        // are reset too.
        if (focusedField && focusedField != this) focusedField->setHasFocus(false);
        focusedField = this;
        blink = 0;
    } else if (focusedField == this) {
        // Reached when this field holds the focus; unfocusing any other field resets its look and
        // leaves the current holder alone.
        focusedField = nullptr;
    }
    edge->color = on ? FlxUIStyle::ACCENT : FlxUIStyle::EDGE;
    caretMark->visible = on;
}

void FlxUIInputText::insert(const std::string& utf8) {
    std::string add = printable(utf8);
    if (maxLength > 0) {
        if (content.size() >= maxLength) return;
        if (content.size() + add.size() > maxLength) {
            // The limit counts bytes, but the cut falls between characters. With maxLength 4 and
            // "abc", adding "é" gives cut 1, which lands on A9 and drops to 0, so nothing is
            // inserted.
            size_t cut = maxLength - content.size();
            while (cut > 0 && continuation(static_cast<unsigned char>(add[cut]))) --cut;
            add.resize(cut);
        }
    }
    if (add.empty()) return;
    content.insert(caret, add);
    caret += add.size();
}

void FlxUIInputText::handleKey(int key) {
    switch (static_cast<FlxKey>(key)) {
    case FlxKey::BACKSPACE:
        if (caret > 0) {
            const size_t from = previousBoundary(content, caret);
            content.erase(from, caret - from);
            caret = from;
        }
        break;
    case FlxKey::DELETE:
        if (caret < content.size()) content.erase(caret, nextBoundary(content, caret) - caret);
        break;
    case FlxKey::LEFT: caret = previousBoundary(content, caret); break;
    case FlxKey::RIGHT: caret = nextBoundary(content, caret); break;
    case FlxKey::HOME: caret = 0; break;
    case FlxKey::END: caret = content.size(); break;
    case FlxKey::ENTER: setHasFocus(false); break;
    default: break;
    }
}

size_t FlxUIInputText::caretFromPointer() const {
    // Turns the pointer into a distance from the start of the unclipped text, so the scrolled-off
    // part is added back.
    const double target = pointer().x - (x + PAD) + scrollX - shown->lineX(0);
    size_t best = 0;
    double bestDistance = std::fabs(target);
    // Measures the prefix up to each character boundary and keeps the nearest. With prefix widths
    // 0, 6 and 12 and a target of 8, the caret goes after the first character. On a tie the left
    // one stays.
    for (size_t i = nextBoundary(content, 0); i <= content.size(); i = nextBoundary(content, i)) {
        const double d = std::fabs(shown->measure(std::string_view(content).substr(0, i)) - target);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
        // nextBoundary returns the size again at the end, so without this the loop would not
        // finish.
        if (i == content.size()) break;
    }
    return best;
}

void FlxUIInputText::refresh() {
    sync();
    shown->setText(content);
    const double caretX = shown->lineX(0) + shown->measure(std::string_view(content).substr(0, caret));
    // A 150 px field has 146 px of room. With the caret at 200 and no scroll, scrollX becomes 55
    // and the caret lands at 145, the last visible pixel.
    const double room = fieldWidth - 2 * PAD;
    // Keep the caret inside the field.
    if (caretX - scrollX > room - 1) scrollX = caretX - room + 1;
    if (caretX - scrollX < 0) scrollX = caretX;
    const double full = shown->lineX(0) + shown->textWidth() + 1;
    // After a deletion the text may end short of the right side; this scrolls back to fill the
    // room, down to 0 when everything fits.
    if (full - scrollX < room) scrollX = std::max(0.0, full - room);
    shown->x = x + PAD - scrollX;
    // Only the field's inside shows, in width and in height (frame pixels of the text).
    const double top = std::max(0.0, (y + 1) - shown->y);
    const double bottom = (y + fieldHeight - 1) - shown->y;
    shown->clipRect = FlxRect(scrollX, top, room, std::max(0.0, bottom - top));
    caretMark->x = x + PAD + caretX - scrollX;
}

void FlxUIInputText::update(double elapsed) {
    FlxUIWidget::update(elapsed);
    if (FlxG::mouse.justPressed() && pointerFree()) {
        if (pointerIn(0, 0, fieldWidth, fieldHeight)) {
            setHasFocus(true);
            caret = caretFromPointer();
            refresh();
        } else if (hasFocus()) {
            setHasFocus(false);
        }
    }
    if (!hasFocus()) return;

    // Keys and text in the order they came.
    const auto& keys = FlxG::keys.frameEvents();
    const auto& typed = FlxG::keys.frameText();
    size_t k = 0, t = 0;
    bool changed = false;
    // Tests the focus on each pass because ENTER drops it in handleKey; the rest of that frame's
    // events are then ignored.
    while ((k < keys.size() || t < typed.size()) && hasFocus()) {
        // On equal times the key goes first. Once one list runs out, the other is taken in its own
        // order.
        const bool keyFirst = t >= typed.size() || (k < keys.size() && keys[k].timeMs <= typed[t].timeMs);
        if (keyFirst) {
            if (keys[k].down) handleKey(static_cast<int>(keys[k].key));
            ++k;
        } else {
            insert(typed[t].text);
            ++t;
        }
        changed = true;
    }
    if (changed) {
        // Restarts the blink, so the caret stays visible while typing.
        blink = 0;
        refresh();
    }
    blink += elapsed;
    // Shows the caret for the first 0.6 of every 1.0 of blink. The focus is tested again since
    // ENTER may have ended it above.
    caretMark->visible = hasFocus() && std::fmod(blink, 1.0) < 0.6;
}

} // namespace flixel
