#pragma once

#include <string>

// The web score bridge. Nothing constructs it, so it is never logged in and its calls
// do nothing.
class NGio {
public:
    static bool isLoggedIn;

    static void postScore(int score, const std::string& song);
    static void unlockMedal(int id);
};
