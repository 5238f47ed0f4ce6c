#pragma once

#include <map>
#include <string>

// Best scores per song and difficulty and per week, mirrored in the save key "songScores".
class Highscore {
public:
    static std::map<std::string, int> songScores;

    static std::string formatSong(const std::string& song, int diff);
    static void saveScore(const std::string& song, int score = 0, int diff = 0);
    static void saveWeekScore(int week = 1, int score = 0, int diff = 0);
    static int getScore(const std::string& song, int diff);
    static int getWeekScore(int week, int diff);
    static void load();
    static void setScore(const std::string& key, int score);
};
