#pragma once

#include <memory>

#include "ui/FlxUIWidget.h"

namespace flixel {

class FlxButton;
class FlxUIText;

// A number with "-" and "+" buttons, 80 x 15. A click steps the value by `stepSize`, clamps
// it to [min, max] (a maximum below the minimum clamps to the minimum) and raises
// "change_numeric_stepper" (sender: the stepper). Setting the value from code clamps it
// silently. The value is the plain clamped sum; only its display is rounded to `decimals`.
// It takes no typing.
class FlxUINumericStepper : public FlxUIWidget {
public:
    static constexpr const char* CHANGE_EVENT = "change_numeric_stepper";
    static constexpr int VALUE_WIDTH = 50;
    static constexpr int BUTTON = 15;

    FlxUINumericStepper(double x = 0, double y = 0, double stepSize = 1, double defaultValue = 0, double min = -999,
                        double max = 999, int decimals = 0);

    double stepSize = 1;
    double min = -999;
    double max = 999;
    int decimals = 0;

    double value() const { return current; }
    void setValue(double v);
    // The shown text.
    const std::string& text() const;

    void releaseFocus() override;

private:
    void step(double by);
    double clamp(double v) const;
    void refreshText();

    std::shared_ptr<FlxUIText> valueText;
    std::shared_ptr<FlxButton> minus;
    std::shared_ptr<FlxButton> plus;
    double current = 0;
};

} // namespace flixel
