#pragma once

#include <memory>
#include <vector>

#include "app/DisplayObject.h"

namespace flixel {

// A display object with children, drawn after itself in the order they were added.
class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Takes the child from its old parent first; returns it. Adding to a container on the
    // stage dispatches "addedToStage" to the child and to each of its own children.
    std::shared_ptr<DisplayObject> addChild(std::shared_ptr<DisplayObject> child);
    // index is clamped to 0..numChildren().
    std::shared_ptr<DisplayObject> addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // A non-child is ignored (returns null).
    std::shared_ptr<DisplayObject> removeChild(const std::shared_ptr<DisplayObject>& child);
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    // Null for an index out of range.
    std::shared_ptr<DisplayObject> getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    int numChildren() const { return static_cast<int>(children.size()); }
    // True for the object itself and for any descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& childList() const { return children; }

    // Draws this object's own content, then the visible children in order.
    void render(DisplayRenderContext& context) override;
    // The container's own content, under its children; nothing by default.
    virtual void renderSelf(DisplayRenderContext& context) { (void)context; }

protected:
    void setStage(Stage* stage) override;

private:
    std::vector<std::shared_ptr<DisplayObject>> children;
};

} // namespace flixel
