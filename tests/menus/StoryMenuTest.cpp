/*
 * Drives the week menu by key presses and reads its public fields back: chosen week and
 * difficulty, shown score, character slots, locks, and the static play settings it fills when a
 * week starts. Charts are compared with the same file loaded directly. Tests that need other locks
 * or songs set them before the menu becomes the current screen. The last tests update row and
 * character sprites by hand, outside the menu, to pin their motion, flicker and offsets.
 */
#include "MenuTestSupport.h"

#include "MenuCharacter.h"
#include "MenuItem.h"
#include "Song.h"
#include "display/FlxSprite.h"
#include "text/FlxText.h"

using namespace flixel;
using namespace menus_test;

namespace {

using StoryMenuTest = MenuTest;

TEST_F(StoryMenuTest, WeekTable) {
    // Construction alone fills the tables; the menu is never made the current screen here.
    StoryMenuState menu;
    ASSERT_EQ(menu.weekData.size(), 2u);
    EXPECT_EQ(menu.weekData[0], (std::vector<std::string>{"Cobblewick", "Hollowmere", "Quillbrand", "Emberlock"}));
    EXPECT_EQ(menu.weekData[1], (std::vector<std::string>{"Brackenfell"}));
    EXPECT_EQ(menu.weekCharacters[0], (std::vector<std::string>{"quorl", "bf", "gf"}));
    EXPECT_EQ(menu.weekCharacters[1], (std::vector<std::string>{"", "bf", "gf"}));
    EXPECT_EQ(menu.weekNames, (std::vector<std::string>{"Cinderhall HD", "Bonus"}));
    EXPECT_EQ(menu.trackListText(0), "TRACKS\n\nCOBBLEWICK\nHOLLOWMERE\nQUILLBRAND\nEMBERLOCK\n");
    EXPECT_EQ(menu.trackListText(1), "TRACKS\n\nBRACKENFELL\n");
    EXPECT_EQ(StoryMenuState::weekUnlocked, (std::vector<bool>{true, true}));
    EXPECT_FALSE(StoryMenuState::isUnlocked(2)) << "past the end is locked";
    EXPECT_FALSE(StoryMenuState::isUnlocked(-1));
}

TEST_F(StoryMenuTest, DifficultySuffixes) {
    // Only 0 and 1 of these have a suffix. The others, 3 and the negative one included, give the
    // empty string and so name the plain chart.
    const std::pair<int, const char*> cases[] = {{0, "-hard"}, {1, "-alt"}, {2, ""}, {3, ""}, {-1, ""}};
    for (auto [d, suffix] : cases) EXPECT_EQ(StoryMenuState::difficultySuffix(d), suffix) << d;
}

TEST_F(StoryMenuTest, OpensOnWeekZeroAlt) {
    auto& menu = startOn<StoryMenuState>();
    step(2);
    EXPECT_EQ(menu.curWeek, 0);
    EXPECT_EQ(menu.curDifficulty, 1);
    EXPECT_EQ(menu.sprDifficulty->animation.name(), "alt");
    EXPECT_EQ(menu.sprDifficulty->offset.x, 20);
    EXPECT_EQ(menu.scoreText->text(), "WEEK SCORE:0");
    EXPECT_EQ(menu.txtWeekTitle->text(), "CINDERHALL HD");
    EXPECT_EQ(menu.txtWeekTitle->x, FlxG::width - (menu.txtWeekTitle->width + 10));
    EXPECT_EQ(menu.grpLocks->members.size(), 0u);
    // Characters of week 0: quorl (left, not mirrored), bf and gf (both unmirrored on flipped slots).
    auto& chars = menu.grpWeekCharacters->members;
    EXPECT_EQ(chars[0]->animation.name(), "quorl");
    EXPECT_FALSE(chars[0]->flipX);
    EXPECT_EQ(chars[1]->animation.name(), "bf");
    EXPECT_FALSE(chars[1]->flipX);
    EXPECT_FALSE(chars[2]->flipX);
}

TEST_F(StoryMenuTest, WeekAndDifficultyKeys) {
    auto& menu = startOn<StoryMenuState>();
    step();
    struct Step {
        FlxKey key;
        int week, difficulty;
        const char* image;
        double offsetX;
    };
    // The rows form one run: each starts from the week, difficulty and offset the row above left,
    // so they cannot be reordered. The offset shows it best: UP with difficulty 1 sets 70, the
    // next two week changes end on difficulty 3 and leave it, and RIGHT to hard brings back 20.
    const Step steps[] = {
        {FlxKey::LEFT, 0, 0, "hard", 20},
        {FlxKey::LEFT, 0, 1, "alt", 20},   // week 0 wraps 0 <-> 1
        {FlxKey::DOWN, 1, 3, "alt", 20},   // week 1 takes 3; the image stays
        {FlxKey::RIGHT, 1, 0, "hard", 20}, // every value but 1 becomes 0
        {FlxKey::LEFT, 1, 0, "hard", 20},  // left on hard stays
        {FlxKey::RIGHT, 1, 1, "alt", 20},
        {FlxKey::UP, 0, 1, "alt", 70},     // a week change with 1 shows alt at 70
        {FlxKey::DOWN, 1, 3, "alt", 70},
        {FlxKey::UP, 0, 3, "alt", 70},     // 3 is kept in week 0
        {FlxKey::RIGHT, 0, 0, "hard", 20},
    };
    for (const auto& s : steps) {
        tap(s.key);
        SCOPED_TRACE(static_cast<int>(s.key));
        EXPECT_EQ(menu.curWeek, s.week);
        EXPECT_EQ(menu.curDifficulty, s.difficulty);
        EXPECT_EQ(menu.sprDifficulty->animation.name(), s.image);
        EXPECT_EQ(menu.sprDifficulty->offset.x, s.offsetX);
    }
    // Week 1 hides the left character and lists its one song.
    tap(FlxKey::DOWN);
    // The first character name of week 1 is empty, which hides the slot.
    EXPECT_FALSE(menu.grpWeekCharacters->members[0]->visible);
    EXPECT_EQ(menu.txtTracklist->text(), "TRACKS\n\nBRACKENFELL\n");
    // A row's target is its index minus the selected week: 1 - 1 = 0 for the chosen one, 0 - 1 =
    // -1 for the one above.
    EXPECT_EQ(menu.grpWeekText->members[1]->targetY, 0);
    EXPECT_EQ(menu.grpWeekText->members[0]->targetY, -1);
    EXPECT_DOUBLE_EQ(menu.grpWeekText->members[0]->alpha, 0.6);
}

TEST_F(StoryMenuTest, ScoreGlidesAllTheWayUp) {
    bindSave();
    // The menu opens on week 0 with difficulty 1, whose suffix makes this the key it looks up.
    Highscore::setScore("week0-alt", 101);
    auto& menu = startOn<StoryMenuState>();
    step(30);
    EXPECT_EQ(menu.intendedScore, 101);
    // Whole numbers that move by a share of the gap can stall just short of the target, so the
    // exact value is asked for.
    EXPECT_EQ(menu.lerpScore, 101);
    EXPECT_EQ(menu.scoreText->text(), "WEEK SCORE:101");
}

TEST_F(StoryMenuTest, AcceptStartsTheWeekOneSecondLater) {
    auto& menu = startOn<StoryMenuState>();
    step();
    tap(FlxKey::LEFT); // hard
    tap(FlxKey::ENTER);
    EXPECT_TRUE(menu.selectedWeek);
    EXPECT_TRUE(menu.grpWeekText->members[0]->isFlashing);
    EXPECT_EQ(menu.grpWeekCharacters->members[1]->animation.name(), "bfConfirm");
    EXPECT_TRUE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 0);
    EXPECT_EQ(PlayState::storyWeek, 0);
    EXPECT_EQ(PlayState::campaignScore, 0);
    EXPECT_EQ(PlayState::storyPlaylist, menu.weekData[0]);
    ASSERT_NE(PlayState::SONG, nullptr);
    // The chart name is the lower-case song name plus the suffix of difficulty 0.
    auto expected = Song::loadFromJson("cobblewick-hard", "cobblewick");
    ASSERT_TRUE(expected.ok()) << expected.error();
    EXPECT_EQ(PlayState::SONG->song, expected->song);
    EXPECT_EQ(PlayState::SONG->notes.size(), expected->notes.size());

