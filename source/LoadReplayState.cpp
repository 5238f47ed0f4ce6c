/*
 * Lists the replay files, describes the selected one and hands its song to the play screen. create
 * reads the folder, fills the song table and turns the file names into row labels, and
 * changeSelection loads the selected file again for the details text. update turns input into
 * moves, a return to the options or a call to startReplay, which checks the replay and its chart
 * before it sets PlayState's statics and switches. controlsStrings and actualNames share their
 * indexes, except for the placeholder row, which has no file name.
 */
#include "LoadReplayState.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Alphabet.h"
#include "Controls.h"
#include "CoolUtil.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "OptionsMenu.h"
#include "Paths.h"
#include "PlayState.h"
#include "Replay.h"
#include "Song.h"
#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"
#include "util/Log.h"

using namespace flixel;
namespace fs = std::filesystem;

namespace {
// What the list shows of a replay: the file's own fields when it was read, the default
// record's when it was not.
struct Shown {
    std::string timestamp;
    std::string songName;
    // Empty when the file names no difficulty; the row then reads "NORMAL".
    std::optional<int> songDiff;
    bool latest = false;
};

// A loaded replay shows just what its file held: a missing date or song name becomes empty text
// rather than a default that could pass for the file's own.
Shown shownFields(const Replay& rep) {
    if (!rep.loaded)
        return {rep.replay.timestamp, rep.replay.songName, rep.replay.songDiff, rep.replay.replayGameVer == Replay::version};
    const ReplayData::Found& f = rep.found;
    return {f.timestamp.value_or(""), f.songName.value_or(""), f.songDiff, f.replayGameVer == Replay::version};
}
} // namespace

LoadReplayState::LoadReplayState() = default;

std::vector<std::string> LoadReplayState::listReplayFolder() {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path folder = fs::path(Replay::workingDirectory()) / "assets" / "replays";
    fs::directory_iterator it(folder, ec);
    if (ec) {
        FLX_TRACE("could not list " + folder.string() + ": " + ec.message());
        return names;
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops, the names
    // gathered so far are kept and ec still holds the error for the check below.
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) FLX_TRACE("listing " + folder.string() + " stopped early: " + ec.message());
    // Logged before the sort, so the trace shows the names in the order the folder gave them.
    std::string logged = "[";
    for (size_t i = 0; i < names.size(); ++i) logged += (i ? "," : "") + names[i];
    FLX_TRACE(logged + "]");
    // Byte order: std::string compares its characters as unsigned.
    std::sort(names.begin(), names.end());
    return names;
}

std::string LoadReplayState::difficultyWord(std::optional<int> songDiff) {
    if (songDiff == 2) return "HARD";
    if (songDiff == 1) return "EASY";
    return "NORMAL";
}

// The first "time" cuts, even inside a song name: "Fresh-time12" at difficulty 2 gives "Fresh-
// HARD", while "Overtime-time5" gives "Over HARD".
std::string LoadReplayState::entryText(const std::string& fileName, const Replay& replay) {
    return fileName.substr(0, fileName.find("time")) + " " + difficultyWord(shownFields(replay).songDiff);
}

void LoadReplayState::addSong(const std::string& songName, int weekNum, const std::string& songCharacter) {
    songs.emplace_back(songName, weekNum, songCharacter);
}

void LoadReplayState::addWeek(const std::vector<std::string>& weekSongs, int weekNum,
                              const std::vector<std::string>& songCharacters) {
    size_t num = 0;
    for (const std::string& song : weekSongs) {
        // A single character serves the whole week, since num then stays 0. With several, each
        // song takes the one at its own position and songs beyond the list take the last: for
        // three songs and two characters the indexes are 0, 1, 1. The empty check comes first
        // because size() - 1 would wrap around.
        addSong(song, weekNum, songCharacters.empty() ? "bf" : songCharacters[std::min(num, songCharacters.size() - 1)]);
        if (songCharacters.size() != 1) ++num;
    }
}

int LoadReplayState::getWeekNumbFromSong(const std::string& songName) const {
    int week = 0;
    for (const SongMetadata& s : songs)
        if (CoolUtil::toLower(s.songName) == songName) week = s.week;
    return week;
}

