/*
 * Runs the story menu: it lists the weeks, shows the tracks, characters and score of the chosen
 * one, and starts its first song. create builds the sprites in drawing order, and update then
 * reads the controls and passes them to changeWeek, changeDifficulty or selectWeek. curWeek and
 * curDifficulty are the shared state; the texts, pictures and intendedScore are refreshed from
 * them. selectWeek hands the choice to PlayState through its static fields and switches screens a
 * second later.
 */
#include "StoryMenuState.h"

#include <cmath>
#include <cstdlib>

#include "Controls.h"
#include "CoolUtil.h"
#include "DiscordClient.h"
#include "Highscore.h"
#include "LoadingState.h"
#include "MainMenuState.h"
#include "MenuCharacter.h"
#include "MenuItem.h"
#include "Paths.h"
#include "PlayState.h"
#include "ScreenPrefetch.h"
#include "Song.h"
#include "Weeks.h"
#include "app/FlxG.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"
#include "tween/FlxTween.h"
#include "util/FlxTimer.h"
#include "util/Log.h"

using namespace flixel;

std::vector<bool> StoryMenuState::weekUnlocked = {true, true};

bool StoryMenuState::isUnlocked(int week) {
    // The range check comes first, so a negative week or one past the end counts as locked and the
    // vector is not indexed with it.
    return week >= 0 && week < static_cast<int>(weekUnlocked.size()) && weekUnlocked[static_cast<size_t>(week)];
}

std::string StoryMenuState::difficultySuffix(int difficulty) { return std::string(content::difficulty(difficulty).suffix); }

// One inner list per week, in table order, so the index matches curWeek. A week without songs
// still gets an empty list, which keeps later weeks at their index.
std::vector<std::vector<std::string>> StoryMenuState::songsOfWeeks() {
    std::vector<std::vector<std::string>> songs;
    for (const content::Week& week : content::weeks()) {
        std::vector<std::string>& names = songs.emplace_back();
        for (const content::WeekSong& song : week.songs) names.emplace_back(song.name);
    }
    return songs;
}

std::vector<std::vector<std::string>> StoryMenuState::charactersOfWeeks() {
    std::vector<std::vector<std::string>> characters;
    for (const content::Week& week : content::weeks())
        characters.emplace_back(week.characters.begin(), week.characters.end());
    return characters;
}

std::vector<std::string> StoryMenuState::namesOfWeeks() {
    std::vector<std::string> names;
    for (const content::Week& week : content::weeks()) names.emplace_back(week.title);
    return names;
}

void StoryMenuState::showDifficulty(double offsetX) {
    const std::string_view picture = content::difficulty(curDifficulty).menuAnimation;
    // A difficulty without a picture leaves the previous animation and offset on screen.
    if (picture.empty()) return;
    sprDifficulty->animation.play(std::string(picture));
    sprDifficulty->offset.x = offsetX;
}