    // Back within the second is ignored; up and down too.
    tap(FlxKey::ESCAPE);
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu.curWeek, 0);
    ASSERT_TRUE(waitFor<PlayState>(3));
    EXPECT_EQ(Paths::currentLevel, "week0");
    EXPECT_FALSE(FlxG::sound.music && FlxG::sound.music->playing()) << "the week stops the menu music";
}

TEST_F(StoryMenuTest, BonusWeekLoadsItsUnsuffixedChart) {
    startOn<StoryMenuState>();
    step();
    tap(FlxKey::DOWN);
    tap(FlxKey::ENTER);
    EXPECT_EQ(PlayState::storyDifficulty, 3);
    EXPECT_EQ(PlayState::storyWeek, 1);
    ASSERT_NE(PlayState::SONG, nullptr);
    // Entering week 1 turned difficulty 1 into 3, and 3 has an empty suffix, so both names are the
    // same.
    auto expected = Song::loadFromJson("brackenfell", "brackenfell");
    ASSERT_TRUE(expected.ok()) << expected.error();
    EXPECT_EQ(PlayState::SONG->notes.size(), expected->notes.size());
}

TEST_F(StoryMenuTest, MissingChartKeepsTheMenu) {
    LogCapture log;
    auto& menu = startOn<StoryMenuState>([] {
        auto m = std::make_shared<StoryMenuState>();
        m->weekData[0] = {"Nosuchsong"};
        return m;
    });
    step();
    tap(FlxKey::ENTER);
    // After a started week the menu ignores up and down, so a failed load has to leave these flags
    // clear for the DOWN below to work.
    EXPECT_FALSE(menu.selectedWeek);
    EXPECT_FALSE(menu.stopspamming);
    EXPECT_EQ(PlayState::SONG, nullptr);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(log.count("cannot start"), 1);
    // Longer than the one-second start delay, so a start that was scheduled anyway would show up.
    seconds(1.5);
    EXPECT_NE(currentOrNull<StoryMenuState>(), nullptr);
    // Still usable.
    tap(FlxKey::DOWN);
    EXPECT_EQ(menu.curWeek, 1);
}