void LoadReplayState::create() {
    auto bg = std::make_shared<FlxSprite>();
    bg->loadGraphic(Paths::image("menuDesat"));

    controlsStrings = listReplayFolder();

    addWeek({"Bopeebo", "Fresh", "Dadbattle"}, 1, {"dad"});
    addWeek({"Spookeez", "South", "Monster"}, 2, {"spooky"});
    addWeek({"Pico", "Philly", "Blammed"}, 3, {"pico"});
    addWeek({"Satin-Panties", "High", "Milf"}, 4, {"mom"});
    addWeek({"Cocoa", "Eggnog", "Winter-Horrorland"}, 5,
            {"parents-christmas", "parents-christmas", "monster-christmas"});
    addWeek({"Senpai", "Roses", "Thorns"}, 6, {"senpai", "senpai", "spirit"});

    actualNames.reserve(controlsStrings.size());
    for (std::string& name : controlsStrings) {
        // Saved before the label overwrites the name in place; loading a replay needs the real
        // file name.
        actualNames.push_back(name);
        auto rep = Replay::LoadReplay(name);
        name = entryText(name, *rep);
    }
    // Gives the list at least one row, so changeSelection has a valid index. actualNames stays
    // empty, which keeps ACCEPT from starting anything on this row.
    if (controlsStrings.empty()) controlsStrings.push_back(NO_REPLAYS);

    OptionsMenu::styleBackdrop(*bg);
    add(bg);

    grpControls = std::make_shared<FlxTypedGroup<Alphabet>>();
    add(grpControls);
    grpControls->members.reserve(controlsStrings.size());
    for (size_t i = 0; i < controlsStrings.size(); ++i) {
        // Rows start 70 pixels apart from y 30, so the third is made at y 170.
        auto row = std::make_shared<Alphabet>(0, 30 + 70 * static_cast<double>(i), controlsStrings[i], true, false);
        row->isMenuItem = true;
        row->targetY = static_cast<double>(i);
        grpControls->add(row);
    }

    auto styled = [](std::shared_ptr<FlxText> text) {
        text->scrollFactor.set(0, 0);
        text->setFormat("VCR OSD Mono", 16, FlxColor::WHITE, "left", FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
        return text;
    };
    versionShit = styled(std::make_shared<FlxText>(
        5, FlxG::height - 34, 0,
        "Replay Loader (ESCAPE TO GO BACK)\nNOTICE!!!! Replays are in a beta stage, and they are probably not 100% "
        "correct. expect misses and other stuff that isn't there!",
        12));
    add(versionShit);
    poggerDetails = styled(std::make_shared<FlxText>(5, 34, 0, "Replay Details - \nnone", 12));
    add(poggerDetails);

    // Fills the details and marks the first row. It needs grpControls and poggerDetails, so it
    // comes after both are made.
    changeSelection(0);
    MusicBeatState::create();
}

void LoadReplayState::changeSelection(int change) {
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    const int count = static_cast<int>(grpControls->length());
    curSelected += change;
    // Stepping past either end wraps to the other: with 5 rows, up from 0 gives -1 and then 4,
    // down from 4 gives 5 and then 0.
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;

    // Read again on every move: the file may have changed since the list was built.
    const size_t index = static_cast<size_t>(curSelected);
    auto rep = Replay::LoadReplay(index < actualNames.size() ? actualNames[index] : "");
    const Shown shown = shownFields(*rep);
    poggerDetails->setText("Replay Details - \nDate Created: " + shown.timestamp + "\nSong: " + shown.songName +
                           "\nReplay Version: " + (shown.latest ? "Latest" : "OUTDATED"));

    Alphabet::selectRow(*grpControls, curSelected);
}

void LoadReplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    Controls& c = controls();
    if (c.BACK()) {
        // The rest of update still runs after the switch is asked for, so this flag stops an
        // ACCEPT in the same frame from starting a replay.
        leaving = true;
        FlxG::switchState(std::make_shared<OptionsMenu>());
    }
    if (c.UP_P()) changeSelection(-1);
    if (c.DOWN_P()) changeSelection(1);
    // Taken after the moves, so an ACCEPT in the same frame as UP or DOWN applies to the newly
    // selected row.
    const size_t index = static_cast<size_t>(curSelected);
    if (c.ACCEPT() && !leaving && index < actualNames.size()) startReplay(actualNames[index]);
}

void LoadReplayState::startReplay(const std::string& fileName) {
    FLX_TRACE("loading " + fileName);
    auto rep = Replay::LoadReplay(fileName);
    auto refuse = [&](const std::string& why) {
        FLX_TRACE("replay " + fileName + " cannot be played: " + why);
        FlxG::sound.play(Paths::sound("cancelMenu"));
    };
    // Without the song or its difficulty the chart would be a guess.
    if (!rep->loaded) return refuse("it could not be read");
    // found tells whether the file itself gave the field; the values are then read from replay.
    if (!rep->found.songNameIsText) return refuse("it names no song");
    if (!rep->found.songDiff) return refuse("it names no difficulty");

    const std::string& songName = rep->replay.songName;
    const int songDiff = rep->replay.songDiff;
    const std::string name = CoolUtil::toLower(songName);
    // The chart loader refuses a name that is not one plain file name.
    auto chart = Song::loadFromJson(Highscore::formatSong(name, songDiff), name);
    if (!chart) return refuse(chart.error());

    PlayState::rep = rep;
    PlayState::loadRep = true;
    PlayState::SONG = std::make_shared<Song>(std::move(chart.value()));
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = songDiff;
    // Set before getNextState, which picks the asset level from the story week; a song outside the
    // table gets week 0.
    PlayState::storyWeek = getWeekNumbFromSong(songName);
    leaving = true;
    FlxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
}
