#pragma once

#include <functional>
#include <memory>

#include "display/FlxSprite.h"

namespace flixel {

enum class FlxBarFillDirection { LEFT_TO_RIGHT, RIGHT_TO_LEFT, TOP_TO_BOTTOM, BOTTOM_TO_TOP };

// A bar showing a value between min and max: the empty colour under the filled part, which
// grows from the side the direction starts at. The value is read every update from a getter
// (in place of an object and a field name). A range with max <= min shows an empty bar.
class FlxBar : public FlxSprite {
public:
    using ValueGetter = std::function<double()>;

    FlxBar(double x = 0, double y = 0, FlxBarFillDirection direction = FlxBarFillDirection::LEFT_TO_RIGHT,
           int width = 100, int height = 10, ValueGetter getter = {}, double min = 0, double max = 100,
           bool showBorder = false);

    FlxBarFillDirection fillDirection;
    const int barWidth;
    const int barHeight;
    // Steps the filled length is cut into (a fill of 1000 divisions moves in 1/1000ths).
    int numDivisions = 100;
    ValueGetter valueGetter;

    double min() const { return minValue; }
    double max() const { return maxValue; }
    void setRange(double min, double max);
    // Clamped to the range.
    double value() const { return currentValue; }
    void setValue(double value);
    // 0..100; 0 with an empty range.
    double percent() const;
    void setPercent(double percent);

    // Solid empty and filled colours, each with a 1 px border when asked.
    void createFilledBar(FlxColor empty, FlxColor fill, bool showBorder = false, FlxColor border = FlxColor::WHITE);

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

private:
    std::shared_ptr<FlxGraphic> barGraphic(FlxColor color, bool showBorder, FlxColor border) const;
    // The filled part in frame pixels.
    FlxRect fillRect() const;

    double minValue = 0;
    double maxValue = 100;
    double currentValue = 0;
    bool border = false;
    std::shared_ptr<FlxSprite> front;
};

} // namespace flixel
