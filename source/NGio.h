#pragma once

#include <string>
#include <vector>

#include "util/FlxSignal.h"

// The web score bridge. Nothing constructs it and the game ships no service id or key, so it
// is never logged in and its calls do nothing; no network code exists behind it.
class NGio {
public:
    static bool isLoggedIn;
    static bool scoreboardsLoaded;
    static flixel::FlxSignal ngDataLoaded;
    static flixel::FlxSignal ngScoresLoaded;
    static std::string GAME_VER;
    static std::string GAME_VER_NUMS;
    static bool gotOnlineVer;
    static std::vector<std::string> scoreboardArray;

    // Both only act when logged in.
    static void postScore(int score, const std::string& song);
    static void unlockMedal(int id);
};
