#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/FlxUIWidget.h"

namespace flixel {

class FlxUIText;

// A push button, 80 x 20: pressing it and releasing the button over it runs onClick. Looks:
// normal, hover, pressed; `selected` keeps the pressed look (a tab).
class FlxButton : public FlxUIWidget {
public:
    static constexpr int WIDTH = 80;
    static constexpr int HEIGHT = 20;

    FlxButton(double x = 0, double y = 0, const std::string& label = "", std::function<void()> onClick = nullptr);

    std::function<void()> onClick;
    bool selected = false;

    const std::string& getLabelText() const;
    void setLabelText(const std::string& text);
    // Resizes the face; the label stays centred.
    void resize(int width, int height);
    int buttonWidth() const { return faceWidth; }
    int buttonHeight() const { return faceHeight; }

    void update(double elapsed) override;
    void releaseFocus() override { pressedHere = false; }

private:
    void layout();
    void refreshLook(bool over);

    std::shared_ptr<FlxSprite> edge;
    std::shared_ptr<FlxSprite> face;
    std::shared_ptr<FlxUIText> label;
    int faceWidth = WIDTH;
    int faceHeight = HEIGHT;
    bool pressedHere = false;
};

} // namespace flixel
