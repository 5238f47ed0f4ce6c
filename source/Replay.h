#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ReplayData.h"

// A replay record with its file in assets/replays/ under the working directory.
class Replay {
public:
    // The replay format version written into every file.
    static inline const std::string version = "1.0";
    // Milliseconds since 1970 (UTC); replaced by tests to fix the date and the file name.
    using Clock = std::function<int64_t()>;
    static Clock clock;
    // Longest replay file name accepted for loading.
    static constexpr size_t MAX_FILE_NAME = 255;

    // `path` is the file name within assets/replays/ ("na" for a record not yet saved). The
    // record starts with the defaults: dated now, "Tutorial", difficulty 1, no keys.
    explicit Replay(std::string path);

    std::string path;
    ReplayData replay;
    // Whether the last LoadFromJSON read and parsed its file, and what the file held.
    bool loaded = false;
    ReplayData::Found found;

    // Writes replay-<chart song>-time<ms>.vellReplay for PlayState::SONG at
    // PlayState::storyDifficulty, replacing a file of that name. A song name that cannot be a
    // file name, or a failed write, is logged and nothing is written; false then.
    bool SaveReplay();
    // Reads assets/replays/<path> into the record; a missing, unreadable or broken file (or
    // one that is not a JSON object), or anything but a regular file, is logged and the record
    // keeps its values. Never blocks: a pipe or device in the folder is opened without
    // waiting and refused.
    void LoadFromJSON();
    static std::shared_ptr<Replay> LoadReplay(const std::string& path);

    // At start: creates assets/replays/ under the working directory when it is missing (a
    // read-only install just has no replays, logged) and removes the temporary files of
    // writes that were cut short.
    static void prepareFolder();

    static std::string fileName(const std::string& song, int64_t millis);
    // Local date and time of a clock reading.
    static std::string formatTimestamp(int64_t millis);
    // The working directory with a trailing "/".
    static std::string workingDirectory();
};
