#pragma once

#include <optional>
#include <string>

#include "Option.h"
#include "Settings.h"

class Controls;

// The options screen's sixteen entries. Toggles flip one saved setting and relabel their
// row; value entries step a number and show it on the screen's bottom line; screen entries
// open another screen.

// A toggle of one boolean setting (a missing or mistyped value reads as the setting's default).
class SettingToggle : public Option {
public:
    bool press() override;
    std::string updateDisplay() override;

protected:
    SettingToggle(std::string description, BoolSetting setting, const char* onText, const char* offText);
    // The side effect of a flip, after the new value is stored.
    virtual void apply(bool value) { (void)value; }

private:
    BoolSetting setting;
    const char* onText;
    const char* offText;
};

class DFJKOption : public SettingToggle {
public:
    explicit DFJKOption(Controls& controls);
    Controls& controls;

protected:
    void apply(bool value) override;
};

class GhostTapOption : public SettingToggle {
public:
    explicit GhostTapOption(std::string description);
};

class SongPositionOption : public SettingToggle {
public:
    explicit SongPositionOption(std::string description);
};

class DownscrollOption : public SettingToggle {
public:
    explicit DownscrollOption(std::string description);
};

class DistractionsAndEffectsOption : public SettingToggle {
public:
    explicit DistractionsAndEffectsOption(std::string description);
};

class RainbowFPSOption : public SettingToggle {
public:
    explicit RainbowFPSOption(std::string description);

protected:
    void apply(bool value) override;
};

class AccuracyOption : public SettingToggle {
public:
    explicit AccuracyOption(std::string description);
};

class NPSDisplayOption : public SettingToggle {
public:
    explicit NPSDisplayOption(std::string description);
};

class FPSOption : public SettingToggle {
public:
    explicit FPSOption(std::string description);

protected:
    void apply(bool value) override;
};

// Its state is Main::watermarks, mirrored to the save.
class WatermarkOption : public Option {
public:
    explicit WatermarkOption(std::string description);
    bool press() override;
    std::string updateDisplay() override;
};

// Accuracy by a fixed weight per rating (0) or by timing (1).
class AccuracyDOption : public Option {
public:
    explicit AccuracyDOption(std::string description);
    bool press() override;
    std::string updateDisplay() override;
};

// A value entry: LEFT and RIGHT step a number setting within its row's range, shown on the
// bottom line; ACCEPT changes nothing.
class SteppedOption : public Option {
public:
    bool left() override { return step(-1); }
    bool right() override { return step(1); }

protected:
    SteppedOption(std::string description, NumberSetting setting, double stepSize);
    // direction -1 or 1; false when refused at a bound.
    virtual bool step(int direction) = 0;
    // The value one step from `value`, or none when it would pass the end of the range the step
    // moves toward (a stored value beyond an end can still step back toward the range).
    std::optional<double> stepToward(double value, int direction) const;
    // One step from `value`, brought back into the range.
    double stepClamped(double value, int direction) const;

    NumberSetting setting;
    double stepSize;
};

// Safe frames, the size of the hit window, within the range of Settings::frames.
class Judgement : public SteppedOption {
public:
    explicit Judgement(std::string description);
    // Rebuilds its row with the same text.
    bool press() override { return true; }
    std::string updateDisplay() override { return "Safe Frames"; }

protected:
    bool step(int direction) override;
};

// Frame-rate cap in steps of 10; a step is refused only when it would leave the range, so both
// ends are reachable.
class FPSCapOption : public SteppedOption {
public:
    explicit FPSCapOption(std::string description);
    bool press() override { return false; }
    std::string updateDisplay() override { return "FPS Cap"; }

protected:
    bool step(int direction) override;
};

// Scroll speed in steps of 0.1, clamped to its range; exactly 1 means the chart's own speed.
class ScrollSpeedOption : public SteppedOption {
public:
    explicit ScrollSpeedOption(std::string description);
    bool press() override { return false; }
    std::string updateDisplay() override { return "Scroll Speed"; }

protected:
    bool step(int direction) override;
};

class CustomizeGameplay : public Option {
public:
    explicit CustomizeGameplay(std::string description);
    bool press() override;
    std::string updateDisplay() override;
};

class ReplayOption : public Option {
public:
    explicit ReplayOption(std::string description);
    bool press() override;
    std::string updateDisplay() override;
};
