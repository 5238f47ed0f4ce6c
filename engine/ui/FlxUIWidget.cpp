/*
 * Supports widgets with pointer tests, one shared pop-up slot and helpers that build member
 * sprites. The static openPopup does not own its widget, so destroy() and the destructor both
 * clear it. claimPopup() makes the previous owner close through closePopup(), while dropPopup()
 * merely empties the slot. pointerFree() asks the slot's owner whether its pop-up covers the
 * pointer.
 */
#include "ui/FlxUIWidget.h"

#include "app/FlxG.h"
#include "display/FlxCamera.h"
#include "text/FlxUIText.h"
#include "ui/FlxUIStyle.h"

namespace flixel {

FlxUIWidget* FlxUIWidget::openPopup = nullptr;

FlxUIWidget::FlxUIWidget(double px, double py) : FlxTypedSpriteGroup<FlxSprite>(px, py) {}

FlxUIWidget::~FlxUIWidget() {
    if (openPopup == this) openPopup = nullptr;
}

void FlxUIWidget::destroy() {
    if (openPopup == this) openPopup = nullptr;
    FlxTypedSpriteGroup<FlxSprite>::destroy();
}

void FlxUIWidget::closePopup() {
    if (FlxUIWidget* owner = openPopup) {
        // Emptied before the owner is told, so a closeOwnPopup() that calls dropPopup() or
        // closePopup() finds nothing left to do.
        openPopup = nullptr;
        owner->closeOwnPopup();
    }
}

void FlxUIWidget::refreshBounds() {
    // Both sides must be positive: 200 by 0 falls back to the members' bounding box.
    if (boxWidth <= 0 || boxHeight <= 0) {
        FlxTypedSpriteGroup<FlxSprite>::refreshBounds();
        return;
    }
    width = boxWidth;
    height = boxHeight;
}

const FlxCamera* FlxUIWidget::camera() const {
    const auto& cams = getCameras();
    return cams.empty() ? FlxG::camera.get() : cams.front().get();
}

FlxPoint FlxUIWidget::pointer() const {
    const FlxCamera* cam = camera();
    FlxPoint p = FlxG::mouse.getScreenPosition(cam);
    if (cam) {
        // With a scroll of 100 and a factor of 0.5, a screen x of 30 becomes 80.
        p.x += cam->scroll.x * scrollFactor.x;
        p.y += cam->scroll.y * scrollFactor.y;
    }
    return p;
}

bool FlxUIWidget::pointerIn(double left, double top, double w, double h) const {
    const FlxPoint p = pointer();
    // The right and bottom edges are outside, so adjoining rectangles never both match.
    return p.x >= x + left && p.x < x + left + w && p.y >= y + top && p.y < y + top + h;
}

bool FlxUIWidget::pointerFree() const {
    return !openPopup || openPopup == this || !openPopup->popupCovers();
}

void FlxUIWidget::claimPopup() {
    // The current owner may claim again without closing its own pop-up.
    if (openPopup == this) return;
    closePopup();
    openPopup = this;
}

void FlxUIWidget::dropPopup() {
    if (openPopup == this) openPopup = nullptr;
}

std::shared_ptr<FlxSprite> FlxUIWidget::addRect(double rx, double ry, int w, int h, uint32_t tint) {
    auto rect = std::make_shared<FlxSprite>(rx, ry);
    rect->makeGraphic(std::max(1, w), std::max(1, h), FlxColor::WHITE);
    rect->color = tint;
    add(rect);
    return rect;
}

std::shared_ptr<FlxUIText> FlxUIWidget::addLabel(double rx, double ry, double fieldWidth, const std::string& text,
                                                 int size, uint32_t tint) {
    auto label = std::make_shared<FlxUIText>(rx, ry, fieldWidth, text, size);
    label->setFormat(FlxUIStyle::FONT, size, tint);
    add(label);
    return label;
}

} // namespace flixel
