/*
 * Defines the bridge's static state, logged out and with nothing loaded at the start; both calls
 * test only the login flag.
 */
#include "NGio.h"

bool NGio::isLoggedIn = false;
bool NGio::scoreboardsLoaded = false;
flixel::FlxSignal NGio::ngDataLoaded;
flixel::FlxSignal NGio::ngScoresLoaded;
std::string NGio::GAME_VER;
std::string NGio::GAME_VER_NUMS;
bool NGio::gotOnlineVer = false;
std::vector<std::string> NGio::scoreboardArray;

void NGio::postScore(int, const std::string&) {
    if (!isLoggedIn) return;
}

void NGio::unlockMedal(int) {
    if (!isLoggedIn) return;
}