TEST_F(StoryMenuTest, LockedWeek) {
    StoryMenuState::weekUnlocked = {true, false};
    auto& menu = startOn<StoryMenuState>();
    step();
    ASSERT_EQ(menu.grpLocks->members.size(), 1u);
    EXPECT_EQ(menu.grpLocks->members[0]->ID, 1);
    tap(FlxKey::DOWN);
    EXPECT_FALSE(menu.difficultySelectors->visible);
    // Dimmed though it is the selected row, because the week is locked.
    EXPECT_DOUBLE_EQ(menu.grpWeekText->members[1]->alpha, 0.6);
    step(300);
    EXPECT_NEAR(menu.grpLocks->members[0]->y, menu.grpWeekText->members[1]->y, 0.01) << "the lock follows its week";
    tap(FlxKey::ENTER);
    EXPECT_FALSE(menu.selectedWeek);
    EXPECT_EQ(PlayState::SONG, nullptr);
}

TEST_F(StoryMenuTest, BackReturnsToTheMainMenu) {
    // Held here: the switch to the main menu frees the screen within the tap.
    auto menu = std::static_pointer_cast<StoryMenuState>(startOn<StoryMenuState>().shared_from_this());
    step();
    tap(FlxKey::ESCAPE);
    EXPECT_TRUE(menu->movedBack);
    EXPECT_TRUE(waitFor<MainMenuState>(2));
}

