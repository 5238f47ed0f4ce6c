#pragma once

#include <string>

// Typed reads of the save record's settings: a value of the wrong kind reads as unset.
class SaveData {
public:
    static bool isSet(const std::string& key);
    // true only for a stored true.
    static bool getBool(const std::string& key, bool fallback = false);
    // A stored number (integer or fraction); fallback when unset or not a number.
    static double getNumber(const std::string& key, double fallback = 0);
    static std::string getString(const std::string& key, const std::string& fallback = "");
    static bool isBool(const std::string& key);
    static bool isNumber(const std::string& key);
};
