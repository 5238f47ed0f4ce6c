#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Section.h"
#include "util/LoadResult.h"

// A chart: the song record under the JSON key "song".
class Song {
public:
    Song() = default;
    // A song made in code (the chart editor's new chart).
    Song(std::string song, std::vector<Section> notes, double bpm);

    std::string song;
    std::vector<Section> notes;
    double bpm = 0;
    bool needsVoices = false;
    double speed = 0;
    std::string player1;
    std::string player2;
    bool validScore = false;

    // Reads data/<folder>/<jsonInput>.json (both lower-cased) through the asset paths.
    static flixel::LoadResult<Song> loadFromJson(const std::string& jsonInput, const std::string& folder);
    // A chart text to a song record; validScore is always true afterwards.
    static flixel::LoadResult<Song> parseJSONshit(const std::string& rawJson);
    // The record as the game writes charts: {"song": {...}}, keys in a fixed order.
    nlohmann::ordered_json toJson() const;

    // Values the game plays on but that make a song misbehave, counted: "3 notes with data
    // outside 0-7, ..."; empty for a sound chart.
    std::string oddities() const;
    // Logs the oddities once, naming the chart's file; nothing for a sound chart.
    void reportOddities(const std::string& file) const;
};
