/*
 * Implements the options entries: a press or step changes a value, stores it in Settings and
 * passes it to the running part that depends on it, while two entries only switch screens. Simple
 * toggles share one press path with an apply hook. Number entries either refuse or clamp at the
 * ends of the range and report on the options screen's text line. The bool from press tells that
 * screen whether to rebuild the row from display.
 */
#include "Options.h"

#include <algorithm>

#include "Conductor.h"
#include "Controls.h"
#include "GameplayCustomizeState.h"
#include "HelperFunctions.h"
#include "LoadReplayState.h"
#include "Main.h"
#include "OptionsMenu.h"
#include "app/FlxG.h"
#include "text/FlxText.h"
#include "util/Log.h"
#include "util/Std.h"

using flixel::FlxG;
using flixel::Std;

namespace {

const char* const DESCRIPTION = " - Description - ";

// Value entries show their value on the options screen's bottom line; with no screen there
// is no line, and the value is still stepped and stored.
void writeBottomLine(const std::string& text) {
    if (OptionsMenu::versionShit) OptionsMenu::versionShit->setText(text);
}

std::string onOff(const char* title, bool on) { return std::string(title) + (on ? "on" : "off"); }

} // namespace

// ---- toggles

SettingToggle::SettingToggle(std::string description, BoolSetting setting, const char* onText, const char* offText)
    : setting(setting), onText(onText), offText(offText) {
    // The parameter hides the member of the same name, so without this-> the text would be
    // assigned to the parameter and the member left empty.
    this->description = std::move(description);
}

// The flipped value is stored before the relabel because updateDisplay reads the setting back.
// From a stored false, the setting becomes true, apply(true) runs and the row shows onText.
// Building an entry does not call apply, so it has no such side effect.
bool SettingToggle::press() {
    const bool value = !setting.get();
    setting.set(value);
    apply(value);
    display = updateDisplay();
    return true;
}

std::string SettingToggle::updateDisplay() { return setting.get() ? onText : offText; }

DFJKOption::DFJKOption(Controls& controls)
    : SettingToggle("", Settings::dfjk, "DFJK", "WASD"), controls(controls) {}

void DFJKOption::apply(bool value) {
    // Both schemes bind ACCEPT, BACK, RESET and the arrows, so the player can always come back.
    controls.setKeyboardScheme(value ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true));
}

GhostTapOption::GhostTapOption(std::string d)
    : SettingToggle(std::move(d), Settings::ghost, "Ghost Tapping", "No Ghost Tapping") {}

SongPositionOption::SongPositionOption(std::string d)
    : SettingToggle(std::move(d), Settings::songPosition, "Song Position on", "Song Position off") {}

DownscrollOption::DownscrollOption(std::string d)
    : SettingToggle(std::move(d), Settings::downscroll, "Downscroll", "Upscroll") {}

DistractionsAndEffectsOption::DistractionsAndEffectsOption(std::string d)
    : SettingToggle(std::move(d), Settings::distractions, "Distractions on", "Distractions off") {}

RainbowFPSOption::RainbowFPSOption(std::string d)
    : SettingToggle(std::move(d), Settings::fpsRain, "FPS Rainbow on", "FPS Rainbow off") {}

void RainbowFPSOption::apply(bool) {
    // White either way: the screens animate the colours while the setting is on.
    if (Main* main = Main::get()) main->changeFPSColor(0xFFFFFFFF);
}

AccuracyOption::AccuracyOption(std::string d)
    : SettingToggle(std::move(d), Settings::accuracyDisplay, "Accuracy on", "Accuracy off") {}

NPSDisplayOption::NPSDisplayOption(std::string d)
    : SettingToggle(std::move(d), Settings::npsDisplay, "NPS Display on", "NPS Display off") {}

FPSOption::FPSOption(std::string d)
    : SettingToggle(std::move(d), Settings::fps, "FPS Counter on", "FPS Counter off") {}

void FPSOption::apply(bool value) {
    if (Main* main = Main::get()) main->toggleFPS(value);
}

WatermarkOption::WatermarkOption(std::string d) { description = std::move(d); }

// The static flag is the value in use and the setting its saved copy, so both are written here and
// the label is read from the flag.
bool WatermarkOption::press() {
    Main::watermarks = !Main::watermarks;
    Settings::watermark.set(Main::watermarks);
    display = updateDisplay();
    return true;
}

std::string WatermarkOption::updateDisplay() { return onOff("Watermarks ", Main::watermarks); }

