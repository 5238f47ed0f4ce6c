#include "PlaySupport.h"

#include "BackgroundGirls.h"
#include "Boyfriend.h"
#include "Character.h"
#include "app/FlxG.h"
#include "display/FlxCamera.h"
#include "sound/FlxSound.h"

using namespace playtest;
using flixel::FlxG;

// What particular songs, stages and opponents do beyond the chart: the girlfriend's cheers,
// frame events, reactions to the opponent's notes, dialogue, frightened background girls and
// where the camera looks on each turn.
namespace {

// A chart of empty sections long enough to reach `beats`, with one player note at its end.
std::shared_ptr<Song> emptyChart(const std::string& name, double bpm, int beats) {
    ChartBuilder chart(name, bpm);
    const int sections = beats / 4 + 2;
    for (int i = 0; i + 1 < sections; ++i) chart.section(true, {});
    chart.section(true, {{sections * 4 * 60000.0 / bpm, 0}});
    return chart.build();
}

} // namespace

TEST(PlaySongRules, TheGirlfriendCheersInHerSongsWindows) {
    struct Case {
        std::string song;
        bool headbang;
        // The first beat she cheers on; -1: never.
        int firstCheer;
    };
    const Case cases[] = {
        // Every 8 beats at 7 from beat 6 on.
        {"Bopeebo", true, 7},
        // Every 16 at 8.
        {"Philly", true, 8},
        // Every 4 at 2 from beat 31: not on 2, 6, ... 30.
        {"Blammed", true, 34},
        // The mall's girlfriend has no art in this pack: no dance to cheer from.
        {"Eggnog", true, -1},
        // The song's name is compared exactly.
        {"bopeebo", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        PlayRunner runner;
        ASSERT_TRUE(runner.start(optionsFor(emptyChart(c.song, 400, 40))));
        PlayState& play = runner.playState();
        int cheered = -1;
        while (play.curBeat < 36 && runner.outcome().empty()) {
            runner.step();
            if (cheered < 0 && play.gf->curAnimName() == "cheer") cheered = play.curBeat;
        }
        ASSERT_EQ(play.curBeat, 36);
        EXPECT_EQ(cheered, c.firstCheer);
        EXPECT_EQ(play.allowedToHeadbang, c.headbang);
    }
}

TEST(PlaySongRules, FrameEventsFollowTheSongsExactName) {
    struct Case {
        std::string song;
        int beat;
        bool zooms;
        bool mutes;
    };
    const Case cases[] = {
        {"Fresh", 16, true, false},
        {"fresh", 16, false, false},
        {"Bopeebo", 128, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        PlayRunner runner;
        ASSERT_TRUE(runner.start(optionsFor(emptyChart(c.song, 400, c.beat + 4))));
        PlayState& play = runner.playState();
        while (play.curBeat < c.beat - 1 && runner.outcome().empty()) runner.step();
        EXPECT_FALSE(play.camZooming);
        EXPECT_DOUBLE_EQ(play.vocals->volume(), 1);
        while (play.curBeat < c.beat && runner.outcome().empty()) runner.step();
        ASSERT_EQ(play.curBeat, c.beat);
        EXPECT_EQ(play.camZooming, c.zooms);
        EXPECT_DOUBLE_EQ(play.vocals->volume(), c.mutes ? 0 : 1);
    }
}

TEST(PlaySongRules, QuillbrandsOpponentNotesScareTheGirlfriendAndShakeTheCameras) {
    for (const char* song : {"Quillbrand", "Cobblewick"}) {
        SCOPED_TRACE(song);
        const bool quillbrand = std::string(song) == "Quillbrand";
        PlayRunner runner;
        ASSERT_TRUE(runner.start(optionsFor(ChartBuilder(song).section(false, {{1000, 0}}).section(true, {{5000, 0}}).build())));
        PlayState& play = runner.playState();
        playUntil(runner, 1000 + 1);
        EXPECT_EQ(play.gf->curAnimName() == "scared", quillbrand);
        EXPECT_EQ(FlxG::camera->shakeActive(), quillbrand);
        EXPECT_EQ(play.camHUD->shakeActive(), quillbrand);
    }
}

TEST(PlaySongRules, DialogueLinesBySong) {
    struct Case {
        std::string song;
        std::string first;
        size_t lines;
    };
    const Case cases[] = {
        {"Bopeebo", "HEY!", 4},
        // Read from data/senpai/senpaiDialogue.txt.
        {"Senpai", ":dad:Oh, a visitor! The hall has not had a singer in ages.", 3},
        {"Cobblewick", "dad:blah blah blah", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        PlayRunner runner;
        ASSERT_TRUE(runner.start(optionsFor(ChartBuilder(c.song).section(true, {{5000, 0}}).build())));
        const auto& dialogue = runner.playState().dialogue;
        ASSERT_EQ(dialogue.size(), c.lines);
        EXPECT_EQ(dialogue.front(), c.first);
    }
}

TEST(PlaySongRules, RosesFrightensTheSchoolGirlsWithDistractionsOn) {
    struct Case {
        std::string song;
        bool distractions;
        bool scared;
    };
    for (const Case& c : {Case{"Roses", true, true}, Case{"Roses", false, false}, Case{"Senpai", true, false}}) {
        SCOPED_TRACE(c.song + (c.distractions ? " with distractions" : ""));
        PlayRunner runner;
        auto options = optionsFor(ChartBuilder(c.song).section(true, {{5000, 0}}).build());
        options.settings = {{"distractions", c.distractions}};
        ASSERT_TRUE(runner.start(options));
        const BackgroundGirls calm(0, 0);
        const auto& girls = *runner.playState().bgGirls;
        ASSERT_TRUE(calm.animation.getByName("danceLeft") && girls.animation.getByName("danceLeft"));
        EXPECT_EQ(girls.animation.getByName("danceLeft")->frames != calm.animation.getByName("danceLeft")->frames,
                  c.scared);
        // Six times the size of the frames they end up with.
        EXPECT_DOUBLE_EQ(girls.width, static_cast<int>(girls.frameWidth() * 6.0));
    }
}

TEST(PlaySongRules, StagesAndOpponentsAimTheCameraOnTheirTurns) {
    struct Case {
        std::string song;
        std::string opponent;
        bool playersTurn;
        // Against the turning singer's midpoint.
        double dx, dy;
        // The voices come back to full volume on this turn.
        bool voicesBack;
    };
    const Case cases[] = {
        {"Turns", "ulvo", false, 150, -100, false},
        {"Turns", "mom", false, 150, 0, true},
        {"Turns", "senpai", false, -100, -430, false},
        {"Turns", "senpai-angry", false, -100, -430, false},
        {"Turns", "ulvo", true, -100, -100, false},
        {"High", "ulvo", true, -300, -100, false},
        {"Cocoa", "ulvo", true, -100, -200, false},
        {"Senpai", "ulvo", true, -200, -200, false},
        {"Thorns", "ulvo", true, -200, -200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song + " against " + c.opponent + (c.playersTurn ? ", player's turn" : ", opponent's turn"));
        auto chart = ChartBuilder(c.song).section(c.playersTurn, {}).section(true, {{5000, 0}}).build();
        chart->player2 = c.opponent;
        PlayRunner runner;
        ASSERT_TRUE(runner.start(optionsFor(chart)));
        PlayState& play = runner.playState();
        play.vocals->setVolume(0);
        // From step -15 on the count-in reads the first section.
        playUntil(runner, -150 * 15 + 20);
        const flixel::FlxPoint mid = c.playersTurn ? play.boyfriend->getMidpoint() : play.dad->getMidpoint();
        EXPECT_DOUBLE_EQ(play.camFollow->x, mid.x + c.dx);
        EXPECT_DOUBLE_EQ(play.camFollow->y, mid.y + c.dy);
        EXPECT_DOUBLE_EQ(play.vocals->volume(), c.voicesBack ? 1 : 0);
    }
}
