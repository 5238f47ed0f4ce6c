/*
 * Ends songs and checks what they leave behind: stored scores, a replay, unlocked weeks, the menu
 * music and the screen that comes next. EndedSong does the shared work in its constructor, so a
 * test body starts with the following screen already current and compares statics such as
 * PlayState::campaignScore with what its prepare callback set. The last two tests play a song
 * through the runner instead, with an instrumental that is absent or cut short. Unlocks and the
 * asset library are global, so the tests that change them put them back.
 */
#include "PlaySupport.h"

#include <nlohmann/json.hpp>

#include "FreeplayState.h"
#include "Highscore.h"
#include "OptionsMenu.h"
#include "Replay.h"
#include "StoryMenuState.h"
#include "app/FlxG.h"
#include "app/FlxTransitionableState.h"
#include "assets/Assets.h"
#include "display/FlxCamera.h"
#include "platform/headless/HeadlessGame.h"
#include "sound/FlxSound.h"

using namespace playtest;
using flixel::FlxG;

namespace {

size_t replayFiles() { return listFolder("assets/replays").size(); }

// Starts a song, lets it begin, scores 1234 and ends it; the next screen is current afterwards.
struct EndedSong {
    // prepare sets the PlayState statics that decide how the song ends, so it has to go in with
    // the start options. The check is an EXPECT because GoogleTest's ASSERT macros return from the
    // function, which does not compile in a constructor.
    EndedSong(const std::string& song, std::function<void()> prepare, bool validScore = true) {
        auto chart = ChartBuilder(song).section(true, {{3000, 0}}).build();
        chart->validScore = validScore;
        auto options = optionsFor(chart);
        options.prepare = std::move(prepare);
        EXPECT_TRUE(runner.start(options));
        while (!runner.playState().songStarted) runner.step();
        // Keeps the play screen alive past the switch, so tests can still read its cameras and
        // flags once another screen has replaced it.
        old = std::static_pointer_cast<PlayState>(runner.game().game->currentState());
        old->songScore = 1234;
        old->offsetTest = 12.5;
        // Counted just before the end, so replays left by earlier songs do not matter: a new one
        // shows as a difference of one.
        replaysBefore = replayFiles();
        old->endSong();
        // The switch to the next screen is made in this frame; without it next() would still find
        // the old one.
        runner.step();
    }
    // Gives null when the current screen is of another type, so EXPECT_TRUE on the result checks
    // the kind of screen.
    template <typename T>
    std::shared_ptr<T> next() const {
        return std::dynamic_pointer_cast<T>(runner.game().game->currentState());
    }
    PlayRunner runner;
    std::shared_ptr<PlayState> old;
    size_t replaysBefore = 0;
};

// For a name without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name
// comes back. With no music the result is empty and matches no expected file.
std::string musicFile() {
    if (!FlxG::sound.music) return "";
    const std::string& name = FlxG::sound.music->name;
    return name.substr(name.find_last_of('/') + 1);
}

} // namespace

TEST(PlayEnd, FreePlayStoresTheScoreAndAReplay) {
    EndedSong end("Ending", [] { PlayState::campaignScore = 7; });
    EXPECT_TRUE(end.next<FreeplayState>());
    EXPECT_EQ(Highscore::songScores["Ending-hard"], 1234);
    EXPECT_EQ(replayFiles(), end.replaysBefore + 1);
    // A song ended outside story mode adds nothing to the campaign score, so the 7 set beforehand
    // survives.
    EXPECT_EQ(PlayState::campaignScore, 7);
    EXPECT_FALSE(end.old->canPause);
}

TEST(PlayEnd, AnInvalidScoreIsNotStored) {
    EndedSong end("Ending", {}, false);
    EXPECT_TRUE(end.next<FreeplayState>());
    // count looks the key up without creating it, as operator[] on a map would.
    EXPECT_EQ(Highscore::songScores.count("Ending-hard"), 0u);
}

