#include "Options.h"

#include <nlohmann/json.hpp>

#include "Conductor.h"
#include "Controls.h"
#include "GameplayCustomizeState.h"
#include "HelperFunctions.h"
#include "LoadReplayState.h"
#include "Main.h"
#include "OptionsMenu.h"
#include "SaveData.h"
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

SettingToggle::SettingToggle(std::string description, const char* key, const char* onText, const char* offText)
    : key(key), onText(onText), offText(offText) {
    this->description = std::move(description);
}

bool SettingToggle::press() {
    const bool value = !SaveData::getBool(key);
    FlxG::save.data[key] = value;
    apply(value);
    display = updateDisplay();
    return true;
}

std::string SettingToggle::updateDisplay() { return SaveData::getBool(key) ? onText : offText; }

DFJKOption::DFJKOption(Controls& controls) : SettingToggle("", "dfjk", "DFJK", "WASD"), controls(controls) {}

void DFJKOption::apply(bool value) {
    // Both schemes bind ACCEPT, BACK, RESET and the arrows, so the player can always come back.
    controls.setKeyboardScheme(value ? KeyboardScheme::Solo() : KeyboardScheme::Duo(true));
}

GhostTapOption::GhostTapOption(std::string d)
    : SettingToggle(std::move(d), "ghost", "Ghost Tapping", "No Ghost Tapping") {}

SongPositionOption::SongPositionOption(std::string d)
    : SettingToggle(std::move(d), "songPosition", "Song Position on", "Song Position off") {}

DownscrollOption::DownscrollOption(std::string d)
    : SettingToggle(std::move(d), "downscroll", "Downscroll", "Upscroll") {}

DistractionsAndEffectsOption::DistractionsAndEffectsOption(std::string d)
    : SettingToggle(std::move(d), "distractions", "Distractions on", "Distractions off") {}

RainbowFPSOption::RainbowFPSOption(std::string d)
    : SettingToggle(std::move(d), "fpsRain", "FPS Rainbow on", "FPS Rainbow off") {}

void RainbowFPSOption::apply(bool) {
    // White either way: the screens animate the colours while the setting is on.
    if (Main* main = Main::get()) main->changeFPSColor(0xFFFFFFFF);
}

AccuracyOption::AccuracyOption(std::string d)
    : SettingToggle(std::move(d), "accuracyDisplay", "Accuracy on", "Accuracy off") {}

NPSDisplayOption::NPSDisplayOption(std::string d)
    : SettingToggle(std::move(d), "npsDisplay", "NPS Display on", "NPS Display off") {}

FPSOption::FPSOption(std::string d) : SettingToggle(std::move(d), "fps", "FPS Counter on", "FPS Counter off") {}

void FPSOption::apply(bool value) {
    if (Main* main = Main::get()) main->toggleFPS(value);
}

WatermarkOption::WatermarkOption(std::string d) { description = std::move(d); }

bool WatermarkOption::press() {
    Main::watermarks = !Main::watermarks;
    FlxG::save.data["watermark"] = Main::watermarks;
    display = updateDisplay();
    return true;
}

std::string WatermarkOption::updateDisplay() { return onOff("Watermarks ", Main::watermarks); }

AccuracyDOption::AccuracyDOption(std::string d) { description = std::move(d); }

bool AccuracyDOption::press() {
    FlxG::save.data["accuracyMod"] = SaveData::getNumber("accuracyMod") == 1 ? 0 : 1;
    display = updateDisplay();
    return true;
}

std::string AccuracyDOption::updateDisplay() {
    return std::string("Accuracy Mode: ") + (SaveData::getNumber("accuracyMod", -1) == 0 ? "Accurate" : "Complex");
}

// ---- value entries

SteppedOption::SteppedOption(std::string d) {
    description = std::move(d);
    acceptValues = true;
}

Judgement::Judgement(std::string d) : SteppedOption(std::move(d)) {}

bool Judgement::step(int direction) {
    // Range tests, not equality: a stored value outside 1..20 must not step away for ever.
    if (direction < 0 ? Conductor::safeFrames <= 1 : Conductor::safeFrames >= 20) return false;
    Conductor::safeFrames += direction;
    FlxG::save.data["frames"] = Conductor::safeFrames;
    Conductor::recalculateTimings();
    auto ms = [](double x) { return Std::string(HelperFunctions::truncateFloat(x, 0)); };
    const double t = Conductor::timeScale;
    writeBottomLine("Current Safe Frames: " + Std::string(Conductor::safeFrames) + DESCRIPTION + description +
                    " - SIK: " + ms(45 * t) + "ms GD: " + ms(90 * t) + "ms BD: " + ms(135 * t) +
                    "ms SHT: " + ms(155 * t) + "ms TOTAL: " + ms(Conductor::safeZoneOffset) + "ms");
    return true;
}

FPSCapOption::FPSCapOption(std::string d) : SteppedOption(std::move(d)) {}

bool FPSCapOption::step(int direction) {
    const double cap = SaveData::getNumber("fpsCap");
    if (direction < 0 ? cap < 60 : cap > 290) return false;
    const double value = cap + 10 * direction;
    FlxG::save.data["fpsCap"] = value;
    if (Main* main = Main::get()) main->setFPSCap(value);
    writeBottomLine("Current FPS Cap: " + Std::string(value) + DESCRIPTION + description);
    return true;
}

ScrollSpeedOption::ScrollSpeedOption(std::string d) : SteppedOption(std::move(d)) {}

bool ScrollSpeedOption::step(int direction) {
    double value = SaveData::getNumber("scrollSpeed") + 0.1 * direction;
    if (value < 1) value = 1;
    if (value > 10) value = 10;
    FlxG::save.data["scrollSpeed"] = value;
    writeBottomLine("Current Scroll Speed: " + Std::string(HelperFunctions::truncateFloat(value, 1)) + DESCRIPTION +
                    description);
    return true;
}

// ---- screen entries

CustomizeGameplay::CustomizeGameplay(std::string d) { description = std::move(d); }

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
