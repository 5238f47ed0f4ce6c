#pragma once

#include <memory>
#include <string>

#include "display/FlxSprite.h"
#include "display/FlxTypedSpriteGroup.h"
#include "math/FlxPoint.h"

namespace flixel {

class FlxCamera;
class FlxUIText;

// Base of the widget kit: a sprite group placed by its top-left corner, with a name. Widgets
// read the mouse and keyboard in their own update, in the order they were added, and report
// to the screen through FlxUIState::sendEvent. An open pop-up (a drop-down's list) takes the
// pointer wherever it covers other widgets.
class FlxUIWidget : public FlxTypedSpriteGroup<FlxSprite> {
public:
    explicit FlxUIWidget(double x = 0, double y = 0);
    ~FlxUIWidget() override;

    std::string name;

    // Drops the text focus and closes any pop-up inside (the widget is being hidden).
    virtual void releaseFocus() {}
    void destroy() override;

    // The pop-up open now, if any.
    static FlxUIWidget* popup() { return openPopup; }
    static void closePopup();

protected:
    // The pointer in this widget's world (its first camera; scroll factor honoured).
    FlxPoint pointer() const;
    // Whether the pointer is inside a rectangle given relative to this widget's corner.
    bool pointerIn(double left, double top, double w, double h) const;
    // Whether the pointer is free for this widget: no pop-up of another widget covers it.
    bool pointerFree() const;

    // Claims or gives up the pop-up slot; a new claim closes the previous owner's pop-up.
    void claimPopup();
    void dropPopup();
    // Whether this widget's pop-up covers the pointer; asked only of the slot's owner.
    virtual bool popupCovers() const { return false; }
    // Closes this widget's pop-up when another widget claims the slot.
    virtual void closeOwnPopup() {}

    // A solid rectangle member at a place relative to the corner (white, tinted by color).
    std::shared_ptr<FlxSprite> addRect(double rx, double ry, int w, int h, uint32_t color);
    // A label member in the kit's face.
    std::shared_ptr<FlxUIText> addLabel(double rx, double ry, double fieldWidth, const std::string& text,
                                        int size, uint32_t color);

    const FlxCamera* camera() const;

    // The widget's own size (its visible box), kept as width and height; 0 uses the members'
    // bounding box.
    int boxWidth = 0;
    int boxHeight = 0;
    void refreshBounds() override;

private:
    static FlxUIWidget* openPopup;
};

} // namespace flixel