AccuracyDOption::AccuracyDOption(std::string d) { description = std::move(d); }

bool AccuracyDOption::press() {
    Settings::accuracyMod.set(Settings::accuracyMod.get() == 1 ? 0 : 1);
    display = updateDisplay();
    return true;
}

std::string AccuracyDOption::updateDisplay() {
    return std::string("Accuracy Mode: ") + (Settings::accuracyMod.get() == 0 ? "Accurate" : "Complex");
}

// ---- value entries

SteppedOption::SteppedOption(std::string d, NumberSetting setting, double stepSize)
    : setting(setting), stepSize(stepSize) {
    description = std::move(d);
    acceptValues = true;
}

// Tests only the end the step moves toward. In a range of 1 to 20 with a step of 1, 20 stepped
// right gives 21 and is refused, while a stored 25 stepped left gives 24 and is accepted.
std::optional<double> SteppedOption::stepToward(double value, int direction) const {
    const Settings::Range& range = setting.row().range;
    const double next = value + stepSize * direction;
    if (direction < 0 ? next < range.min : next > range.max) return std::nullopt;
    return next;
}

// Never refuses: in a range ending at 10, a step of 0.1 up from 9.95 gives 10.
double SteppedOption::stepClamped(double value, int direction) const {
    const Settings::Range& range = setting.row().range;
    return std::clamp(value + stepSize * direction, range.min, range.max);
}

Judgement::Judgement(std::string d) : SteppedOption(std::move(d), Settings::frames, 1) {}

// Steps from Conductor::safeFrames, not from the saved setting, then writes both. The
// recalculation has to follow the new frame count and come before the bottom line, which reads
// timeScale and safeZoneOffset. At a timeScale of 1 the line shows 45, 90, 135 and 155 ms.
bool Judgement::step(int direction) {
    // Tested toward the step's own end, so a stored value beyond 1..20 is never stepped further out.
    const std::optional<double> next = stepToward(Conductor::safeFrames, direction);
    if (!next) return false;
    Conductor::safeFrames = static_cast<int>(*next);
    setting.set(Conductor::safeFrames);
    Conductor::recalculateTimings();
    auto ms = [](double x) { return Std::string(HelperFunctions::truncateFloat(x, 0)); };
    const double t = Conductor::timeScale;
    writeBottomLine("Current Safe Frames: " + Std::string(Conductor::safeFrames) + DESCRIPTION + description +
                    " - SIK: " + ms(45 * t) + "ms GD: " + ms(90 * t) + "ms BD: " + ms(135 * t) +
                    "ms SHT: " + ms(155 * t) + "ms TOTAL: " + ms(Conductor::safeZoneOffset) + "ms");
    return true;
}

FPSCapOption::FPSCapOption(std::string d) : SteppedOption(std::move(d), Settings::fpsCap, 10) {}

// A refused step leaves the setting, the running cap and the bottom line as they were. Without a
// Main the new cap is still stored.
bool FPSCapOption::step(int direction) {
    const std::optional<double> value = stepToward(setting.get(), direction);
    if (!value) return false;
    setting.set(*value);
    if (Main* main = Main::get()) main->setFPSCap(*value);
    writeBottomLine("Current FPS Cap: " + Std::string(*value) + DESCRIPTION + description);
    return true;
}

ScrollSpeedOption::ScrollSpeedOption(std::string d) : SteppedOption(std::move(d), Settings::scrollSpeed, 0.1) {}

// Returns true even at an end of the range, where the same value is stored and shown again.
bool ScrollSpeedOption::step(int direction) {
    const double value = stepClamped(setting.get(), direction);
    setting.set(value);
    writeBottomLine("Current Scroll Speed: " + Std::string(HelperFunctions::truncateFloat(value, 1)) + DESCRIPTION +
                    description);
    return true;
}

// ---- screen entries

CustomizeGameplay::CustomizeGameplay(std::string d) { description = std::move(d); }

// Returns false because the whole screen is being replaced, so no row needs rebuilding.
bool CustomizeGameplay::press() {
    FLX_TRACE("switch");
    FlxG::switchState(std::make_shared<GameplayCustomizeState>());
    return false;
}

std::string CustomizeGameplay::updateDisplay() { return "Customize Gameplay"; }

ReplayOption::ReplayOption(std::string d) { description = std::move(d); }

bool ReplayOption::press() {
    FLX_TRACE("switch");
    FlxG::switchState(std::make_shared<LoadReplayState>());
    return false;
}

std::string ReplayOption::updateDisplay() { return "Load replays"; }