TEST(PlayEnd, AReplayedSongWritesNoReplay) {
    auto loaded = std::make_shared<Replay>("loaded.vellReplay");
    EndedSong end("Ending", [&] {
        PlayState::loadRep = true;
        PlayState::rep = loaded;
    });
    EXPECT_EQ(replayFiles(), end.replaysBefore);
    // Still the same object: ending a played-back song neither drops the loaded replay nor puts a
    // new one in its place.
    EXPECT_EQ(PlayState::rep, loaded);
    // The next song is played normally.
    EXPECT_FALSE(PlayState::loadRep);
}

TEST(PlayEnd, OffsetTestStoresTheMeasuredOffset) {
    EndedSong end("Ending", [] { PlayState::offsetTesting = true; });
    EXPECT_TRUE(end.next<OptionsMenu>());
    EXPECT_FALSE(PlayState::offsetTesting);
    EXPECT_EQ(musicFile(), "freakyMenu.ogg");
    // An ASSERT, because get<double> throws when the value is not a number.
    ASSERT_TRUE(FlxG::save.data["offset"].is_number());
    EXPECT_DOUBLE_EQ(FlxG::save.data["offset"].get<double>(), 12.5);
}

TEST(PlayEnd, StoryModeGoesOnToTheNextSong) {
    for (const char* song : {"Ending", "Eggnog"}) {
        SCOPED_TRACE(song);
        // Both flags are static and true after a story song, so without this reset the second
        // round would pass on what the first one left.
        flixel::FlxTransitionableState::skipNextTransIn = false;
        flixel::FlxTransitionableState::skipNextTransOut = false;
        EndedSong end(song, [&] {
            PlayState::isStoryMode = true;
            // The finished song stands at the front and is taken off when it ends, which leaves
            // Hollowmere to be loaded.
            PlayState::storyPlaylist = {song, "Hollowmere"};
            PlayState::campaignScore = 100;
        });
        auto next = end.next<PlayState>();
        ASSERT_TRUE(next);
        EXPECT_NE(next, end.old);
        EXPECT_EQ(PlayState::SONG->song, "Hollowmere");
        EXPECT_EQ(PlayState::storyPlaylist, std::vector<std::string>{"Hollowmere"});
        // 100 from before plus the 1234 scored here.
        EXPECT_EQ(PlayState::campaignScore, 1334);
        EXPECT_EQ(Highscore::songScores[std::string(song) + "-hard"], 1234);
        // The camera carries on from where the last song left it.
        EXPECT_EQ(next->camFollow, end.old->camFollow);
        EXPECT_FALSE(PlayState::prevCamFollow);
        EXPECT_TRUE(flixel::FlxTransitionableState::skipNextTransIn);
        EXPECT_TRUE(flixel::FlxTransitionableState::skipNextTransOut);
        EXPECT_EQ(end.old->camHUD->visible, std::string(song) != "Eggnog");
    }
}

