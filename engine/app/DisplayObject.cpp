/*
 * Turns a requested size into a scale and announces stage changes: content 200 wide set to width
 * 100 gets scaleX 0.5.
 */
#include "app/DisplayObject.h"

namespace flixel {

void DisplayObject::setWidth(double w) {
    if (contentWidth() > 0) scaleX = w / contentWidth();
}

void DisplayObject::setHeight(double h) {
    if (contentHeight() > 0) scaleY = h / contentHeight();
}

void DisplayObject::render(DisplayRenderContext&) {}

void DisplayObject::setStage(Stage* stage) {
    if (stageNode == stage) return;
    bool leaving = stageNode && !stage;
    // Stored before the event, so listeners already see the new stage.
    stageNode = stage;
    Event event(leaving ? Event::REMOVED_FROM_STAGE : Event::ADDED_TO_STAGE);
    if (leaving || stage) dispatchEvent(event);
}

} // namespace flixel
