/*
 * Keeps an ordered list of shared children and passes drawing and stage changes down the tree.
 * Additions end in addChildAt and removals in removeChildAt, which keep the list, the child's
 * parent pointer and its stage in step. Both finish the list and the parent link before setStage,
 * so event listeners see the new structure.
 */
#include "app/DisplayObjectContainer.h"

#include <algorithm>

namespace flixel {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Others may still share a child, so its raw pointer back to this container must not outlive
    // it.
    for (auto& child : children)
        if (child) child->parentNode = nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    return addChildAt(std::move(child), numChildren());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child || child.get() == this) return child;
    if (child->parentNode) child->parentNode->removeChild(child.get());
    // Clamped after the removal above, which may have shortened this same list: re-adding A to A,
    // B, C through addChild passes index 3, which becomes 2 and gives B, C, A.
    index = std::clamp(index, 0, numChildren());
    children.insert(children.begin() + index, child);
    child->parentNode = this;
    child->setStage(stageNode);
    return child;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const std::shared_ptr<DisplayObject>& child) {
    return removeChild(child.get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This copy keeps the child alive after the erase and through its listeners, even if the list
    // held the last reference.
    auto child = children[static_cast<size_t>(index)];
    children.erase(children.begin() + index);
    child->parentNode = nullptr;
    child->setStage(nullptr);
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!children.empty()) removeChildAt(numChildren() - 1);
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children[static_cast<size_t>(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i].get() == child) return static_cast<int>(i);
    return -1;
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    if (object == this) return true;
    for (const auto& child : children) {
        if (child.get() == object) return true;
        if (auto* c = dynamic_cast<const DisplayObjectContainer*>(child.get()); c && c->contains(object)) return true;
    }
    return false;
}

void DisplayObjectContainer::render(DisplayRenderContext& context) {
    renderSelf(context);
    // Index walk over the live list: a child removed while drawing is not drawn after it.
    for (size_t i = 0; i < children.size(); ++i) {
        std::shared_ptr<DisplayObject> child = children[i];
        if (!child->visible || child->alpha <= 0) continue;
        // Each child gets its own copy, so one child's offset, scale and alpha don't carry over to
        // the next.
        DisplayRenderContext inner = context;
        // The child's position is scaled by the container, not by the child itself: offset 10,
        // container scale 2 and x 5 give 20.
        inner.offsetX = context.offsetX + child->x * context.scaleX;
        inner.offsetY = context.offsetY + child->y * context.scaleY;
        inner.scaleX = context.scaleX * child->scaleX;
        inner.scaleY = context.scaleY * child->scaleY;
        inner.alpha = context.alpha * std::clamp(child->alpha, 0.0, 1.0);
        child->render(inner);
    }
}

void DisplayObjectContainer::setStage(Stage* stage) {
    if (stageNode == stage) return;
    // Hold ourselves: a listener may take us off the list that owns us.
    auto self = weak_from_this().lock();
    // The container's own event goes out before those of its children.
    DisplayObject::setStage(stage);
    // The children follow the container, unless a listener has already moved it on.
    if (stageNode != stage) return;
    for (size_t i = 0; i < children.size(); ++i) {
        // Held by value, because a listener may remove the child from the list during the call.
        std::shared_ptr<DisplayObject> child = children[i];
        child->setStage(stage);
    }
}

} // namespace flixel
