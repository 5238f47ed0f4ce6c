#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MusicBeatState.h"
#include "display/FlxTypedGroup.h"

namespace flixel {
class FlxSprite;
class FlxText;
}
class MenuItem;
class MenuCharacter;

// The story-week menu: pick a week (up/down) and its difficulty (left/right), accept starts
// the week's first song a second later, back returns to the main menu.
class StoryMenuState : public MusicBeatState {
public:
    // Week i may be played when entry i is true; an index past the end is locked.
    static std::vector<bool> weekUnlocked;
    static bool isUnlocked(int week);
    // The chart and score suffix of a difficulty index.
    static std::string difficultySuffix(int difficulty);

    using MusicBeatState::MusicBeatState;

    // The week table's songs, menu characters and names.
    std::vector<std::vector<std::string>> weekData = songsOfWeeks();
    std::vector<std::vector<std::string>> weekCharacters = charactersOfWeeks();
    std::vector<std::string> weekNames = namesOfWeeks();

    int curWeek = 0;
    // 0 hard, 1 alt; 2 and 3 have no image and no chart suffix.
    int curDifficulty = 1;

    std::shared_ptr<flixel::FlxText> scoreText;
    std::shared_ptr<flixel::FlxText> txtWeekTitle;
    std::shared_ptr<flixel::FlxText> txtTracklist;
    std::shared_ptr<flixel::FlxTypedGroup<MenuItem>> grpWeekText;
    std::shared_ptr<flixel::FlxTypedGroup<MenuCharacter>> grpWeekCharacters;
    std::shared_ptr<flixel::FlxTypedGroup<flixel::FlxSprite>> grpLocks;
    std::shared_ptr<flixel::FlxGroup> difficultySelectors;
    std::shared_ptr<flixel::FlxSprite> sprDifficulty;
    std::shared_ptr<flixel::FlxSprite> leftArrow;
    std::shared_ptr<flixel::FlxSprite> rightArrow;

    bool movedBack = false;
    bool selectedWeek = false;
    bool stopspamming = false;
    int lerpScore = 0;
    int intendedScore = 0;

    void create() override;
    void update(double elapsed) override;
    void changeWeek(int change = 0);
    void changeWeekCheck();
    void changeDifficulty(int change = 0);
    void selectWeek();
    void updateText();

    // The track list text of a week.
    std::string trackListText(int week) const;

private:
    static std::vector<std::vector<std::string>> songsOfWeeks();
    static std::vector<std::vector<std::string>> charactersOfWeeks();
    static std::vector<std::string> namesOfWeeks();
    // Shows a difficulty's picture, when it has one, at this x offset.
    void showDifficulty(double offsetX);

    int shownScore = -1;
    int shownWeek = -1;
};
