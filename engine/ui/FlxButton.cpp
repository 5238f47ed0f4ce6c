#include "ui/FlxButton.h"

#include "app/FlxG.h"
#include "text/FlxUIText.h"
#include "ui/FlxUIStyle.h"

namespace flixel {

FlxButton::FlxButton(double px, double py, const std::string& text, std::function<void()> click)
    : FlxUIWidget(px, py), onClick(std::move(click)) {
    edge = addRect(0, 0, faceWidth, faceHeight, FlxUIStyle::EDGE);
    face = addRect(1, 1, faceWidth - 2, faceHeight - 2, FlxUIStyle::FACE);
    label = addLabel(0, 0, 0, text, FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT);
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
    edge->makeGraphic(faceWidth, faceHeight, FlxColor::WHITE);
    face->makeGraphic(faceWidth - 2, faceHeight - 2, FlxColor::WHITE);
    edge->setPosition(x, y);
    face->setPosition(x + 1, y + 1);
    label->setPosition(x + std::floor((faceWidth - label->width) / 2), y + std::floor((faceHeight - label->height) / 2));
    width = faceWidth;
    height = faceHeight;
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
