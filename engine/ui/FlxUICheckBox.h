#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/FlxUIWidget.h"

namespace flixel {

class FlxUIText;

// A check box with a label beside it, wrapped at the label width. A click on the box or the
// label toggles `checked`, runs callback and raises "click_check_box" (sender: the box);
// setting `checked` from code is silent.
class FlxUICheckBox : public FlxUIWidget {
public:
    static constexpr const char* CLICK_EVENT = "click_check_box";
    static constexpr int BOX = 12;

    FlxUICheckBox(double x = 0, double y = 0, const std::string& label = "", double labelWidth = 100,
                  std::function<void()> callback = nullptr);

    std::function<void()> callback;

    bool checked() const { return isChecked; }
    void setChecked(bool on);
    FlxUIText& getLabel() const { return *label; }

    void update(double elapsed) override;
    void releaseFocus() override { pressedHere = false; }

private:
    std::shared_ptr<FlxSprite> boxEdge;
    std::shared_ptr<FlxSprite> boxFace;
    std::shared_ptr<FlxSprite> mark;
    std::shared_ptr<FlxUIText> label;
    bool isChecked = false;
    bool pressedHere = false;
};

} // namespace flixel
