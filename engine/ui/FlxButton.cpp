#include "ui/FlxButton.h"

#include <cmath>

#include "app/FlxG.h"
#include "text/FlxUIText.h"
#include "ui/FlxUIStyle.h"

namespace flixel {

FlxButton::FlxButton(double px, double py, const std::string& text, std::function<void()> click)
    : FlxUIWidget(px, py), onClick(std::move(click)) {
    edge = addRect(0, 0, faceWidth, faceHeight, FlxUIStyle::EDGE);
    face = addRect(1, 1, faceWidth - 2, faceHeight - 2, FlxUIStyle::FACE);
    label = addLabel(0, 0, faceWidth, text, FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT);
    label->setWordWrap(false);
    layout();
}

const std::string& FlxButton::getLabelText() const { return label->text(); }

void FlxButton::setLabelText(const std::string& text) {
    label->setText(text);
    layout();
}

void FlxButton::resize(int w, int h) {
    faceWidth = std::max(3, w);
    faceHeight = std::max(3, h);
    layout();
}

void FlxButton::layout() {
    sync();
    boxWidth = faceWidth;
    boxHeight = faceHeight;
    edge->makeGraphic(faceWidth, faceHeight, FlxColor::WHITE);
    face->makeGraphic(faceWidth - 2, faceHeight - 2, FlxColor::WHITE);
    edge->setPosition(x, y);
    face->setPosition(x + 1, y + 1);
    // Centred in a field as wide as the face, so the label never widens the button; a long
    // label takes a smaller size to fit.
    label->setFieldWidth(faceWidth);
    for (int size = FlxUIStyle::LABEL_SIZE; size >= 7; --size) {
        label->setSize(size);
        if (label->measure(label->text()) <= faceWidth - 6) break;
    }
    label->setAlignment(FlxTextAlign::CENTER);
    label->setPosition(x, y + std::round((faceHeight - label->height) / 2));
    refreshBounds();
}

void FlxButton::refreshLook(bool over) {
    if (selected || (pressedHere && over)) face->color = FlxUIStyle::FACE_PRESSED;
    else face->color = over ? FlxUIStyle::FACE_HOVER : FlxUIStyle::FACE;
}

void FlxButton::update(double elapsed) {
    FlxUIWidget::update(elapsed);
    const bool over = pointerFree() && pointerIn(0, 0, faceWidth, faceHeight);
    if (FlxG::mouse.justPressed()) pressedHere = over;
    bool clicked = false;
    if (FlxG::mouse.justReleased()) {
        clicked = pressedHere && over;
        pressedHere = false;
    }
    refreshLook(over);
    if (clicked && onClick) onClick();
}

} // namespace flixel
