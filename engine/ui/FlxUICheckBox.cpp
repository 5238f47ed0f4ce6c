#include "ui/FlxUICheckBox.h"

#include <algorithm>
#include <cmath>

#include "app/FlxG.h"
#include "app/FlxUIState.h"
#include "text/FlxUIText.h"
#include "ui/FlxUIStyle.h"

namespace flixel {

FlxUICheckBox::FlxUICheckBox(double px, double py, const std::string& text, double labelWidth,
                             std::function<void()> onToggle)
    : FlxUIWidget(px, py), callback(std::move(onToggle)) {
    boxEdge = addRect(0, 0, BOX, BOX, FlxUIStyle::EDGE);
    boxFace = addRect(1, 1, BOX - 2, BOX - 2, FlxUIStyle::FIELD);
    mark = addRect(3, 3, BOX - 6, BOX - 6, FlxUIStyle::ACCENT);
    mark->visible = false;
    label = addLabel(BOX + 3, 0, labelWidth, text, FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT);
    label->setWordWrap(true);
    // The first line beside the box.
    label->y = y + std::round((BOX - label->textHeight() / std::max(1, label->numLines())) / 2) - 2;
    boxWidth = BOX + 3 + static_cast<int>(labelWidth);
    boxHeight = BOX;
    refreshBounds();
}

void FlxUICheckBox::setChecked(bool on) {
    isChecked = on;
    mark->visible = on;
}

void FlxUICheckBox::update(double elapsed) {
    FlxUIWidget::update(elapsed);
    // The box and the label's own lines, not the whole label field.
    const double labelW = std::min(label->fieldWidth() > 0 ? label->fieldWidth() : label->width,
                                   label->textWidth() + 4);
    const bool overBox = pointerIn(0, 0, BOX, BOX);
    const bool overLabel = pointerIn(BOX + 3, label->y - y, labelW, label->height);
    const bool over = pointerFree() && (overBox || overLabel);
    boxEdge->color = over ? FlxUIStyle::ACCENT : FlxUIStyle::EDGE;
    if (FlxG::mouse.justPressed()) pressedHere = over;
    if (!FlxG::mouse.justReleased()) return;
    const bool clicked = pressedHere && over;
    pressedHere = false;
    if (!clicked) return;
    setChecked(!isChecked);
    if (callback) callback();
    FlxUIState::sendEvent(CLICK_EVENT, this);
}

} // namespace flixel