void StoryMenuState::create() {
    ScreenPrefetch::prefetch(ScreenPrefetch::storyMenuImages());
    DiscordClient::changePresence("In the Story Mode Menu", std::nullopt);
    // Music that is already playing carries on without a restart.
    if (FlxG::sound.music && !FlxG::sound.music->playing()) FlxG::sound.playMusic(Paths::music("freakyMenu"));
    persistentUpdate = persistentDraw = true;

    scoreText = std::make_shared<FlxText>(10, 10, 0, "SCORE: 49324858", 36);
    scoreText->setFormat("VCR OSD Mono", 32);

    txtWeekTitle = std::make_shared<FlxText>(FlxG::width * 0.7, 10, 0, "", 32);
    txtWeekTitle->setFormat("VCR OSD Mono", 32, 0xFFFFFFFF, FlxTextAlign::RIGHT);
    txtWeekTitle->alpha = 0.7;

    auto uiTex = Paths::getSparrowAtlas("campaign_menu_UI_assets");
    // Built early because the week list is placed below it, but added much later so that it covers
    // items scrolling up behind it.
    auto yellowBG = std::make_shared<FlxSprite>(0, 56);
    yellowBG->makeGraphic(FlxG::width, 400, 0xFFF9CF51);

    grpWeekText = std::make_shared<FlxTypedGroup<MenuItem>>();
    add(grpWeekText);
    auto blackBarThingie = std::make_shared<FlxSprite>(0, 0);
    blackBarThingie->makeGraphic(FlxG::width, 56, FlxColor::BLACK);
    add(blackBarThingie);
    grpWeekCharacters = std::make_shared<FlxTypedGroup<MenuCharacter>>();
    grpLocks = std::make_shared<FlxTypedGroup<FlxSprite>>();
    add(grpLocks);
    FLX_TRACE("Line 70");

    for (size_t i = 0; i < weekData.size(); ++i) {
        auto weekThing = std::make_shared<MenuItem>(0, yellowBG->y + yellowBG->height + 10, static_cast<int>(i));
        // The first item stands at 56 + 400 + 10 = 466. With items 100 high, the third starts at
        // 466 + 2 * 120 = 706.
        weekThing->y += (weekThing->height + 20) * static_cast<double>(i);
        weekThing->targetY = static_cast<double>(i);
        grpWeekText->add(weekThing);
        weekThing->screenCenter(FlxAxes::X);
        weekThing->antialiasing = true;
        weekThing->week->antialiasing = true;
        weekThing->sync();
        if (!isUnlocked(static_cast<int>(i))) {
            auto lock = std::make_shared<FlxSprite>(weekThing->width + 10 + weekThing->x);
            lock->setFrames(uiTex);
            lock->animation.addByPrefix("lock", "lock");
            lock->animation.play("lock");
            // The ID ties the lock to its week, so update can find the item whose height it
            // follows.
            lock->ID = static_cast<int>(i);
            lock->antialiasing = true;
            grpLocks->add(lock);
        }
    }

    FLX_TRACE("Line 96");
    // The order fixes the roles: updateText fills slots 0 to 2 from the week's characters, and
    // selectWeek plays the confirm animation on slot 1.
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(0, 100, 0.5, false));
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(450, 25, 0.9, true));
    grpWeekCharacters->add(std::make_shared<MenuCharacter>(850, 100, 0.5, true));

    difficultySelectors = std::make_shared<FlxGroup>();
    add(difficultySelectors);
    FLX_TRACE("Line 124");

    // The arrows are placed from the first week item, so the week table must have at least one
    // entry.
    const auto& first = grpWeekText->members[0];
    leftArrow = std::make_shared<FlxSprite>(first->x + first->width + 10, first->y + 10);
    leftArrow->setFrames(uiTex);
    leftArrow->animation.addByPrefix("idle", "arrow left");
    leftArrow->animation.addByPrefix("press", "arrow push left");
    leftArrow->animation.play("idle");
    difficultySelectors->add(leftArrow);

    sprDifficulty = std::make_shared<FlxSprite>(leftArrow->x + 130, leftArrow->y);
    sprDifficulty->setFrames(uiTex);
    sprDifficulty->animation.addByPrefix("easy", "EASY");
    sprDifficulty->animation.addByPrefix("normal", "NORMAL");
    sprDifficulty->animation.addByPrefix("hard", "HARD");
    sprDifficulty->animation.addByPrefix("alt", "ALT");
    sprDifficulty->animation.play("easy");
    // Replaces the starting picture with that of curDifficulty. It needs leftArrow and
    // sprDifficulty to exist, as it places one from the other.
    changeDifficulty(0);
    difficultySelectors->add(sprDifficulty);

    rightArrow = std::make_shared<FlxSprite>(sprDifficulty->x + sprDifficulty->width + 50, leftArrow->y);
    rightArrow->setFrames(uiTex);
    rightArrow->animation.addByPrefix("idle", "arrow right", 24, false);
    rightArrow->animation.addByPrefix("press", "arrow push right", 24, false);
    rightArrow->animation.play("idle");
    difficultySelectors->add(rightArrow);
    FLX_TRACE("Difficulty Displayed");

    // Added after the week items and the arrows, so the panel is drawn over them; the characters
    // follow so that they stand on top of it.
    add(yellowBG);
    add(grpWeekCharacters);

    txtTracklist = std::make_shared<FlxText>(FlxG::width * 0.05, yellowBG->x + yellowBG->height + 100, 0, "Tracks", 32);
    txtTracklist->setAlignment(FlxTextAlign::CENTER);
    txtTracklist->setFont(Paths::font("vcr.ttf"));
    txtTracklist->color = 0xFFE55777;
    add(txtTracklist);
    add(scoreText);
    add(txtWeekTitle);

    updateText();
    FLX_TRACE("Difficulty Changed");
    MusicBeatState::create();
}

