#include "VellEngineData.h"

#include <cmath>

#include "Conductor.h"
#include "Main.h"
#include "SaveData.h"
#include <nlohmann/json.hpp>

#include "app/FlxG.h"
#include "util/Log.h"

using flixel::FlxG;

namespace {
enum class Kind { Bool, Number };

// A stored value of the wrong kind counts as unset.
bool missing(const char* key, Kind kind) {
    if (!SaveData::isSet(key)) return true;
    bool ok = kind == Kind::Bool ? SaveData::isBool(key) : SaveData::isNumber(key);
    if (!ok) FLX_TRACE(std::string("setting \"") + key + "\" holds the wrong kind of value; using its default");
    return !ok;
}

void defaultBool(const char* key, bool value) {
    if (missing(key, Kind::Bool)) FlxG::save.data[key] = value;
}

void defaultNumber(const char* key, int value) {
    if (missing(key, Kind::Number)) FlxG::save.data[key] = value;
}
} // namespace

void VellEngineData::initSave() {
    defaultBool("downscroll", false);
    defaultBool("dfjk", false);
    defaultBool("accuracyDisplay", true);
    defaultNumber("offset", 0);
    defaultBool("songPosition", false);
    defaultBool("fps", false);
    if (missing("changedHit", Kind::Bool)) {
        FlxG::save.data["changedHitX"] = -1;
        FlxG::save.data["changedHitY"] = -1;
        FlxG::save.data["changedHit"] = false;
    }
    defaultBool("fpsRain", false);
    defaultNumber("fpsCap", 120);
    double cap = SaveData::getNumber("fpsCap");
    if (cap > 285 || cap < 60) FlxG::save.data["fpsCap"] = 120;
    defaultNumber("scrollSpeed", 1);
    defaultBool("npsDisplay", false);
    defaultNumber("frames", 10);
    // Fewer than one safe frame would leave no hit window at all.
    if (std::trunc(SaveData::getNumber("frames")) < 1) {
        FLX_TRACE("setting \"frames\" is below 1; using its default 10");
        FlxG::save.data["frames"] = 10;
    }
    defaultNumber("accuracyMod", 1);
    defaultBool("watermark", true);
    defaultBool("ghost", true);
    defaultBool("distractions", true);

    Conductor::recalculateTimings();
    Main::watermarks = SaveData::getBool("watermark");
    if (Main* main = Main::get()) main->setFPSCap(SaveData::getNumber("fpsCap"));
}
