#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "SongMetadata.h"
#include "display/FlxTypedGroup.h"

namespace flixel {
class FlxText;
}
class Alphabet;
class HealthIcon;

// Free play: any song of the list with its best score and a preview of its instrumental;
// up/down pick the song, left/right the difficulty, accept plays it, back leaves.
class FreeplayState : public MusicBeatState {
public:
    // "name:icon:week" lines to entries; a line may stop after any field. Lines with no name
    // are skipped.
    static std::vector<SongMetadata> parseSongList(const std::vector<std::string>& lines);
    // The content pack's songs offer only the two difficulties without wrapping.
    static bool isPackSong(const std::string& songName);

    using MusicBeatState::MusicBeatState;

    std::vector<SongMetadata> songs;
    int curSelected = 0;
    int curDifficulty = 2;
    std::shared_ptr<flixel::FlxTypedGroup<Alphabet>> grpSongs;
    std::vector<std::shared_ptr<HealthIcon>> iconArray;
    std::shared_ptr<flixel::FlxText> scoreText;
    std::shared_ptr<flixel::FlxText> diffText;
    int lerpScore = 0;
    int intendedScore = 0;

    void create() override;
    void update(double elapsed) override;
    void changeSelection(int change = 0);
    void changeDiff(int change = 0);
    void changeSongCheck();

private:
    void startSong();
    int shownScore = -1;
};
