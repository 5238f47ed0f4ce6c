/*
 * Builds the pause overlay in its constructor, then lets update turn key presses into a move of
 * the selection, a change of the song's offset or a menu action. The entry texts double as
 * commands: carryOut compares the string under curSelected, so a label must read the same in the
 * lists and in carryOut. The offset lives in PlayHandover::current, and the name of a marker file
 * in the song's data folder mirrors it on disk. The first offset change swaps the list for one
 * without "Resume".
 */
#include "PauseSubState.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "Alphabet.h"
#include "Controls.h"
#include "CoolUtil.h"
#include "MainMenuState.h"
#include "ModchartHost.h"
#include "PathGuard.h"
#include "Paths.h"
#include "PlayHandover.h"
#include "ScreenPrefetch.h"
#include "Song.h"
#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "sound/FlxSound.h"
#include "text/FlxText.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "util/Log.h"
#include "util/Std.h"

using namespace flixel;

namespace {

const std::vector<std::string> FULL_MENU = {"Resume", "Restart Song", "Exit to menu"};
// Used once the offset has changed: the play screen reads the marker and generates its notes while
// it is being built, so a new offset calls for a restart.
const std::vector<std::string> MENU_WITHOUT_RESUME = {"Restart Song", "Exit to menu"};

std::string songName() {
    const std::shared_ptr<Song>& chart = PlayHandover::current.SONG;
    // Without a chart the name is empty, which PathGuard refuses, so no marker is touched.
    return chart ? chart->song : std::string();
}

// Renames the marker; when that cannot be done (no marker under the old name, or the file
// system refuses) the new marker is written instead, so the folder still names the offset.
void moveMarker(const std::string& folder, const std::string& oldName, const std::string& newName) {
    namespace fs = std::filesystem;
    const fs::path from = fs::path(folder) / oldName;
    const fs::path to = fs::path(folder) / newName;
    // The error_code overloads report a failure here instead of throwing, so a refused rename
    // falls through to writing the new marker.
    std::error_code ec;
    if (fs::is_regular_file(from, ec)) {
        fs::rename(from, to, ec);
        if (!ec) return;
        FLX_TRACE("Could not rename " + from.string() + " to " + to.string() + ": " + ec.message());
    } else {
        FLX_TRACE("No offset marker " + from.string() + " to rename; creating " + to.string());
    }
    // A marker already under the new name is left alone, since its name is all that counts.
    if (fs::exists(to, ec)) return;
    std::ofstream created(to, std::ios::binary);
    if (!created) FLX_TRACE("Could not create the offset marker " + to.string());
}

} // namespace

// An offset of 5 gives "5.offset" and one of -12.5 gives "-12.5.offset".
std::string PauseSubState::markerName(double offset) { return Std::string(offset) + ".offset"; }

std::string PauseSubState::offsetLine(double offset) {
    return "Additive Offset (Left, Right): " + Std::string(offset) + " - Description - " +
           "Adds value to global offset, per song.";
}

PauseSubState::PauseSubState(double, double) {
    menuItems = FULL_MENU;

    pauseMusic = std::make_shared<FlxSound>();
    pauseMusic->loadEmbedded(Paths::music("breakfast"), true, true);
    pauseMusic->setVolume(0);
    // Starts at a random point in the first half: a length of 60000 gives a start between 0 and
    // 30000.
    pauseMusic->play(false, FlxG::random.int_(0, Std::int_(pauseMusic->length() * 0.5)));
    FlxG::sound.list.add(pauseMusic);

    auto bg = std::make_shared<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, FlxColor::BLACK);
    bg->alpha = 0;
    bg->scrollFactor.set(0, 0);
    add(bg);

    auto levelInfo = std::make_shared<FlxText>(20, 15, 0, songName(), 32);
    levelInfo->scrollFactor.set(0, 0);
    levelInfo->setFormat(Paths::font("vcr.ttf"), 32);
    levelInfo->updateHitbox();
    add(levelInfo);

    // An index with no difficulty name shows nothing rather than a placeholder word.
    auto levelDifficulty = std::make_shared<FlxText>(20, 47, 0, CoolUtil::difficultyString().value_or(""), 32);
    levelDifficulty->scrollFactor.set(0, 0);
    levelDifficulty->setFormat(Paths::font("vcr.ttf"), 32);
    levelDifficulty->updateHitbox();
    add(levelDifficulty);

    // Aligns both texts to the right with a margin of 20, so a text 200 wide on a screen 1280 wide
    // gets x = 1060. The width depends on font and size, so this has to come after setFormat.
    for (auto& text : {levelInfo, levelDifficulty}) {
        text->alpha = 0;
        text->x = FlxG::width - (text->width + 20);
    }

    FlxTween::tween(bg, {{"alpha", 0.6}}, 0.4, {.ease = FlxEase::quartInOut});
    FlxTween::tween(levelInfo, {{"alpha", 1}, {"y", 20}}, 0.4, {.ease = FlxEase::quartInOut, .startDelay = 0.3});
    FlxTween::tween(levelDifficulty, {{"alpha", 1}, {"y", levelDifficulty->y + 5}}, 0.4,
                    {.ease = FlxEase::quartInOut, .startDelay = 0.5});

    grpMenuShit = std::make_shared<FlxTypedGroup<Alphabet>>();
    add(grpMenuShit);

    perSongOffset =
        std::make_shared<FlxText>(5, FlxG::height - 18, 0, offsetLine(PlayHandover::current.songOffset), 12);
    perSongOffset->scrollFactor.set(0, 0);
    perSongOffset->setFormat("VCR OSD Mono", 16, FlxColor::WHITE, "left", FlxTextBorderStyle::OUTLINE, FlxColor::BLACK);
    add(perSongOffset);

    // The rows must exist before changeSelection can give them their distance and alpha.
    buildMenuItems();
    changeSelection(0);

    // Everything draws on the top camera (the play screen's HUD).
    if (!FlxG::cameras.list.empty()) setCameras({FlxG::cameras.list.back()});
}

