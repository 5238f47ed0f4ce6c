/*
 * Runs the free-play menu: it reads the song list, shows a row and an icon per song, and starts
 * the chosen one. The selected index and difficulty drive everything else; changeSelection and
 * changeDiff turn them into the target score, the labels, the highlighting and the music preview,
 * and update eases the shown score and the music volume towards their targets. Songs, rows and
 * icons share one order, so an index into one fits the others. With an empty list the screen still
 * opens, but selecting and starting do nothing.
 */
#include "FreeplayState.h"

#include <cmath>
#include <cstdlib>

#include "Alphabet.h"
#include "Controls.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "HealthIcon.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "PathGuard.h"
#include "MainMenuState.h"
#include "Paths.h"
#include "PlayState.h"
#include "ScreenPrefetch.h"
#include "Song.h"
#include "Weeks.h"
#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"
#include "util/Log.h"
#include "util/Std.h"

using namespace flixel;

// Lines read "name:character:week". "Foo:dad:2" gives week 2 with the character dad; "Foo" alone
// gives week 0 and an empty character, which create shows as "bf". A week that is not a number
// also becomes 0.
std::vector<SongMetadata> FreeplayState::parseSongList(const std::vector<std::string>& lines) {
    std::vector<SongMetadata> out;
    for (const std::string& line : lines) {
        std::vector<std::string> data;
        size_t pos = 0;
        while (true) {
            size_t colon = line.find(':', pos);
            data.push_back(line.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos));
            if (colon == std::string::npos) break;
            pos = colon + 1;
        }
        // The split yields at least one piece, so data[0] exists even for an empty line, which is
        // skipped here.
        if (data[0].empty()) continue;
        int week = data.size() > 2 ? Std::parseInt(data[2]).value_or(0) : 0;
        out.emplace_back(data[0], week, data.size() > 1 ? data[1] : "");
    }
    return out;
}

bool FreeplayState::isPackSong(const std::string& songName) { return content::isWeekSong(songName); }

void FreeplayState::create() {
    std::string listId = Paths::getPath("data/freeplaySonglist.txt", AssetType::TEXT);
    songs = parseSongList(CoolUtil::coolTextFile(listId));
    if (songs.empty()) FLX_TRACE("no songs in " + listId + "; the free-play list is empty");

    DiscordClient::changePresence("In the Freeplay Menu", std::nullopt);
    ScreenPrefetch::prefetch(ScreenPrefetch::freeplayImages());

    auto bg = std::make_shared<FlxSprite>(0, 0, Paths::image("menuBGBlue"));
    add(bg);

    grpSongs = std::make_shared<FlxTypedGroup<Alphabet>>();
    add(grpSongs);
    for (size_t i = 0; i < songs.size(); ++i) {
        // Rows that start far below the screen build their letters when they near it.
        const double startY = 30 + 70 * static_cast<double>(i);
        auto songText = std::make_shared<Alphabet>(0, startY, songs[i].songName, true, false, startY > 2.0 * FlxG::height);
        songText->isMenuItem = true;
        songText->targetY = static_cast<double>(i);
        grpSongs->add(songText);
        auto icon = std::make_shared<HealthIcon>(songs[i].songCharacter.empty() ? "bf" : songs[i].songCharacter);
        // The icon is given its row to track, so the row has to be built first.
        icon->sprTracker = songText;
        iconArray.push_back(icon);
        add(icon);
    }

    scoreText = std::make_shared<FlxText>(FlxG::width * 0.7, 5, 0, "", 32);
    scoreText->setFormat(Paths::font("vcr.ttf"), 32, FlxColor::WHITE, FlxTextAlign::RIGHT);

    auto scoreBG = std::make_shared<FlxSprite>(scoreText->x - 6, 0);
    scoreBG->makeGraphic(static_cast<int>(FlxG::width * 0.35), 66, FlxColor::BLACK);
    scoreBG->alpha = 0.6;
    add(scoreBG);

    diffText = std::make_shared<FlxText>(scoreText->x, scoreText->y + 36, 0, "", 24);
    diffText->setFont(scoreText->font());
    add(diffText);
    // Built before the backdrop, which takes its position from it, but added after it so that the
    // text is drawn on top.
    add(scoreText);

    // A change of 0 fills in the score, label, highlighting and preview for the first song. Both
    // calls need the rows, icons and diffText to exist already.
    changeSelection(0);
    changeDiff(0);
    MusicBeatState::create();
}

