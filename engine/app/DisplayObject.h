#pragma once

#include <memory>
#include <string>

#include "app/DisplayRenderContext.h"
#include "app/EventDispatcher.h"

namespace flixel {

class DisplayObjectContainer;
class Stage;

// A node of the display list above the game (the game object itself, the FPS counter, the
// video bitmap). Positions are in stage pixels relative to the parent; there is no rotation.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;

    std::string name;
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double alpha = 1;
    bool visible = true;

    DisplayObjectContainer* parent() const { return parentNode; }
    // Null until the object is on the stage.
    Stage* stage() const { return stageNode; }

    // The unscaled size of what the object draws (0 for an empty object).
    virtual double contentWidth() const { return 0; }
    virtual double contentHeight() const { return 0; }
    // The shown size; a subclass may answer with a size it was asked for instead.
    virtual double width() const { return contentWidth() * scaleX; }
    virtual double height() const { return contentHeight() * scaleY; }
    // Sets the scale so the object shows at that size (ignored while its content is empty).
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Draws the object; the context already holds its place on the stage.
    virtual void render(DisplayRenderContext& context);

protected:
    friend class DisplayObjectContainer;
    friend class Stage;
    // Sets the stage of this object and, for containers, of every child; dispatches
    // "addedToStage" / "removedFromStage" to each object that changes.
    virtual void setStage(Stage* stage);

    DisplayObjectContainer* parentNode = nullptr;
    Stage* stageNode = nullptr;
};

} // namespace flixel
