/*
 * Draws a value within a range as two stacked sprites of equal size: the bar itself in the empty
 * colour and an inner sprite in the filled colour, clipped to the filled length. Values from the
 * getter, setValue or setPercent are all clamped by setValue, and draw derives the clip rectangle
 * from the result. The inner sprite is never updated by itself; draw copies the look over each
 * time.
 */
#include "display/FlxBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/FlxG.h"
#include "assets/BitmapFrontEnd.h"
#include "display/BitmapData.h"

namespace flixel {

FlxBar::FlxBar(double px, double py, FlxBarFillDirection direction, int w, int h, ValueGetter getter, double min,
               double max, bool showBorder)
    : FlxSprite(px, py), fillDirection(direction), barWidth(std::max(w, 1)), barHeight(std::max(h, 1)),
      valueGetter(std::move(getter)), border(showBorder), front(std::make_shared<FlxSprite>()) {
    // The range comes first so that the getter's value is clamped to it; reading the getter here
    // makes the bar right before its first update.
    setRange(min, max);
    createFilledBar(0xFF005100, 0xFF00F400, showBorder);
    if (valueGetter) setValue(valueGetter());
}

void FlxBar::setRange(double min, double max) {
    minValue = min;
    maxValue = max;
    // Clamps the present value again, since it may lie outside the new range.
    setValue(currentValue);
}

void FlxBar::setValue(double v) {
    if (std::isnan(v)) v = minValue;
    // An empty or inverted range pins the value to min.
    currentValue = maxValue > minValue ? std::clamp(v, minValue, maxValue) : minValue;
}

double FlxBar::percent() const {
    if (!(maxValue > minValue)) return 0;
    return (currentValue - minValue) / (maxValue - minValue) * 100.0;
}

// For a range of 20..60, 25 percent sets 30. With a getter present, the next update overwrites it.
void FlxBar::setPercent(double p) {
    if (!(maxValue > minValue)) return;
    setValue(minValue + std::clamp(p, 0.0, 100.0) / 100.0 * (maxValue - minValue));
}

std::shared_ptr<FlxGraphic> FlxBar::barGraphic(FlxColor color, bool showBorder, FlxColor borderColor) const {
    if (!showBorder) return FlxG::bitmap.create(barWidth, barHeight, color);
    // The key holds everything that shapes the bitmap, so bars of equal size and colours share
    // one.
    char key[96];
    std::snprintf(key, sizeof key, "bar:%dx%d:%08X:%08X", barWidth, barHeight, static_cast<unsigned>(color.value),
                  static_cast<unsigned>(borderColor.value));
    if (auto cached = FlxG::bitmap.get(key)) return cached;
    auto bitmap = std::make_shared<BitmapData>(barWidth, barHeight, true, borderColor);
    // At 2 pixels or less on a side there is no interior, and the bar stays all border colour.
    if (barWidth > 2 && barHeight > 2) bitmap->fillRect(FlxRect(1, 1, barWidth - 2, barHeight - 2), color);
    return FlxG::bitmap.add(bitmap, key);
}

void FlxBar::createFilledBar(FlxColor empty, FlxColor fill, bool showBorder, FlxColor borderColor) {
    border = showBorder;
    loadGraphic(barGraphic(empty, showBorder, borderColor));
    front->loadGraphic(barGraphic(fill, showBorder, borderColor));
}

FlxRect FlxBar::fillRect() const {
    const bool horizontal =
        fillDirection == FlxBarFillDirection::LEFT_TO_RIGHT || fillDirection == FlxBarFillDirection::RIGHT_TO_LEFT;
    const double full = horizontal ? barWidth : barHeight;
    // With 4 divisions on a 100 pixel bar, 60 percent is 2.4 divisions, cut to 2, so 50 pixels.
    // The tiny addition below stops a whole step such as 29 of 100, computed as 28.999..., from
    // losing a division.
    const int divisions = std::max(numDivisions, 1);
    // Whole divisions only, rounded to whole pixels.
    const double length = std::round(std::floor(percent() / 100.0 * divisions + 1e-9) * full / divisions);
    switch (fillDirection) {
    case FlxBarFillDirection::RIGHT_TO_LEFT: return {barWidth - length, 0, length, double(barHeight)};
    case FlxBarFillDirection::TOP_TO_BOTTOM: return {0, 0, double(barWidth), length};
    case FlxBarFillDirection::BOTTOM_TO_TOP: return {0, barHeight - length, double(barWidth), length};
    case FlxBarFillDirection::LEFT_TO_RIGHT:
    default: return {0, 0, length, double(barHeight)};
    }
}

void FlxBar::update(double elapsed) {
    if (valueGetter) setValue(valueGetter());
    FlxSprite::update(elapsed);
}

void FlxBar::draw() {
    if (!canDraw()) return;
    FlxSprite::draw();
    const FlxRect fill = fillRect();
    if (fill.width <= 0 || fill.height <= 0) return;
    // The filled part is a second sprite laid exactly over this one.
    FlxSprite& f = *front;
    f.x = x;
    f.y = y;
    f.offset = offset;
    f.origin = origin;
    f.scale = scale;
    f.angle = angle;
    f.scrollFactor = scrollFactor;
    f.alpha = alpha;
    f.color = color;
    f.antialiasing = antialiasing;
    f.shader = shader;
    f.blend = blend;
    // Compared first to avoid copying a list of shared pointers on every draw.
    if (f.cameras != cameras) f.cameras = cameras;
    f.clipRect = fill;
    f.draw();
}

void FlxBar::destroy() {
    if (front) front->destroy();
    valueGetter = nullptr;
    FlxSprite::destroy();
}

} // namespace flixel