void StoryMenuState::update(double elapsed) {
    // The glide alone would stop one short of a rising score.
    double next = lerpScore + (intendedScore - lerpScore) * 0.5;
    lerpScore = std::abs(intendedScore - next) < 1 ? intendedScore : static_cast<int>(std::floor(next));
    // The text is rebuilt only when the number changes. shownScore starts at -1, so a score of 0
    // is also written on the first update.
    if (lerpScore != shownScore) {
        shownScore = lerpScore;
        scoreText->setText("WEEK SCORE:" + std::to_string(lerpScore));
    }
    if (curWeek != shownWeek) {
        shownWeek = curWeek;
        txtWeekTitle->setText(CoolUtil::toUpper(weekNames[static_cast<size_t>(curWeek)]));
    }
    // Placed from its current width, which keeps the right edge 10 pixels from the screen's side
    // whatever the title's length.
    txtWeekTitle->x = FlxG::width - (txtWeekTitle->width + 10);

    difficultySelectors->visible = isUnlocked(curWeek);
    for (auto& lock : grpLocks->members) {
        if (!lock || lock->ID < 0 || lock->ID >= static_cast<int>(grpWeekText->members.size())) continue;
        // The week items move while the list scrolls, so each lock copies its item's height on
        // every update.
        lock->y = grpWeekText->members[static_cast<size_t>(lock->ID)]->y;
    }

    Controls& c = controls();
    if (!movedBack) {
        if (!selectedWeek) {
            if (c.UP_P()) {
                changeWeek(-1);
                changeWeekCheck();
            }
            if (c.DOWN_P()) {
                changeWeek(1);
                changeWeekCheck();
            }
            rightArrow->animation.play(c.RIGHT() ? "press" : "idle");
            leftArrow->animation.play(c.LEFT() ? "press" : "idle");
            if (c.RIGHT_P()) changeDifficulty(1);
            if (c.LEFT_P()) changeDifficulty(-1);
        }
        if (c.ACCEPT()) selectWeek();
    }
    // Checked after accept: a week that starts in this same update has already set selectedWeek,
    // so back cannot leave the menu while the start timer runs.
    if (c.BACK() && !movedBack && !selectedWeek) {
        FlxG::sound.play(Paths::sound("cancelMenu"));
        movedBack = true;
        FlxG::switchState(std::make_shared<MainMenuState>());
    }

    MusicBeatState::update(elapsed);
}

// Steps by one and wraps: with two weeks, up from week 0 gives week 1, and down from week 1 gives
// week 0. It ends in updateText, so tracks, characters and score follow the new week.
void StoryMenuState::changeWeek(int change) {
    int count = static_cast<int>(weekData.size());
    curWeek += change;
    if (curWeek >= count) curWeek = 0;
    if (curWeek < 0) curWeek = count - 1;
    int i = 0;
    for (auto& item : grpWeekText->members) {
        if (!item) continue;
        // The distance from the selection: with week 1 chosen, the items get -1, 0, 1. Only the
        // item at 0 is fully opaque, and only if its week is unlocked.
        item->targetY = i - curWeek;
        item->setAlpha(item->targetY == 0 && isUnlocked(curWeek) ? 1 : 0.6);
        ++i;
    }
    FlxG::sound.play(Paths::sound("scrollMenu"));
    updateText();
}

// Reads the new curWeek, so it is called after changeWeek.
void StoryMenuState::changeWeekCheck() {
    if (curWeek == 1) {
        if (curDifficulty < 2) curDifficulty = 3;
        if (curDifficulty > 3) curDifficulty = 2;
    } else {
        if (curDifficulty < 0) {
            curDifficulty = 3;
            return;
        }
        if (curDifficulty > 3) curDifficulty = 0;
    }
    showDifficulty(curDifficulty == 1 ? 70 : 20);
}

