#pragma once

#include <memory>
#include <string>

#include "ui/FlxUIWidget.h"

namespace flixel {

class FlxUIText;

// A one-line text field, 15 px high at the default size. A click inside focuses it and puts
// the caret there, a click elsewhere unfocuses it. While focused it takes the typed text
// (UTF-8) and BACKSPACE, DELETE, LEFT, RIGHT, HOME, END; ENTER unfocuses. Text wider than
// the field scrolls to keep the caret in view. One field at a time has the focus.
class FlxUIInputText : public FlxUIWidget {
public:
    FlxUIInputText(double x = 0, double y = 0, int width = 150, const std::string& text = "", int size = 8);
    ~FlxUIInputText() override;

    const std::string& text() const { return content; }
    // Puts the caret at the end.
    void setText(const std::string& text);
    // Byte offset of the caret in text().
    size_t caretIndex() const { return caret; }
    void setCaretIndex(size_t index);

    bool hasFocus() const { return focusedField == this; }
    void setHasFocus(bool on);
    // Whether any field of the kit has the keyboard focus.
    static bool anyHasFocus() { return focusedField != nullptr; }
    static FlxUIInputText* focused() { return focusedField; }

    // Characters past this many bytes are not taken (0: no limit).
    size_t maxLength = 0;

    void update(double elapsed) override;
    void releaseFocus() override { setHasFocus(false); }
    void destroy() override;

private:
    void insert(const std::string& utf8);
    void handleKey(int key);
    // Lays the text out again and scrolls it so the caret shows.
    void refresh();
    size_t caretFromPointer() const;

    static FlxUIInputText* focusedField;

    std::shared_ptr<FlxSprite> edge;
    std::shared_ptr<FlxSprite> fieldFace;
    std::shared_ptr<FlxUIText> shown;
    std::shared_ptr<FlxSprite> caretMark;
    std::string content;
    size_t caret = 0;
    int fieldWidth;
    int fieldHeight;
    double scrollX = 0;
    double blink = 0;
};

} // namespace flixel
