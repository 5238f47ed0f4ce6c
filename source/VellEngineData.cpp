#include "VellEngineData.h"

#include <string>

#include <nlohmann/json.hpp>

#include "Conductor.h"
#include "Main.h"
#include "Settings.h"
#include "app/FlxG.h"
#include "util/Std.h"
#include "util/Log.h"

using flixel::FlxG;

namespace {

// A stored value of the wrong kind counts as unset; logged for the row that owns the key.
bool missing(const Settings::Row& row, bool log) {
    const auto& data = FlxG::save.data;
    auto it = data.is_object() ? data.find(row.key) : data.end();
    if (it == data.end() || it->is_null()) return true;
    const bool ok = row.kind == Settings::Kind::Bool ? it->is_boolean() : it->is_number();
    if (!ok && log)
        FLX_TRACE(std::string("setting \"") + row.key + "\" holds the wrong kind of value; using its default");
    return !ok;
}

void writeDefault(const Settings::Row& row) {
    // Stored as the game first wrote them: booleans, and whole numbers as integers.
    if (row.kind == Settings::Kind::Bool) FlxG::save.data[row.key] = row.defaultValue != 0;
    else FlxG::save.data[row.key] = static_cast<int>(row.defaultValue);
}

} // namespace

void VellEngineData::initSave() {
    // Values the options menu would never set but the game can play with, named in one line.
    std::string unusual;
    for (const Settings::Row& row : Settings::rows()) {
        const Settings::Row& test = row.defaultWith ? *Settings::find(row.defaultWith) : row;
        if (missing(test, &test == &row)) writeDefault(row);
        if (row.kind != Settings::Kind::Number) continue;
        const double value = FlxG::save.readNumber(row.key, row.defaultValue);
        if (!row.startRange.contains(value)) {
            FLX_TRACE(std::string("setting \"") + row.key + "\" holds " + flixel::Std::string(value) +
                      ", out of its range; using its default " + flixel::Std::string(row.defaultValue));
            writeDefault(row);
        } else if (!row.range.contains(value)) {
            unusual += std::string(unusual.empty() ? "" : ", ") + "\"" + row.key + "\" " +
                       flixel::Std::string(value) + " (the options give " + flixel::Std::string(row.range.min) +
                       " to " + flixel::Std::string(row.range.max) + ")";
        }
    }
    if (!unusual.empty()) FLX_TRACE("save " + FlxG::save.filePath() + " holds unusual settings, kept: " + unusual);
    Settings::reload();

    Conductor::recalculateTimings();
    Main::watermarks = Settings::watermark.get();
    if (Main* main = Main::get()) main->setFPSCap(Settings::fpsCap.get());
}