// Outside week index 1 the choice toggles between 0 and 1: one step up from 1 gives 2, which
// becomes 0, and one step down from 0 gives -1, which becomes 1. In week index 1 a value other
// than 1 becomes 0, so left from 0 stays there. A change of 0 just refreshes the picture and
// score.
void StoryMenuState::changeDifficulty(int change) {
    curDifficulty += change;
    if (curWeek == 1) {
        if (curDifficulty != 1) curDifficulty = 0;
    } else {
        if (curDifficulty < 0) curDifficulty = 1;
        if (curDifficulty > 1) curDifficulty = 0;
    }
    sprDifficulty->offset.x = 0;
    showDifficulty(20);
    sprDifficulty->alpha = 0;
    // The picture starts 15 pixels above the arrow, invisible, and drops to 15 below it while
    // fading in.
    sprDifficulty->y = leftArrow->y - 15;
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
    FlxTween::tween(sprDifficulty, {{"y", leftArrow->y + 15}, {"alpha", 1}}, 0.07);
}

void StoryMenuState::selectWeek() {
    if (!isUnlocked(curWeek)) return;
    const auto& songs = weekData[static_cast<size_t>(curWeek)];
    if (songs.empty()) return;
    std::string first = CoolUtil::toLower(songs.front());
    // The chart is loaded before PlayState or the menu's flags are touched, so a failure changes
    // nothing and another week can be picked. The lower-cased song name is the folder, and with
    // the difficulty suffix also the file name.
    auto chart = Song::loadFromJson(first + difficultySuffix(curDifficulty), first);
    // A missing chart keeps the menu open.
    if (!chart) {
        FLX_TRACE("week " + std::to_string(curWeek) + " cannot start: " + chart.error());
        FlxG::sound.play(Paths::sound("cancelMenu"));
        return;
    }
    // The sound, the flashing and the confirm pose are played once per menu visit.
    if (!stopspamming) {
        FlxG::sound.play(Paths::sound("confirmMenu"));
        grpWeekText->members[static_cast<size_t>(curWeek)]->startFlashing();
        grpWeekCharacters->members[1]->animation.play("bfConfirm");
        stopspamming = true;
    }
    PlayState::storyPlaylist = songs;
    PlayState::isStoryMode = true;
    selectedWeek = true;
    PlayState::storyDifficulty = curDifficulty;
    // Set before the prefetch below, which reads the song through this pointer. The chart is moved
    // out, so it must not be used afterwards.
    PlayState::SONG = std::make_shared<Song>(std::move(chart.value()));
    PlayState::storyWeek = curWeek;
    PlayState::campaignScore = 0;
    // The song's stage and characters are decoded during the second before it starts.
    ScreenPrefetch::prefetch(ScreenPrefetch::songImages(*PlayState::SONG, curWeek));
    FlxTimer::create()->start(1, [](FlxTimer&) {
        LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), true);
    });
}

std::string StoryMenuState::trackListText(int week) const {
    // Songs "A" and "B" give the heading, a blank line, A and B on their own lines and a closing
    // line break, all in upper case.
    std::string text = "Tracks\n";
    for (const auto& song : weekData[static_cast<size_t>(week)]) text += "\n" + song;
    text += "\n";
    return CoolUtil::toUpper(text);
}

void StoryMenuState::updateText() {
    const auto& chars = weekCharacters[static_cast<size_t>(curWeek)];
    // A week with fewer than three characters gives the remaining slots an empty name, so nobody
    // from the previous week is left standing.
    for (size_t k = 0; k < 3 && k < grpWeekCharacters->members.size(); ++k)
        grpWeekCharacters->members[k]->setCharacter(k < chars.size() ? chars[k] : "");
    txtTracklist->setText(trackListText(curWeek));
    // Centred again after each text change because the width differs, then moved left by 35% of
    // the screen, which puts the middle at 15%: 192 on a screen 1280 wide.
    txtTracklist->screenCenter(FlxAxes::X);
    txtTracklist->x -= FlxG::width * 0.35;
    intendedScore = Highscore::getWeekScore(curWeek, curDifficulty);
}