// --- week-menu sprites ---

TEST_F(StoryMenuTest, MenuItemSettlesAndFlashes) {
    startOn<FlxState>();
    // Set by hand, because no game step runs between the direct updates below.
    FlxG::elapsed = 1.0 / 120;
    for (double row : {0.0, 1.0, -1.0}) {
        MenuItem item(0, 0, 0);
        item.targetY = row;
        for (int i = 0; i < 400; ++i) item.update(FRAME);
        EXPECT_NEAR(item.y, MenuItem::restingY(row), 1e-6);
    }
    // The loop compares rows with the same function that gives their target; this fixes one real
    // position.
    EXPECT_EQ(MenuItem::restingY(1), 600);

    MenuItem item(0, 0, 1);
    EXPECT_EQ(item.fakeFramerate, 12);
    item.update(FRAME);
    EXPECT_EQ(item.week->color.value, FlxColor::WHITE) << "white before flashing";
    item.startFlashing();
    std::string pattern;
    // The colour follows the count's remainder by 12: white below 6, cyan from 6 to 11. Counts 12
    // to 17 are therefore white again, and 24 ends the pattern on white.
    for (int i = 0; i < 24; ++i) {
        item.update(FRAME);
        pattern += item.week->color.value == MenuItem::FLASH_COLOR ? 'c' : 'w';
    }
    // Counts 1..24: cyan on 6..11 and 18..23 of every 12.
    EXPECT_EQ(pattern, "wwwwwccccccwwwwwwccccccw");
}

TEST_F(StoryMenuTest, MenuItemSurvivesBadFrameTimesAndCaps) {
    startOn<FlxState>();
    FlxG::elapsed = 0.5;
    Settings::fpsCap.set(0);
    MenuItem item(0, 0, 0);
    // The flicker cycle must keep at least one update, whatever the frame time and cap.
    EXPECT_GE(item.fakeFramerate, 1);
    item.startFlashing();
    for (int i = 0; i < 5; ++i) item.update(FRAME);
    EXPECT_TRUE(std::isfinite(item.y));
}

TEST_F(StoryMenuTest, MenuCharacterSettings) {
    startOn<FlxState>();
    struct Case {
        const char* id;
        bool slotFlipped;
        bool flipX;
        double offX, offY;
    };
    // The slot's flag alone does not decide the mirroring. bf and dad both sit in flipped slots
    // and only dad ends mirrored; quorl and pico sit in plain ones and only pico does.
    const Case cases[] = {
        {"quorl", false, false, 0, 70}, {"bf", true, false, 0, -20}, {"gf", true, false, 50, 80},
        {"pico", false, true, 0, 0},    {"dad", true, true, -15, 130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        MenuCharacter m(0, 0, 0.5, c.slotFlipped);
        double width = m.width;
        m.setCharacter(c.id);
        EXPECT_TRUE(m.visible);
        EXPECT_EQ(m.animation.name(), c.id);
        EXPECT_EQ(m.flipX, c.flipX);
        EXPECT_EQ(m.offset.x, c.offX);
        EXPECT_EQ(m.offset.y, c.offY);
        EXPECT_EQ(m.width, width) << "the hitbox is not refreshed";
    }

    MenuCharacter slot(0, 0, 0.9, true);
    slot.setCharacter("gf");
    FlxPoint scale = slot.scale;
    // An empty id only hides the slot. Animation, offset and scale stay those of gf.
    slot.setCharacter("");
    EXPECT_FALSE(slot.visible);
    EXPECT_EQ(slot.animation.name(), "gf");
    EXPECT_EQ(slot.offset.x, 50);
    EXPECT_EQ(slot.scale.x, scale.x);

    slot.setCharacter("nobody");
    EXPECT_FALSE(slot.visible) << "an id without settings hides the slot";
}

} // namespace