void FreeplayState::update(double elapsed) {
    MusicBeatState::update(elapsed);

    // Fades the preview in from the 0 that changeSelection starts it at; at 0.5 per second it
    // reaches 0.7 after about 1.4 seconds.
    if (FlxG::sound.music && FlxG::sound.music->volume() < 0.7)
        FlxG::sound.music->setVolume(FlxG::sound.music->volume() + 0.5 * FlxG::elapsed);

    lerpScore = static_cast<int>(std::floor(lerpScore + (intendedScore - lerpScore) * 0.4));
    // Without this snap a rising score would stall: a gap of 2 adds 0.8, which floor throws away.
    if (std::abs(lerpScore - intendedScore) <= 10) lerpScore = intendedScore;
    // The text is set only when the number changes, not on each frame.
    if (lerpScore != shownScore) {
        shownScore = lerpScore;
        scoreText->setText("PERSONAL BEST:" + std::to_string(lerpScore));
    }

    Controls& c = controls();
    bool upP = c.UP_P(), downP = c.DOWN_P(), accepted = c.ACCEPT();
    if (upP) {
        changeSongCheck();
        changeSelection(-1);
    }
    if (downP) {
        changeSongCheck();
        changeSelection(1);
    }
    if (c.LEFT_P()) changeDiff(-1);
    if (c.RIGHT_P()) changeDiff(1);
    if (c.BACK()) FlxG::switchState(std::make_shared<MainMenuState>());
    if (accepted) startSong();
}

// Loads the chart first and touches the PlayState statics only once that has worked, so a failure
// leaves them as they were. They are all set before the new PlayState is created.
void FreeplayState::startSong() {
    if (songs.empty()) return;
    const SongMetadata& entry = songs[static_cast<size_t>(curSelected)];
    // The lower-case name serves as the folder and as the base of the chart name, to which
    // formatSong applies the difficulty.
    std::string folder = CoolUtil::toLower(entry.songName);
    std::string chartName = Highscore::formatSong(folder, curDifficulty);
    FLX_TRACE(chartName);
    auto chart = Song::loadFromJson(chartName, folder);
    // A missing chart keeps the menu open.
    if (!chart) {
        FLX_TRACE(entry.songName + " cannot start: " + chart.error());
        FlxG::sound.play(Paths::sound("cancelMenu"));
        return;
    }
    PlayState::SONG = std::make_shared<Song>(std::move(chart.value()));
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = curDifficulty;
    FLX_TRACE(std::to_string(curDifficulty));
    PlayState::storyWeek = entry.week;
    FLX_TRACE("CUR WEEK" + std::to_string(PlayState::storyWeek));
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), false);
}

// Steps past either end wrap round: with 5 songs, -1 becomes 4 and 5 becomes 0. The scroll sound
// plays even when the list is empty.
void FreeplayState::changeSelection(int change) {
    FlxG::sound.play(Paths::sound("scrollMenu"), 0.4);
    if (songs.empty()) return;
    int count = static_cast<int>(songs.size());
    curSelected += change;
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;
    const SongMetadata& entry = songs[static_cast<size_t>(curSelected)];
    intendedScore = Highscore::getScore(entry.songName, curDifficulty);
    // A song without its instrumental previews silence.
    std::string folder = CoolUtil::toLower(entry.songName);
    // Starts at volume 0 and leaves the fade-in to update. The name is checked first because it
    // becomes part of a file path.
    if (PathGuard::isSafeName(folder)) FlxG::sound.playMusic(Paths::inst(entry.songName), 0);
    else FLX_TRACE("no preview for \"" + entry.songName + "\": " + PathGuard::whyUnsafe(folder));

    for (auto& icon : iconArray) icon->alpha = 0.6;
    iconArray[static_cast<size_t>(curSelected)]->alpha = 1;
    int i = 0;
    for (auto& item : grpSongs->members) {
        if (!item) continue;
        // Rows are placed relative to the selection: with song 2 selected, the first four get -2,
        // -1, 0 and 1, and the one at 0 is fully opaque.
        item->targetY = i - curSelected;
        item->setAlpha(item->targetY == 0 ? 1 : 0.6);
        ++i;
    }
}

// Keeps the difficulty at 0 or 1, then refreshes the target score and the label. Going left from 0
// wraps to 1 for ordinary songs but stays at 0 for pack songs; going right from 1 returns to 0 for
// both.
void FreeplayState::changeDiff(int change) {
    if (songs.empty()) return;
    curDifficulty += change;
    const SongMetadata& entry = songs[static_cast<size_t>(curSelected)];
    if (isPackSong(entry.songName)) {
        if (curDifficulty != 1) curDifficulty = 0;
    } else {
        if (curDifficulty < 0) curDifficulty = 1;
        if (curDifficulty > 1) curDifficulty = 0;
    }
    intendedScore = Highscore::getScore(entry.songName, curDifficulty);
    diffText->setText(std::string(content::difficulty(curDifficulty).menuLabel));
}

// A step of 0 changes no valid difficulty; it only applies the range rule and refreshes the score
// and label for the song selected at that moment.
void FreeplayState::changeSongCheck() { changeDiff(0); }
