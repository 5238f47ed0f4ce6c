/*
 * Builds the settings table from one macro list and gives typed access to the values in the save
 * record. A setting is known by its slot, which is both its place in the table and its place in
 * the cache. Reads go through the cache, which is emptied when the save record's revision changes;
 * writes go to the record first and then to the cache. Text from outside is turned into JSON by
 * parse and put in place by store.
 */
#include "Settings.h"

#include <array>
#include <bitset>
#include <cmath>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/FlxG.h"
#include "util/Std.h"

using flixel::FlxG;

namespace {

// The key text is made from the macro's name argument, so renaming a setting in the list also
// changes the key it is saved under.
#define MARROWTUNE_BOOL_ROW(name, def) \
    Settings::Row{.key = #name, .kind = Settings::Kind::Bool, .defaultValue = (def) ? 1.0 : 0.0},
// The extra arguments become further designated initializers, which C++ requires in the order the
// fields are declared.
#define MARROWTUNE_NUMBER_ROW(name, def, ...) \
    Settings::Row{.key = #name, .kind = Settings::Kind::Number, .defaultValue = (def), __VA_ARGS__},
constexpr Settings::Row ROWS[] = {MARROWTUNE_SETTINGS(MARROWTUNE_BOOL_ROW, MARROWTUNE_NUMBER_ROW)};
#undef MARROWTUNE_BOOL_ROW
#undef MARROWTUNE_NUMBER_ROW

// Slots index both the table and the cache, so their sizes must agree.
static_assert(std::size(ROWS) == Settings::COUNT);

// Every key once, and every group leader a row of its own.
constexpr bool wellFormed() {
    for (const Settings::Row& row : ROWS) {
        int sameKey = 0;
        bool leaderFound = row.defaultWith == nullptr;
        // The inner loop meets the row itself too, which is why a unique key is counted exactly
        // once.
        for (const Settings::Row& other : ROWS) {
            if (std::string_view(other.key) == row.key) ++sameKey;
            if (row.defaultWith && std::string_view(other.key) == row.defaultWith) leaderFound = true;
        }
        if (sameKey != 1 || !leaderFound) return false;
    }
    return true;
}
static_assert(wellFormed(), "a settings row repeats a key or names a missing defaultWith");

// Typed copies of the values read so far, valid for one revision of the save record.
struct Cache {
    // Starts at a value no ordinary revision count reaches, so the first check takes up the real
    // revision.
    uint64_t revision = UINT64_MAX;
    std::bitset<Settings::COUNT> known;
    std::array<double, Settings::COUNT> values{};
};
// Initialized at compile time, so settings read while other static objects are being constructed
// do not find it half built.
constinit Cache cache;

void checkRevision() {
    const uint64_t revision = FlxG::save.revision();
    if (cache.revision == revision) return;
    cache.revision = revision;
    cache.known.reset();
}

double stored(const Settings::Row& row) {
    if (row.kind == Settings::Kind::Bool) return FlxG::save.readBool(row.key, row.defaultValue != 0) ? 1 : 0;
    return FlxG::save.readNumber(row.key, row.defaultValue);
}

double read(int slot) {
    checkRevision();
    // Only the first read of a slot in a revision goes to the save record; booleans are cached as
    // 1 or 0.
    if (!cache.known[static_cast<size_t>(slot)]) {
        cache.values[static_cast<size_t>(slot)] = stored(ROWS[slot]);
        cache.known.set(static_cast<size_t>(slot));
    }
    return cache.values[static_cast<size_t>(slot)];
}

template <typename T>
void write(int slot, T value) {
    FlxG::save.data[ROWS[slot].key] = value;
    // Must follow the assignment: if that moves the revision, checking earlier would leave the new
    // value to be thrown away at the next read.
    checkRevision();
    cache.values[static_cast<size_t>(slot)] = static_cast<double>(value);
    cache.known.set(static_cast<size_t>(slot));
}

} // namespace

template <typename T>
T Setting<T>::get() const {
    return static_cast<T>(read(slot));
}

template <typename T>
void Setting<T>::set(T value) const {
    write(slot, value);
}

// Keeps a whole number an integer in the saved JSON, where the double overload would store 5 as
// 5.0.
template <typename T>
void Setting<T>::set(int value) const
    requires std::same_as<T, double>
{
    write(slot, value);
}

template <typename T>
const SettingRow& Setting<T>::row() const {
    return ROWS[slot];
}

// The member bodies are visible only here, so the two types in use must be instantiated here for
// other sources to link.
template class Setting<bool>;
template class Setting<double>;

std::span<const Settings::Row> Settings::rows() { return ROWS; }

const Settings::Row* Settings::find(std::string_view key) {
    for (const Row& row : ROWS)
        if (key == row.key) return &row;
    return nullptr;
}

flixel::LoadResult<nlohmann::json> Settings::parse(std::string_view key, std::string_view text) {
    using Result = flixel::LoadResult<nlohmann::json>;
    const std::string name(key), value(text);
    const Row* row = find(key);
    if (!row) return Result::failure("\"" + name + "\" is not a setting");
    if (row->kind == Kind::Bool) {
        if (value == "true") return Result::success(true);
        if (value == "false") return Result::success(false);
        return Result::failure("setting \"" + name + "\" takes true or false, not \"" + value + "\"");
    }
    const std::optional<double> parsed = flixel::Std::parseNumber(value);
    if (!parsed)
        return Result::failure("setting \"" + name + "\" takes a number, not \"" + value + "\"");
    const double number = *parsed;
    // Whole numbers are stored as integers, so "5" becomes 5 and "0.5" stays a fraction. Below
    // 9e15 a double holds whole numbers exactly and the cast cannot overflow; infinity fails the
    // limit and stays a double.
    if (std::trunc(number) == number && std::fabs(number) < 9e15)
        return Result::success(static_cast<long long>(number));
    return Result::success(number);
}

void Settings::store(const Row& row, const nlohmann::json& value) {
    const bool fits = row.kind == Kind::Bool ? value.is_boolean() : value.is_number();
    if (!fits) return;
    FlxG::save.data[row.key] = value;
    // The slot comes from the row's address, so `row` must be an element of the table, as find and
    // rows give it, and not a copy. value relies on the same.
    const int slot = static_cast<int>(&row - ROWS);
    checkRevision();
    // Only forgets the cached copy; the next read fetches and converts the new value.
    cache.known.reset(static_cast<size_t>(slot));
}

double Settings::value(const Row& row) { return read(static_cast<int>(&row - ROWS)); }

// Drops the cached values even when the revision has not changed, so the next reads go to the save
// record again.
void Settings::reload() { cache.known.reset(); }