void PauseSubState::buildMenuItems() {
    for (size_t i = 0; i < menuItems.size(); ++i) {
        // The full menu's rows start at y = 30, 100 and 170. The targetY set below is the distance
        // from the selected row, which changeSelection rewrites on each move.
        auto item = std::make_shared<Alphabet>(0, 30 + 70.0 * static_cast<double>(i), menuItems[i], true, false);
        item->isMenuItem = true;
        item->targetY = static_cast<double>(i);
        grpMenuShit->add(item);
    }
}

void PauseSubState::update(double elapsed) {
    // The volume rises by 0.01 a second, so the fade from silence to one half takes about 50
    // seconds.
    if (pauseMusic && pauseMusic->volume() < 0.5) pauseMusic->setVolume(pauseMusic->volume() + 0.01 * elapsed);

    MusicBeatSubstate::update(elapsed);

    if (!inputArmed) {
        inputArmed = true;
        return;
    }

    const Controls& input = controls();
    const bool upP = input.UP_P();
    const bool downP = input.DOWN_P();
    const bool leftP = input.LEFT_P();
    const bool rightP = input.RIGHT_P();
    const bool accepted = input.ACCEPT();

    // One direction counts per frame, with up before down before left before right.
    if (upP) changeSelection(-1);
    else if (downP) changeSelection(1);
    else if (leftP) changeOffset(-1);
    else if (rightP) changeOffset(1);

    // Tested after the move above, so a frame with both a direction and ACCEPT carries out the
    // newly selected row.
    if (accepted && curSelected >= 0 && curSelected < static_cast<int>(menuItems.size()))
        carryOut(menuItems[static_cast<size_t>(curSelected)]);
}

void PauseSubState::changeOffset(int d) {
    // The old value is kept because the marker on disk can be found by its old name alone.
    const double old = PlayHandover::current.songOffset;
    PlayHandover::current.songOffset = old + d;

    // The folder comes from the chart's song name: only a plain name may become a path.
    const std::string song = CoolUtil::toLower(songName());
    // A refused name stops the file work only; the offset in memory has already changed and the
    // line on screen follows it.
    if (PathGuard::isSafeName(song)) {
        moveMarker("assets/data/" + song + "/", markerName(old), markerName(PlayHandover::current.songOffset));
    } else {
        FLX_TRACE("Offset marker not moved: song name \"" + song + "\" " + PathGuard::whyUnsafe(song));
    }

    perSongOffset->setText(offsetLine(PlayHandover::current.songOffset));

    // Done on the first change; later ones find the short list in place.
    if (!offsetChanged) {
        grpMenuShit->clear();
        menuItems = MENU_WITHOUT_RESUME;
        buildMenuItems();
        // The selected index is kept where it fits: 0 now means "Restart Song", while 2 lies past
        // the two rows and wraps to 0.
        changeSelection(0);
        // The rebuilt rows are new objects and need the top camera given to them again, as in the
        // constructor.
        if (!FlxG::cameras.list.empty()) setCameras({FlxG::cameras.list.back()});
        offsetChanged = true;
    }
}

// Wraps at both ends: with three rows, -1 from row 0 gives row 2 and +1 from row 2 gives row 0. A
// change of 0 just refreshes the rows.
void PauseSubState::changeSelection(int change) {
    curSelected += change;
    if (curSelected < 0) curSelected = static_cast<int>(menuItems.size()) - 1;
    if (curSelected >= static_cast<int>(menuItems.size())) curSelected = 0;

    int i = 0;
    for (auto& item : grpMenuShit->members) {
        // Empty slots are skipped without counting, so that i keeps step with menuItems.
        if (!item) continue;
        item->targetY = i - curSelected;
        item->setAlpha(item->targetY == 0 ? 1 : 0.6);
        ++i;
    }
}

void PauseSubState::carryOut(const std::string& entry) {
    if (entry == "Resume") {
        close();
    } else if (entry == "Restart Song") {
        // The script state is held in the static hand-over, not in the play screen, so it has to
        // be closed before that screen is replaced.
        ModchartHost::close();
        FlxG::resetState();
    } else if (entry == "Exit to menu") {
        // The flag is static and would otherwise put the next song into replay mode.
        PlayHandover::current.loadRep = false;
        ModchartHost::close();
        ScreenPrefetch::prefetch(ScreenPrefetch::mainMenuImages());
        FlxG::switchState(std::make_shared<MainMenuState>());
    }
}

void PauseSubState::destroy() {
    // The music was added to the global sound list, not to this overlay's members, so it is ended
    // here by hand.
    if (pauseMusic) pauseMusic->destroy();
    MusicBeatSubstate::destroy();
}
