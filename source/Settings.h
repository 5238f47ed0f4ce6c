#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "util/LoadResult.h"

// Every setting of the save record, one row each, in the order initSave gives their defaults.
// The name is the key in the save record. A number row may add bounds:
//   .range       the values its options entry steps between;
//   .startRange  at start-up a stored value outside it goes back to the default;
//   .defaultWith given its default only when that other key is missing (a group set together).
#define MARROWTUNE_SETTINGS(BOOL, NUMBER)                                       \
    BOOL(downscroll, false)                                                     \
    BOOL(dfjk, false)                                                           \
    BOOL(accuracyDisplay, true)                                                 \
    NUMBER(offset, 0)                                                           \
    BOOL(songPosition, false)                                                   \
    BOOL(fps, false)                                                            \
    NUMBER(changedHitX, -1, .defaultWith = "changedHit")                        \
    NUMBER(changedHitY, -1, .defaultWith = "changedHit")                        \
    BOOL(changedHit, false)                                                     \
    BOOL(fpsRain, false)                                                        \
    NUMBER(fpsCap, 120, .range = {50, 300}, .startRange = {60, 285})            \
    NUMBER(scrollSpeed, 1, .range = {1, 10})                                    \
    BOOL(npsDisplay, false)                                                     \
    /* Fewer than one safe frame would leave no hit window at all. */           \
    NUMBER(frames, 10, .range = {1, 20}, .startRange = {1, SettingRange::NONE}) \
    NUMBER(accuracyMod, 1)                                                      \
    BOOL(watermark, true)                                                       \
    BOOL(ghost, true)                                                           \
    BOOL(distractions, true)

enum class SettingKind { Bool, Number };

// A closed range of values; unbounded on a side left at its infinity.
struct SettingRange {
    static constexpr double NONE = std::numeric_limits<double>::infinity();
    double min = -NONE;
    double max = NONE;
    constexpr bool bounded() const { return min != -NONE || max != NONE; }
    constexpr bool contains(double value) const { return value >= min && value <= max; }
};

// One row of the settings table.
struct SettingRow {
    const char* key = "";
    SettingKind kind = SettingKind::Bool;
    // A Bool's default as 0 or 1.
    double defaultValue = 0;
    SettingRange range{};
    SettingRange startRange{};
    const char* defaultWith = nullptr;
};

// A setting of the table, read and written as T: bool for a Bool row (Settings::ghost),
// double for a Number row (Settings::fpsCap).
template <typename T>
class Setting {
public:
    constexpr explicit Setting(int slot) : slot(slot) {}
    T get() const;
    // A Number is stored as a fraction, or (the int overload) as a whole number.
    void set(T value) const;
    void set(int value) const
        requires std::same_as<T, double>;
    const SettingRow& row() const;

private:
    int slot;
};
using BoolSetting = Setting<bool>;
using NumberSetting = Setting<double>;

// The player's settings, typed. Reads come from a cache of typed values (no look-up by name),
// refreshed when a setting is written through set() and whenever the save record is replaced
// (bind, erase, close) or initSave runs. A value missing from the record, or of the wrong
// kind, reads as its default. Code that writes the record directly (a test staging a stored
// file) calls reload() before reading.
class Settings {
public:
    using Kind = SettingKind;
    using Range = SettingRange;
    using Row = SettingRow;

private:
#define MARROWTUNE_SETTING_SLOT(name, ...) name,
    enum class Slot : int { MARROWTUNE_SETTINGS(MARROWTUNE_SETTING_SLOT, MARROWTUNE_SETTING_SLOT) COUNT };
#undef MARROWTUNE_SETTING_SLOT

public:
    static constexpr int COUNT = static_cast<int>(Slot::COUNT);

#define MARROWTUNE_BOOL_SETTING(name, ...) static constexpr BoolSetting name{static_cast<int>(Slot::name)};
#define MARROWTUNE_NUMBER_SETTING(name, ...) static constexpr NumberSetting name{static_cast<int>(Slot::name)};
    MARROWTUNE_SETTINGS(MARROWTUNE_BOOL_SETTING, MARROWTUNE_NUMBER_SETTING)
#undef MARROWTUNE_BOOL_SETTING
#undef MARROWTUNE_NUMBER_SETTING

    // The table, in its order.
    static std::span<const Row> rows();
    // The row of a key; null for a key that is not a setting.
    static const Row* find(std::string_view key);
    // A setting's value from text, typed as its row stores it: "true"/"false" for a Bool, a
    // finite number for a Number (whole numbers as integers). A key that is not a setting, or
    // a value of the wrong kind, is an error.
    static flixel::LoadResult<nlohmann::json> parse(std::string_view key, std::string_view text);
    // Writes a value of the row's kind into the save record (others are ignored); row is one
    // of rows().
    static void store(const Row& row, const nlohmann::json& value);
    // The value a row of rows() reads as now (a Bool as 0 or 1).
    static double value(const Row& row);
    // Forgets every cached value; the next reads look at the save record again.
    static void reload();
};
