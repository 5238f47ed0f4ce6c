/*
 * Holds the best scores in a table keyed by song or week name plus difficulty suffix, and mirrors
 * it into the save. Saving a better score and reading an unknown one both go through setScore,
 * which writes out the whole table; load goes the other way and replaces the table from the save.
 */
#include "Highscore.h"

#include <cmath>

#include "NGio.h"
#include "Weeks.h"
#include <nlohmann/json.hpp>

#include "app/FlxG.h"
#include "util/Log.h"

using flixel::FlxG;

std::map<std::string, int> Highscore::songScores;

std::string Highscore::formatSong(const std::string& song, int diff) {
    return song + std::string(content::difficulty(diff).suffix);
}

void Highscore::saveScore(const std::string& song, int score, int diff) {
    std::string key = formatSong(song, diff);
    // The score is posted whether or not it is a new best; the table below changes only for a
    // first or strictly higher score.
    NGio::postScore(score, song);
    auto it = songScores.find(key);
    if (it == songScores.end() || it->second < score) setScore(key, score);
}

void Highscore::saveWeekScore(int week, int score, int diff) {
    NGio::postScore(score, "Week " + std::to_string(week));
    std::string key = formatSong(content::weekScoreName(week), diff);
    auto it = songScores.find(key);
    if (it == songScores.end() || it->second < score) setScore(key, score);
}

// Overwrites without comparing, so callers must check first that the score is better.
void Highscore::setScore(const std::string& key, int score) {
    songScores[key] = score;
    nlohmann::json table = nlohmann::json::object();
    for (const auto& [k, v] : songScores) table[k] = v;
    FlxG::save.data["songScores"] = std::move(table);
    // A failed write stays pending in the save object and is written by the next flush.
    if (FlxG::save.flush() == flixel::FlxSave::FlushResult::Failed) FLX_TRACE("could not write the best scores to disk; will retry at the next save");
}

int Highscore::getScore(const std::string& song, int diff) {
    std::string key = formatSong(song, diff);
    auto it = songScores.find(key);
    if (it == songScores.end()) {
        // Reading an unknown key records a 0 for it, so a read can also flush the save.
        setScore(key, 0);
        return 0;
    }
    return it->second;
}

int Highscore::getWeekScore(int week, int diff) { return getScore(content::weekScoreName(week), diff); }

void Highscore::load() {
    const auto& data = FlxG::save.data;
    if (!data.is_object()) return;
    auto it = data.find("songScores");
    if (it == data.end() || it->is_null()) return;
    // Anything but a map of whole numbers is left untouched on disk and ignored here.
    bool valid = it->is_object();
    if (valid) {
        for (const auto& [k, v] : it->items()) {
            // The negated comparison also rejects NaN, and the limit keeps the later cast within
            // int. A fraction passes and is cut: 99.7 loads as 99.
            if (!v.is_number() || !(std::fabs(v.get<double>()) < 2147483648.0)) {
                valid = false;
                break;
            }
        }
    }
    if (!valid) {
        FLX_TRACE("the saved best scores are not a table of numbers; starting from none");
        songScores.clear();
        return;
    }
    songScores.clear();
    for (const auto& [k, v] : it->items()) songScores[k] = static_cast<int>(std::trunc(v.get<double>()));
}
