/*
 * Holds the prefetch lists to what the screens really load. Each test empties the bitmap cache and
 * the decode pool, enters a screen, lets it run until its art has been shown, and then looks up
 * the listed ids. An id passes when it is cached, is not a placeholder and has left the pool. The
 * last test also looks while a song plays, when images for the next one may still wait in the
 * pool.
 */
#include "MenuTestSupport.h"

#include <algorithm>

#include "CoolUtil.h"
#include "FreeplayState.h"
#include "LoadingState.h"
#include "ScreenPrefetch.h"
#include "Song.h"
#include "Weeks.h"

using namespace flixel;
using namespace menus_test;

namespace {

class ScreenPrefetchTest : public MenuTest {
protected:
    // Every id of the list was loaded by the screen (none decoded in vain) and handed over.
    static void expectAllUsed(const std::vector<std::string>& ids) {
        // An empty list would pass the loop without a single check. A failed assertion leaves only
        // this helper, so the calling test goes on with its next case.
        ASSERT_FALSE(ids.empty());
        for (const std::string& id : ids) {
            EXPECT_TRUE(FlxG::bitmap.checkCache(id)) << id << " was prefetched but the screen never loaded it";
            EXPECT_FALSE(FlxG::bitmap.get(id) && FlxG::bitmap.get(id)->isPlaceholder) << id << " is not in the tree";
            EXPECT_FALSE(FlxG::bitmap.decodePool().has(id)) << id << " was left in the decode pool";
        }
    }
    static void coldCaches() {
        // Both stores have to go. A picture left by the screen before would satisfy the lookup
        // although the new screen never loaded it.
        FlxG::bitmap.decodePool().clear();
        FlxG::bitmap.clearCache(true);
    }
};

TEST_F(ScreenPrefetchTest, EveryMenuLoadsWhatItsListPrefetches) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<FlxState>()> make;
        std::function<std::vector<std::string>()> list;
        // Long enough for the title's intro to show its art and its first words (beat 5).
        double seconds;
    };
    const Case cases[] = {
        {"title", [] { return std::make_shared<TitleState>(); }, ScreenPrefetch::titleImages, 5},
        {"main menu", [] { return std::make_shared<MainMenuState>(); }, ScreenPrefetch::mainMenuImages, 0.1},
        {"story menu", [] { return std::make_shared<StoryMenuState>(); }, ScreenPrefetch::storyMenuImages, 0.1},
        {"free play", [] { return std::make_shared<FreeplayState>(); }, ScreenPrefetch::freeplayImages, 0.1},
    };
    bindSave();
    game->start([] { return std::make_shared<FlxState>(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = c.make();
        // The screen before may fade out first.
        FlxG::switchState(screen);
        for (int i = 0; i < 600 && FlxG::state() != screen.get(); ++i) step();
        ASSERT_EQ(FlxG::state(), screen.get());
        coldCaches();
        // The measured run is this second, new instance. The first one was entered before the
        // caches were emptied and serves only to get the earlier screen's fade out of the way.
        FlxG::switchState(c.make());
        step();
        seconds(c.seconds);
        expectAllUsed(c.list());
    }
}

TEST_F(ScreenPrefetchTest, EveryWeekSongLoadsWhatItsListPrefetches) {
    bindSave();
    game->start([] { return std::make_shared<FlxState>(); });
    const auto& weeks = content::weeks();
    for (size_t week = 0; week < weeks.size(); ++week) {
        for (const content::WeekSong& entry : weeks[week].songs) {
            const std::string lower = CoolUtil::toLower(std::string(entry.name));
            SCOPED_TRACE(lower);
            auto chart = Song::loadFromJson(lower + "-hard", lower);
            ASSERT_TRUE(chart) << chart.error();
            coldCaches();
            // The statics are what the play screen starts from, so they are set before the switch.
            // The chart is moved out here and must be read through SONG afterwards.
            PlayState::SONG = std::make_shared<Song>(std::move(chart.value()));
            PlayState::isStoryMode = true;
            PlayState::storyWeek = static_cast<int>(week);
            const std::vector<std::string> ids = ScreenPrefetch::songImages(*PlayState::SONG, static_cast<int>(week));
            // From the second song on the current screen is already a PlayState; its address is
            // what tells the new one from it.
            const FlxState* before = FlxG::state();
            LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), true);
            // Past the countdown, which shows its pictures (after a song's opening video).
            ASSERT_TRUE(waitForNew<PlayState>(before));
            // At most 14400 steps, two minutes of game time at 120 steps a second, so a song that
            // never starts fails the check below.
            for (int i = 0; i < 120 * 120 && !current<PlayState>().songStarted; ++i) step();
            EXPECT_TRUE(current<PlayState>().songStarted);
            expectAllUsed(ids);
        }
    }
}

TEST_F(ScreenPrefetchTest, AWeeksNextSongIsPrefetchedWhileTheSongBeforeItPlays) {
    bindSave();
    game->start([] { return std::make_shared<FlxState>(); });
    const auto& weeks = content::weeks();
    const auto week = std::find_if(weeks.begin(), weeks.end(), [](const content::Week& w) { return w.songs.size() >= 2; });
    ASSERT_NE(week, weeks.end());
    std::vector<std::string> playlist;
    for (const content::WeekSong& entry : week->songs) playlist.emplace_back(entry.name);
    const std::string first = CoolUtil::toLower(playlist[0]), second = CoolUtil::toLower(playlist[1]);
    auto chart = Song::loadFromJson(first + "-hard", first);
    auto nextChart = Song::loadFromJson(second + "-hard", second);
    ASSERT_TRUE(chart && nextChart);
    const int weekIndex = static_cast<int>(week - weeks.begin());
    coldCaches();
    PlayState::SONG = std::make_shared<Song>(std::move(chart.value()));
    PlayState::isStoryMode = true;
    PlayState::storyWeek = weekIndex;
    PlayState::storyDifficulty = 0; // "-hard"
    // The song being played stays at the head of the list; ending it leaves the rest, so the
    // second name comes next.
    PlayState::storyPlaylist = playlist;
    const std::vector<std::string> nextIds = ScreenPrefetch::songImages(nextChart.value(), weekIndex);
    const FlxState* before = FlxG::state();
    LoadingState::loadAndSwitchState(std::make_shared<PlayState>(), true);
    ASSERT_TRUE(waitForNew<PlayState>(before));
    for (int i = 0; i < 120 * 120 && !current<PlayState>().songStarted; ++i) step();
    ASSERT_TRUE(current<PlayState>().songStarted);
    // What the first song does not show already is on its way.
    for (const std::string& id : nextIds)
        EXPECT_TRUE(FlxG::bitmap.checkCache(id) || FlxG::bitmap.decodePool().has(id)) << id << " was not prefetched";
    // Read again, because the running song is itself a PlayState newer than the old pointer and
    // would otherwise pass as the next one at once.
    before = FlxG::state();
    current<PlayState>().endSong();
    ASSERT_TRUE(waitForNew<PlayState>(before));
    for (int i = 0; i < 120 * 120 && !current<PlayState>().songStarted; ++i) step();
    ASSERT_TRUE(current<PlayState>().songStarted);
    expectAllUsed(nextIds);
}

} // namespace
