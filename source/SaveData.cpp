/*
 * Reads settings from the save record through one lookup, which the typed getters follow with a
 * check of the value's kind. No conversion between kinds takes place: a stored 1 is not a true,
 * and getBool gives the fallback for it.
 */
#include "SaveData.h"

#include <nlohmann/json.hpp>

#include "app/FlxG.h"

using flixel::FlxG;

namespace {
// A stored null counts as unset, like a missing key. The pointer leads into the live save data, so
// use it at once and do not keep it across changes.
const nlohmann::json* find(const std::string& key) {
    const auto& data = FlxG::save.data;
    if (!data.is_object()) return nullptr;
    auto it = data.find(key);
    if (it == data.end() || it->is_null()) return nullptr;
    return &*it;
}
} // namespace

bool SaveData::isSet(const std::string& key) { return find(key) != nullptr; }

bool SaveData::isBool(const std::string& key) {
    auto v = find(key);
    return v && v->is_boolean();
}

bool SaveData::isNumber(const std::string& key) {
    auto v = find(key);
    return v && v->is_number();
}

bool SaveData::getBool(const std::string& key, bool fallback) {
    auto v = find(key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

double SaveData::getNumber(const std::string& key, double fallback) {
    auto v = find(key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

std::string SaveData::getString(const std::string& key, const std::string& fallback) {
    auto v = find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}
