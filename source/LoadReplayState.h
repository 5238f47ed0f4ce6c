#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "SongMetadata.h"
#include "display/FlxTypedGroup.h"

namespace flixel {
class FlxText;
}
class Alphabet;
class Replay;

// The replay list: every entry of assets/replays/ as a letter row with its difficulty word,
// the selected replay's details top left; ACCEPT plays its song in replay mode, BACK
// returns to the options screen.
class LoadReplayState : public MusicBeatState {
public:
    LoadReplayState();

    // Declared by the screen's layout; never created.
    std::shared_ptr<flixel::FlxText> selector;
    int curSelected = 0;
    // The earlier songs by week, for the asset level of a replay's song.
    std::vector<SongMetadata> songs;
    // The entry texts.
    std::vector<std::string> controlsStrings;
    // The file names, index for index with the entries.
    std::vector<std::string> actualNames;
    std::shared_ptr<flixel::FlxTypedGroup<Alphabet>> grpControls;
    std::shared_ptr<flixel::FlxText> versionShit;
    std::shared_ptr<flixel::FlxText> poggerDetails;
    bool isSettingControl = false;

    static inline const std::string NO_REPLAYS = "No Replays...";

    void create() override;
    void update(double elapsed) override;

    void addSong(const std::string& songName, int weekNum, const std::string& songCharacter);
    void addWeek(const std::vector<std::string>& weekSongs, int weekNum,
                 const std::vector<std::string>& songCharacters = {"bf"});
    // The week of the last table song whose lower-cased name equals `songName`; 0 for none.
    int getWeekNumbFromSong(const std::string& songName) const;
    void changeSelection(int change = 0);

    // 2 "HARD", 1 "EASY", anything else (or nothing) "NORMAL".
    static std::string difficultyWord(std::optional<int> songDiff);
    // The file name up to its first "time" (all of it when there is none), a blank, the word.
    static std::string entryText(const std::string& fileName, const Replay& replay);
    // The names in <working directory>/assets/replays/, every kind of entry, sorted by byte
    // value; empty (logged) when the folder is missing or cannot be listed.
    static std::vector<std::string> listReplayFolder();

private:
    // ACCEPT on a file: refused (logged, "cancelMenu") before any hand-over static is set
    // when the replay or its chart cannot be played.
    void startReplay(const std::string& fileName);

    // BACK fired or a replay started: later input must not set hand-over statics.
    bool leaving = false;
};
