#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "util/LoadResult.h"

// One entry of a replay's key lists, kept exactly as read; nothing looks inside it.
using ReplayKeyEvent = nlohmann::ordered_json;

// The record of one played song, as a replay file stores it.
class ReplayData {
public:
    // Local date and time, "%Y-%m-%d %H:%M:%S".
    std::string timestamp;
    std::vector<ReplayKeyEvent> keyPresses;
    std::vector<ReplayKeyEvent> keyReleases;
    std::string replayGameVer;
    // Difficulty index of the played chart.
    int songDiff = 1;
    std::string songName = "Tutorial";

    // What a file held of the fields the replay list shows: a text, or a number written as
    // text; absent when the key was missing or held anything else.
    struct Found {
        std::optional<std::string> timestamp;
        std::optional<std::string> songName;
        std::optional<std::string> replayGameVer;
        std::optional<int> songDiff;
        // "songName" was a text (a number cannot name a chart).
        bool songNameIsText = false;
    };

    // A replay file's text. Keys are read by name in any order, extra keys are ignored, and a
    // missing or mistyped field keeps its value from `defaults`. Fails on text that is not
    // JSON, that nests deeper than BoundedJson::MAX_DEPTH, or whose value is not an object.
    // `found`, when given, learns what the file held.
    static flixel::LoadResult<ReplayData> parse(std::string_view text, const ReplayData& defaults,
                                                Found* found = nullptr);
    // The file's object: its six keys in file order.
    nlohmann::ordered_json toJson() const;
};
