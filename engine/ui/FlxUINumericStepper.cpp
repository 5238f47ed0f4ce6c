/*
 * Holds a number in current and shows it as text between two borders, with two buttons that both
 * go through step. Every change passes clamp and then refreshText; a click also sends
 * CHANGE_EVENT, which setValue does not.
 */
#include "ui/FlxUINumericStepper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/FlxUIState.h"
#include "text/FlxUIText.h"
#include "ui/FlxButton.h"
#include "ui/FlxUIStyle.h"

namespace flixel {

FlxUINumericStepper::FlxUINumericStepper(double px, double py, double stepBy, double defaultValue, double lo,
                                         double hi, int places)
    : FlxUIWidget(px, py), stepSize(stepBy), min(lo), max(hi), decimals(std::clamp(places, 0, 10)) {
    boxWidth = VALUE_WIDTH + 2 * BUTTON;
    boxHeight = BUTTON;
    addRect(0, 0, VALUE_WIDTH, BUTTON, FlxUIStyle::EDGE);
    addRect(1, 1, VALUE_WIDTH - 2, BUTTON - 2, FlxUIStyle::FIELD);
    valueText = addLabel(2, 0, VALUE_WIDTH - 4, "", FlxUIStyle::LABEL_SIZE, FlxUIStyle::TEXT);
    valueText->setWordWrap(false);
    valueText->y = y + std::round((BUTTON - valueText->height) / 2);
    // The lambdas read stepSize at the time of the click, so a new step size applies from the next
    // click.
    minus = std::make_shared<FlxButton>(VALUE_WIDTH, 0, "-", [this] { step(-stepSize); });
    minus->resize(BUTTON, BUTTON);
    plus = std::make_shared<FlxButton>(VALUE_WIDTH + BUTTON, 0, "+", [this] { step(stepSize); });
    plus->resize(BUTTON, BUTTON);
    add(minus);
    add(plus);
    current = clamp(defaultValue);
    refreshText();
}

double FlxUINumericStepper::clamp(double v) const {
    // The upper bound first, so a maximum below the minimum leaves the minimum.
    if (v > max) v = max;
    if (v < min) v = min;
    return v;
}

void FlxUINumericStepper::setValue(double v) {
    current = clamp(v);
    refreshText();
}

const std::string& FlxUINumericStepper::text() const { return valueText->text(); }

void FlxUINumericStepper::step(double by) {
    current = clamp(current + by);
    refreshText();
    // Sent after the update, so a handler reads the new value. It is also sent when the clamp left
    // the value as it was, such as "+" at the maximum.
    FlxUIState::sendEvent(CHANGE_EVENT, this);
}

void FlxUINumericStepper::refreshText() {
    char buf[64];
    // Rounds the display alone: three steps of 0.1 from 0 can show "0.3" while current holds
    // slightly more. Text beyond 63 characters is cut.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, current);
    valueText->setText(buf);
}

void FlxUINumericStepper::releaseFocus() {
    minus->releaseFocus();
    plus->releaseFocus();
}

} // namespace flixel
