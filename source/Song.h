#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "RecordKeys.h"
#include "Section.h"
#include "util/LoadResult.h"

// A chart: the song record under the JSON key "song". A loaded record keeps what its file
// held (unknown keys, key order, absent keys, odd note entries) and writes it back so.
class Song {
public:
    // Known keys, for `keys`.
    enum Key : uint32_t { SONG, NOTES, BPM, NEEDS_VOICES, SPEED, PLAYER1, PLAYER2, VALID_SCORE };
    // Files nested deeper than this are not read.
    static constexpr int MAX_DEPTH = 128;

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

    RecordKeys keys;

    // A field the editor changed: the key is written from now on.
    void markSet(Key key) { keys.markSet(key); }

    // Reads data/<folder>/<jsonInput>.json (both lower-cased) through the asset paths. quiet
    // logs nothing (a look ahead; the real load says what is wrong).
    static flixel::LoadResult<Song> loadFromJson(const std::string& jsonInput, const std::string& folder,
                                                 bool quiet = false);
    // A chart text to a song record; validScore is always true afterwards.
    static flixel::LoadResult<Song> parseJSONshit(const std::string& rawJson);
    // The chart file text: compact {"song": record}, keys in the record's order, whole
    // numbers without a fraction, others in the shortest form that reads back the same.
    std::string toText() const;
    // The same, as JSON.
    nlohmann::ordered_json toJson() const;

    // Values the game plays on but that make a song misbehave, counted: "3 notes with data
    // outside 0-7, ..."; empty for a sound chart.
    std::string oddities() const;
    // Logs the oddities once, naming the chart's file; nothing for a sound chart.
    void reportOddities(const std::string& file) const;
};