TEST(PlayEnd, TheLastSongOfAWeekUnlocksTheNextAndStoresTheWeekScore) {
    struct Case {
        int week;
        std::vector<bool> before;
        std::vector<bool> after;
    };
    // Finishing week 0 unlocks entry 1. Week 1 has no entry after it in a list of two; there entry
    // 1 is set and the list does not grow.
    const Case cases[] = {{0, {true, false}, {true, true}}, {1, {true, false}, {true, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("week " + std::to_string(c.week));
        StoryMenuState::weekUnlocked = c.before;
        EndedSong end("Ending", [&] {
            PlayState::isStoryMode = true;
            PlayState::storyPlaylist = {"Ending"};
            PlayState::campaignScore = 100;
            PlayState::storyWeek = c.week;
        });
        EXPECT_TRUE(end.next<StoryMenuState>());
        EXPECT_EQ(StoryMenuState::weekUnlocked, c.after);
        // The unlocks go to the save as well as to the static.
        EXPECT_EQ(FlxG::save.data["weekUnlocked"], nlohmann::json(c.after));
        EXPECT_EQ(Highscore::songScores["week" + std::to_string(c.week) + "-hard"], 1334);
        EXPECT_EQ(musicFile(), "freakyMenu.ogg");
    }
    // Static, so tests that run later find both weeks open.
    StoryMenuState::weekUnlocked = {true, true};
}

TEST(PlayEnd, ANextChartThatCannotBeReadGoesBackToTheWeekMenu) {
    EndedSong end("Ending", [] {
        PlayState::isStoryMode = true;
        PlayState::storyPlaylist = {"Ending", "No Such Song"};
        PlayState::campaignScore = 0;
    });
    EXPECT_TRUE(end.next<StoryMenuState>());
    EXPECT_EQ(Highscore::songScores["Ending-hard"], 1234);
    // The finished song still counts although the one after it cannot be loaded: 0 + 1234.
    EXPECT_EQ(PlayState::campaignScore, 1234);
    EXPECT_FALSE(PlayState::prevCamFollow);
}

TEST(PlayEnd, ASongWithNoInstrumentalStillEnds) {
    LogCapture log;
    PlayRunner runner;
    auto options = optionsFor(ChartBuilder("No Music Here").section(true, {{500, 1}}).build());
    options.presses = {{500, 1, true}, {540, 1, false}};
    auto result = runner.run(options);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, "complete");
    // The clock runs without music too, so the press at 500 ms still meets its note.
    EXPECT_EQ(result->sicks, 1);
    // Count-in (3 s), the note, one more second.
    EXPECT_NEAR(result->frames, (3000 + 500 + 1000) * 120 / 1000.0, 3);
    EXPECT_TRUE(log.contains("could not be played"));
}

TEST(PlayEnd, ACutShortInstrumentalIsNamedAndTheSongEndsWithIt) {
    // Cobblewick's instrumental cut to a tenth of its bytes, listed as the instrumental of "Cut Short".
    const fs::path whole = fs::path(ASSET_ROOT) / "assets/songs/cobblewick/Inst.ogg";
    const fs::path cut = fs::absolute("cut-short/Inst.ogg");
    fs::create_directories(cut.parent_path());
    {
        std::ifstream in(whole, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 100000u);
        // The temporary stream closes at the end of this statement, so the shortened file is
        // complete on disk before the song is loaded.
        std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 10));
    }
    auto songs = flixel::Assets::getLibrary("songs");
    ASSERT_TRUE(songs);
    // Works on a copy, so the library the other tests share keeps its contents and can be
    // registered again afterwards.
    auto patched = std::make_shared<flixel::AssetLibrary>(*songs);
    patched->add("assets/songs/cut short/Inst.ogg",
                 {fs::relative(cut, fs::absolute(flixel::Assets::rootPath())).generic_string(), flixel::AssetType::MUSIC});
    flixel::Assets::registerLibrary(patched);

    auto chart = ChartBuilder("Cut Short").section(true, {{1000, 0}}).section(true, {{60000, 1}}).build();
    LogCapture log;
    PlayRunner runner;
    auto result = runner.run(optionsFor(chart));
    // Put back before the ASSERTs that follow: a failing one returns at once and would leave the
    // patched library in place for later tests.
    flixel::Assets::registerLibrary(std::const_pointer_cast<flixel::AssetLibrary>(songs));

    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, "complete");
    const double musicMs = runner.playState().songLength;
    EXPECT_GT(musicMs, 2000);
    EXPECT_LT(musicMs, 60000);
    // Count-in, then the music to its end.
    EXPECT_NEAR(result->frames, (3000 + musicMs) * 120 / 1000.0, 3);
    ASSERT_EQ(log.count("ends at"), 1);
    // The log gives whole milliseconds, cut and not rounded, hence the cast to long.
    EXPECT_TRUE(log.contains("cut-short/Inst.ogg ends at " + std::to_string(static_cast<long>(musicMs))));
    EXPECT_TRUE(log.contains("before the chart's last note at 60000 ms"));
}
