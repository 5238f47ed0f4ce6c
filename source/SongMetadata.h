#pragma once

#include <string>

// One entry of the free-play list.
class SongMetadata {
public:
    SongMetadata(std::string song = "", int week = 0, std::string songCharacter = "")
        : songName(std::move(song)), week(week), songCharacter(std::move(songCharacter)) {}

    // As shown; lower-cased it names the chart and audio folders.
    std::string songName;
    // Handed to the play screen as its story week (the asset level).
    int week = 0;
    // Health icon id; empty shows "bf".
    std::string songCharacter;
};
